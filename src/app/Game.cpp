/*
 * Constructor and destructor are defined here, where the types behind the unique_ptr members are
 * complete.
 */
#include "app/Game.h"

#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"
#include "render/Camera.h"
#include "textures/TextureSet.h"

Game::Game() = default;
Game::~Game() = default;
