#include "game/NXLeveleditorNode.h"

#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/ContactListeners.h"
#include "game/GxFollowCharacter.h"
#include "game/LevelBodies.h"
#include "game/LevelObjectWalks.h"
#include "game/Notice.h"
#include "game/ParticleSprite.h"
#include "game/ProgressStore.h"
#include "game/SoundEmitter.h"
#include "game/SpriteCreators.h"
#include "levels/LVAbstractClass.h"
#include "levels/LevelLoader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cassert>

namespace noxvale {

namespace {

constexpr float kRadiansToNodeDegrees = -57.29578f;

// The loader of a level node; a class of its own so the level node's loaders are told apart.
LevelLoader* newLevelLoader(const std::string& levelFile, b2World* world, gx::GxLayer* node) {
    class NXLevelLoader : public LevelLoader {
    public:
        explicit NXLevelLoader(const std::string& file) : LevelLoader(file) {}
    };
    LevelLoader* loader = new NXLevelLoader(levelFile);
    if (!loader->addObjectsToWorld(world, node)) {
        loader->release();
        return nullptr;
    }
    loader->createGravity(world);
    loader->createPhysicBoundaries(world);
    return loader;
}

b2World* newWorld() {
    auto* world = new b2World(b2Vec2(0.0f, 0.0f));
    world->SetWarmStarting(true);
    world->SetSubStepping(false);
    world->SetDestructionListener(nullptr);
    world->SetDebugDraw(nullptr);
    world->SetContinuousPhysics(true);
    world->SetContactListener(&oruk::commons::contact::listeners::sharedListeners());
    // Every pair of fixtures whose bodies may collide makes contacts, whatever filter data the level gives.
    world->SetContactFilter(nullptr);
    world->SetAutoClearForces(true);
    world->SetAllowSleeping(true);
    return world;
}

}  // namespace

NXLeveleditorNode* NXLeveleditorNode::create() {
    auto* node = new NXLeveleditorNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void NXLeveleditorNode::registerSpriteClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(
        &oruk::spriteWithDictionary<GameSprite<0, LVAbstractClass>>,
        &oruk::spriteWithDictionary<GameSprite<0, LVAbstractClass>>);
    oruk::registerSpriteClass<oruk::sprites::character>(1);
    oruk::registerSpriteClass<oruk::sprites::particle>(5);
    oruk::registerSpriteClass<oruk::sprites::notice>(7);
    oruk::registerSpriteClass<oruk::sprites::sound_emitter>(17);
}

bool NXLeveleditorNode::init() {
    if (!gx::GxLayer::init()) {
        gx::GxLog("NXLeveleditorNode: the layer could not be made; no stage is built.");
        return false;
    }
    const std::string levelFile = oruk::user::sharedUser().getFilename();
    if (levelFile.empty()) {
        gx::GxLog("NXLeveleditorNode: no stage is current; no stage is built.");
        return false;
    }
    setLevelFile(gx::GxString::create(levelFile));
    world_ = newWorld();
    registerSpriteClasses();
    loader_ = newLevelLoader(levelFile, world_, this);
    if (loader_ == nullptr) {
        gx::GxLog("NXLeveleditorNode: the level %s could not be built.", levelFile.c_str());
        return false;
    }
    hero_ = dynamic_cast<oruk::sprites::character*>(
        loader_->spriteWithUniqueName(oruk::sprites::character::kUniqueName));
    placeHero();
    countItems();
    setTouchEnabled(false);
    followHero();
    if (hero_ != nullptr) {
        scheduleUpdate();
    }
    return true;
}

void NXLeveleditorNode::placeHero() {
    oruk::user& user = oruk::user::sharedUser();
    const int saved = user.getCheckpoint(user.getStage());
    forEachCheckpoint(
        loader_, [saved](const checkpoint_sprite& checkpoint) { return checkpointId(checkpoint) == saved; },
        [this](const checkpoint_sprite& checkpoint) { placeAtCheckpoint(hero_, checkpoint); });
}

void NXLeveleditorNode::countItems() {
    std::uint32_t atoms = 0;
    std::uint32_t molecules = 0;
    forEachItem(
        loader_, [](const item_sprite&) { return true; },
        [&atoms, &molecules](const item_sprite& item) { ++(isMolecule(item) ? molecules : atoms); });
    oruk::context& context = oruk::application::sharedApplication()->getContext();
    context.atomTotal = atoms;
    context.atomCount = 0;
    context.moleculeTotal = molecules;
    context.moleculeCount = 0;
}

void NXLeveleditorNode::followHero() {
    // The camera follows a sprite that the parallax nodes follow too; a stage without either is shown still.
    gx::GxAction* follow = GxFollowCharacter::create(hero_, gx::GxRectZero);
    if (follow == nullptr) {
        gx::GxLog("NXLeveleditorNode: the stage has no hero or no parallax node; the view does not follow.");
        return;
    }
    runAction(follow);
}

NXLeveleditorNode::~NXLeveleditorNode() {
    unscheduleUpdate();
    hero_ = nullptr;
    if (loader_ != nullptr && loader_->retainCount() != 1) {
        // The other holder would take the stage down later through the world, so the world stays.
        gx::GxLog("NXLeveleditorNode: the level loader is still held elsewhere; its world is left to it.");
        assert(false && "level loader still held when its level node goes");
        loader_->release();
        loader_ = nullptr;
        world_ = nullptr;
    }
    if (loader_ != nullptr) {
        loader_->release();
        loader_ = nullptr;
    }
    delete world_;
    world_ = nullptr;
    setLevelFile(nullptr);
}

void NXLeveleditorNode::setLevelFile(gx::GxString* levelFile) {
    if (levelFile == levelFile_) {
        return;
    }
    if (levelFile != nullptr) {
        levelFile->retain();
    }
    if (levelFile_ != nullptr) {
        levelFile_->release();
    }
    levelFile_ = levelFile;
}

void NXLeveleditorNode::update(float delta) {
    gx::GxLayer::update(delta);
    const auto interval = static_cast<float>(gx::GxDirector::sharedDirector()->getAnimationInterval());
    if (oruk::application::sharedApplication()->getContext().levelRunning) {
        world_->Step(interval, kVelocityIterations, kPositionIterations);
        hero_->step(interval);
    }
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        LVSprite* sprite = oruk::levelSpriteOfBody(body);
        if (sprite == nullptr) {
            continue;
        }
        const b2Vec2& origin = body->GetPosition();
        sprite->setPosition(LevelLoader::metersToPoints(origin.x, origin.y));
        sprite->setRotation(body->GetAngle() * kRadiansToNodeDegrees);
    }
}

}  // namespace noxvale
