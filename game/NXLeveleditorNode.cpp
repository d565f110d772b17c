/*
 * Builds and runs a playable stage inside a layer. init reads the current stage name from the
 * user, makes a Box2D world, registers the sprite classes once, loads the level into the world,
 * and then places the hero, counts the items and starts the camera. update steps the world at a
 * fixed interval while the play context says the level is running, and copies every body's
 * position and angle onto its level sprite. The destructor takes the stage down loader first, with
 * contact callbacks cut, then the world. The free functions walk the loader's sprites of one tag
 * through a filter.
 */
#include "game/NXLeveleditorNode.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/ContactListeners.h"
#include "game/GxFollowCharacter.h"
#include "game/GxArrayCreateFunctions.h"
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/Item.h"
#include "game/LevelBodies.h"
#include "game/LevelObjectClasses.h"
#include "game/Notice.h"
#include "game/ParticleSprite.h"
#include "game/ProgressStore.h"
#include "game/SoundEmitter.h"
#include "levels/LVAbstractClass.h"
#include "levels/LevelLoader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <vector>

namespace noxvale {

namespace {

// This is 180/π with its sign flipped, so a Box2D angle of π/2 (counterclockwise) becomes a node
// rotation of -90 degrees.
constexpr float kRadiansToNodeDegrees = -57.29578f;

template <typename Sprite>
void forEachSpriteOfTag(LevelLoader* loader, const std::function<bool(const Sprite&)>& filter,
                        const std::function<void(const Sprite&)>& action) {
    // A null loader visits nothing.
    if (loader == nullptr) {
        return;
    }
    // Every sprite carrying Sprite's tag is tested by filter and, if it passes, handed to action.
    for (Sprite* sprite : GxArrayCreateListFunctionT<Sprite>::Execute(loader->spritesWithTag(Sprite::kTag))) {
        if (filter(*sprite)) {
            action(*sprite);
        }
    }
}

// The game's sprite classes by tag in their registration order: the level objects', with the
// particle sprite and the notice after the enemy, and the sound emitter last.
std::vector<oruk::sprites::TaggedCreators> spriteClasses() {
    using namespace oruk::sprites;
    std::vector<TaggedCreators> classes = levelObjectCreators();
    auto enemyEntry = std::find_if(classes.begin(), classes.end(),
                                   [](const TaggedCreators& entry) { return entry.first == enemy::kTag; });
    // For level object entries [A, enemy, B] the result is [A, enemy, particle, notice, B,
    // sound_emitter]; with no enemy entry, particle and notice are appended at the end, still
    // before the sound emitter.
    const auto afterEnemy = enemyEntry == classes.end() ? classes.end() : enemyEntry + 1;
    classes.insert(afterEnemy, {{particle::kTag, creatorsOf<particle>()}, {notice::kTag, creatorsOf<notice>()}});
    classes.emplace_back(sound_emitter::kTag, creatorsOf<sound_emitter>());
    return classes;
}

// A stage whose document cannot be read is not played, but the game goes on without it.
void reportUnreadStage(const std::string& levelFile, const std::string& problem) {
    const std::string path = gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(levelFile.c_str());
    // The resolved path is reported rather than the bare name, with the loader's problem text
    // followed by the note that the stage is skipped.
    gx::reportResourceFailure({path, problem + ": its stage is not played", true});
}

// The loader of a level node; a class of its own so the level node's loaders are told apart.
LevelLoader* newLevelLoader(const std::string& levelFile, b2World* world, gx::GxLayer* node) {
    class NXLevelLoader : public LevelLoader {
    public:
        explicit NXLevelLoader(const std::string& file) : LevelLoader(file) {}
    };
    LevelLoader* loader = new NXLevelLoader(levelFile);
    // Only a document that failed to read is reported; if addObjectsToWorld fails on a document
    // that did load, the loader is dropped silently. Either way the caller gets null.
    if (!loader->addObjectsToWorld(world, node)) {
        if (!loader->isLoaded()) {
            reportUnreadStage(levelFile, loader->loadProblem());
        }
        loader->release();
        return nullptr;
    }
    // Gravity and the boundaries are made only after the level's objects are in the world.
    loader->createGravity(world);
    loader->createPhysicBoundaries(world);
    return loader;
}

b2World* newWorld() {
    // The world starts with zero gravity; gravity is left to the loader's createGravity.
    auto* world = new b2World(b2Vec2(0.0f, 0.0f));
    world->SetWarmStarting(true);
    world->SetSubStepping(false);
    world->SetDestructionListener(nullptr);
    world->SetDebugDraw(nullptr);
    world->SetContinuousPhysics(true);
    // The shared listener serves every world; the destructor unhooks it before the stage's bodies
    // are removed.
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
    // A failed init deletes the node directly, so the destructor runs on whatever init had made,
    // e.g. a world with no loader, which it deletes.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void NXLeveleditorNode::registerSpriteClasses() {
    // The function-local flag is set before the registering loop, so registration happens once per
    // process.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();
    const LVCustomSpriteCreators defaults = oruk::sprites::creatorsOf<GameSprite<0, LVAbstractClass>>();
    // Tags with no registered entry fall back to this default class.
    registry->setDefaultCustomSpriteClass(defaults.creator, defaults.batchCreator);
    for (const auto& [tag, creators] : spriteClasses()) {
        registry->registerCustomSpriteClassForTag(creators.creator, creators.batchCreator, tag);
    }
}

bool NXLeveleditorNode::init() {
    if (!gx::GxLayer::init()) {
        gx::GxLog("NXLeveleditorNode: the layer could not be made; no stage is built.");
        return false;
    }
    const std::string levelFile = oruk::user::sharedUser().getFilename();
    // An empty name fails before any world is made.
    if (levelFile.empty()) {
        gx::GxLog("NXLeveleditorNode: no stage is current; no stage is built.");
        return false;
    }
    setLevelFile(gx::GxString::create(levelFile));
    world_ = newWorld();
    // The classes are registered before loading, so they are in place when the level's sprites are
    // made.
    registerSpriteClasses();
    loader_ = newLevelLoader(levelFile, world_, this);
    if (loader_ == nullptr) {
        gx::GxLog("NXLeveleditorNode: the level %s could not be built.", levelFile.c_str());
        return false;
    }
    // Null when no sprite has the hero's unique name or it is not a character; the node is still
    // built.
    hero_ = dynamic_cast<oruk::sprites::character*>(
        loader_->spriteWithUniqueName(oruk::sprites::character::kUniqueName));
    placeHero();
    countItems();
    setTouchEnabled(false);
    followHero();
    if (hero_ != nullptr) {
        // Updates are scheduled only with a hero, which keeps update's unchecked hero_->step from
        // ever seeing null.
        scheduleUpdate();
    }
    return true;
}

void NXLeveleditorNode::placeHero() {
    oruk::user& user = oruk::user::sharedUser();
    // A negative saved checkpoint is clamped, e.g. -1 becomes 0, so the hero goes to checkpoint 0;
    // if no checkpoint has the id, the hero is not moved.
    const unsigned saved = static_cast<unsigned>(std::max(0, user.getCheckpoint(user.getStage())));
    forEachCheckpoint(loader_, oruk::sprites::checkpoint::FilterById(saved),
                      [this](const oruk::sprites::checkpoint& checkpoint) { checkpoint.placeCharacter(hero_); });
}

void NXLeveleditorNode::countItems() {
    std::uint32_t atoms = 0;
    std::uint32_t molecules = 0;
    forEachItem(
        loader_, [](const oruk::sprites::item&) { return true; },
        [&atoms, &molecules](const oruk::sprites::item& item) {
            const auto* info = dynamic_cast<const LVItemInfo*>(item.customClassInfo());
            // Items whose info has `once` set count as molecules; all others, including items
            // without LVItemInfo, count as atoms.
            ++(info != nullptr && info->once ? molecules : atoms);
        });
    oruk::context& context = oruk::application::sharedApplication()->getContext();
    context.atomTotal = atoms;
    // The collected counts restart at zero each time a stage node is built.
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
    // A loader with more than this node's reference is released without deleting the world;
    // nulling world_ makes the delete below do nothing.
    if (loader_ != nullptr && loader_->retainCount() != 1) {
        // The other holder would take the stage down later through the world, so the world stays.
        gx::GxLog("NXLeveleditorNode: the level loader is still held elsewhere; its world is left to it.");
        assert(false && "level loader still held when its level node goes");
        loader_->release();
        loader_ = nullptr;
        world_ = nullptr;
    }
    if (loader_ != nullptr) {
        // Takes every body of the stage out of the world before the world goes. The stage's objects
        // hear no contact end on the way out: the scene's audio node and the play context may
        // already be gone.
        world_->SetContactListener(nullptr);
        loader_->release();
        loader_ = nullptr;
    }
    delete world_;
    world_ = nullptr;
    setLevelFile(nullptr);
}

void NXLeveleditorNode::setLevelFile(gx::GxString* levelFile) {
    // Passing the pointer already held returns at once, so the retain and release below never act
    // on the same object.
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
    // The step length is the director's animation interval, not the frame's delta.
    const auto interval = static_cast<float>(gx::GxDirector::sharedDirector()->getAnimationInterval());
    if (oruk::application::sharedApplication()->getContext().levelRunning) {
        world_->Step(interval, kVelocityIterations, kPositionIterations);
        hero_->step(interval);
    }
    // Sprites are moved onto their bodies even while the level is not running.
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        LVSprite* sprite = oruk::levelSpriteOfBody(body);
        // Bodies with no level sprite are skipped.
        if (sprite == nullptr) {
            continue;
        }
        const b2Vec2& origin = body->GetPosition();
        sprite->setPosition(LevelLoader::metersToPoints(origin.x, origin.y));
        sprite->setRotation(body->GetAngle() * kRadiansToNodeDegrees);
    }
}

void forEachCheckpoint(LevelLoader* loader, const std::function<bool(const oruk::sprites::checkpoint&)>& filter,
                       const std::function<void(const oruk::sprites::checkpoint&)>& action) {
    forEachSpriteOfTag<oruk::sprites::checkpoint>(loader, filter, action);
}

void forEachItem(LevelLoader* loader, const std::function<bool(const oruk::sprites::item&)>& filter,
                 const std::function<void(const oruk::sprites::item&)>& action) {
    forEachSpriteOfTag<oruk::sprites::item>(loader, filter, action);
}

}  // namespace noxvale
