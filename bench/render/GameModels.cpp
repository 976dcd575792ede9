/*
 * Gathers the models of a game from the sets it holds into one flat list, skipping sets and owners
 * that are absent.
 */
#include "GameModels.h"

#include "app/Game.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "models/ModelSet.h"
#include "monsters/MonsterManager.h"

namespace {

void addModels(const ModelSet* set, std::vector<Md2Model*>& models)
{
    if (set == nullptr)
        return;
    // The pointers are borrowed: the sets keep ownership, so the list must be made again after a
    // set is replaced or freed. Duplicates are not removed.
    for (const auto& model : set->modelList)
        if (model)
            models.push_back(model.get());
}

} // namespace

std::vector<Md2Model*> modelsOf(const Game& game)
{
    std::vector<Md2Model*> models;
    addModels(game.startupModels.get(), models);
    if (game.level)
        addModels(game.level->models.get(), models);
    if (game.hero) {
        addModels(game.hero->runningModels.get(), models);
        addModels(game.hero->fightingModels.get(), models);
    }
    if (game.monsterManager) {
        addModels(game.monsterManager->runningModels.get(), models);
        addModels(game.monsterManager->fightingModels.get(), models);
        addModels(game.monsterManager->standingModels.get(), models);
    }
    return models;
}
