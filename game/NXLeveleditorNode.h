#pragma once

#include "engine/scene/GxLayer.h"

#include <functional>

class b2World;
class LevelLoader;
namespace gx {
class GxString;
}
namespace oruk::sprites {
class character;
class checkpoint;
class item;
}  // namespace oruk::sprites

namespace noxvale {

// The node of the level screen that holds a stage: creating it makes the Box2D world, reads the
// current stage's level document into it, puts the hero at the saved checkpoint, counts the stage's
// items and starts the follow camera; each frame it steps the world and moves the level sprites onto
// their bodies. It owns the world and the loader; destroying it takes the stage down.
class NXLeveleditorNode : public gx::GxLayer {
public:
    // The fixed physics step, whatever the frame took: a slow frame slows the game down.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    static NXLeveleditorNode* create();

    NXLeveleditorNode() = default;
    ~NXLeveleditorNode() override;

    // False, with a log line, when nothing was built (no stage is current, or its document was not read).
    bool init() override;
    void update(float delta) override;

    virtual gx::GxString* getLevelFile() const { return levelFile_; }
    virtual void setLevelFile(gx::GxString* levelFile);
    virtual b2World* getWorld() const { return world_; }
    virtual LevelLoader* getLoader() const { return loader_; }
    virtual oruk::sprites::character* getHero() const { return hero_; }

    // Registers the game's level sprite classes with the custom sprite registry; later calls do nothing.
    static void registerSpriteClasses();

private:
    void placeHero();
    void countItems();
    void followHero();

    gx::GxString* levelFile_ = nullptr;  // retained
    b2World* world_ = nullptr;           // owned
    LevelLoader* loader_ = nullptr;      // one reference
    oruk::sprites::character* hero_ = nullptr;  // the level's layer holds it
};

// The loader's checkpoints (items), in tree order; the action runs on those the filter passes.
void forEachCheckpoint(LevelLoader* loader, const std::function<bool(const oruk::sprites::checkpoint&)>& filter,
                       const std::function<void(const oruk::sprites::checkpoint&)>& action);
void forEachItem(LevelLoader* loader, const std::function<bool(const oruk::sprites::item&)>& filter,
                 const std::function<void(const oruk::sprites::item&)>& action);

}  // namespace noxvale
