#pragma once

#include "BlendShader.h"
#include "DrawPath.h"
#include "ReferenceModel.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct Game;
class Md2Model;

// One of the bench's reference paths over the models of one game. Each model gets its ReferenceModel the
// first time attach() sees it, right after it was loaded and before it is drawn, and its draw hook then
// sends it through the path; the buffers of a model that is gone (a level change) are released at the next
// attach(). Everything is released with this object, which must go before the game and while the GL
// context exists.
class ReferencePaths {
public:
    // `blend`: the shader path blends each model's key frame into the next one by the time since its last
    // step; without it the factor is 0, which draws the key frame the game shows.
    ReferencePaths(DrawPath path, bool blend);
    ~ReferencePaths();
    ReferencePaths(const ReferencePaths&) = delete;
    ReferencePaths& operator=(const ReferencePaths&) = delete;

    // False (with the reason) when the shader path's program cannot be built.
    bool attach(Game& game, std::string& error);
    // Takes the hooks off the game's models and releases every buffer and the program.
    void detach(Game& game);

    std::size_t bufferBytes() const;
    int modelCount() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        const Md2Model* model = nullptr;
        std::unique_ptr<ReferenceModel> data;
    };

    DrawStats draw(const ReferenceModel& data, const Md2Model& model) const;
    void releaseGone(const std::vector<Md2Model*>& models);

    DrawPath path;
    bool blend;
    BlendShader shader;
    std::vector<Entry> entries;
};
