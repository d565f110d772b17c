/*
 * Reads a level property-list document, checks it has every key the build needs, and keeps
 * retained copies of its node, joint and parallax arrays and of its world-bounds info, while
 * setting the shared level settings (conversion ratio, points per meter, suffixes, device) from
 * the document's safe frame and the window size. addObjectsToWorld then builds in a fixed order:
 * main layers, joints that find sprites by name, parallax nodes that adopt those sprites, then
 * path movements. Gravity and the four edge boundaries are created only on request.
 * removeBuiltObjects destroys every body before any layer leaves the scene and clears the shared
 * registries and settings; the destructor runs it after releasing the document.
 */
#include "levels/LevelLoader.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "levels/LVBezier.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVJoint.h"
#include "levels/LVLayer.h"
#include "levels/LVNode.h"
#include "levels/LVParallaxNode.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LVTouchMgr.h"
#include "platform/linux/Excerpt.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// The document's own names of the four boundary nodes and of their tag keys.
struct BoundarySide {
    // Each side's node name also keys its boundary node in boundaryNodes_, so boundaryNodeNamed
    // takes these same names.
    const char* nodeName;
    const char* tagKey;
};
constexpr BoundarySide kLeft{"LVPhysicBoundarieLeft", "TagLeft"};
constexpr BoundarySide kRight{"LVPhysicBoundarieRight", "TagRight"};
constexpr BoundarySide kTop{"LVPhysicBoundarieTop", "TagTop"};
constexpr BoundarySide kBottom{"LVPhysicBoundarieBottom", "TagBottom"};

const gx::GxSize& windowSize() {
    return gx::GxDirector::sharedDirector()->getWinSize();
}

// Used to scale points per meter by screen size: a 480x320 frame has a diagonal of about 576.9.
float diagonal(float width, float height) {
    return std::sqrt(width * width + height * height);
}

// A retained copy of the array, each element copied; null when the key holds no array.
gx::GxArray* copiedArray(gx::GxDictionary* document, const char* key) {
    gx::GxArray* original = lvvalues::array(document, key);
    if (original == nullptr) {
        return nullptr;
    }
    gx::GxArray* copy = gx::GxArray::createWithArray(original);
    // Retained so the copy outlives the autorelease pool; releaseDocument balances it.
    copy->retain();
    return copy;
}

// Detaches bodies depth-first from sprites and beziers anywhere below the node; nodes of other
// kinds are walked through but keep what they hold.
void removeBodiesBelow(gx::GxNode* node) {
    if (auto* sprite = dynamic_cast<LVSprite*>(node)) {
        sprite->removeBody();
    } else if (auto* bezier = dynamic_cast<LVBezier*>(node)) {
        bezier->removeBody();
    }
    if (gx::GxArray* children = node->getChildren()) {
        for (gx::GxObject* child : *children) {
            removeBodiesBelow(static_cast<gx::GxNode*>(child));
        }
    }
}

// Releases once and nulls the pointer, so a second call on the same field, as the destructor makes
// after releaseDocument already ran, does nothing.
template <typename Object>
void releaseAndClear(Object*& object) {
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

// The first key without which a document cannot be built, or null; shipped levels hold them all.
const char* missingRequiredKey(gx::GxDictionary* document) {
    gx::GxDictionary* preference = lvvalues::dictionary(document, "ScenePreference");
    const char* missing = nullptr;
    if (preference == nullptr) {
        missing = "ScenePreference";
    } else if (!lvvalues::has(preference, "SafeFrame")) {
        missing = "SafeFrame";
    } else if (lvvalues::array(document, "NODES_INFO") == nullptr) {
        missing = "NODES_INFO";
    } else if (lvvalues::array(document, "JOINTS_INFO") == nullptr) {
        missing = "JOINTS_INFO";
    } else if (lvvalues::array(document, "PARALLAX_INFO") == nullptr) {
        missing = "PARALLAX_INFO";
    } else if (!lvvalues::has(document, "Gravity")) {
        missing = "Gravity";
    }
    // Each parallax element needs its own Sprites array, since parallaxNodeFromDictionary walks it
    // directly.
    if (missing == nullptr) {
        for (gx::GxObject* element : *lvvalues::array(document, "PARALLAX_INFO")) {
            if (lvvalues::array(dynamic_cast<gx::GxDictionary*>(element), "Sprites") == nullptr) {
                missing = "Sprites";
                break;
            }
        }
    }
    return missing;
}

}  // namespace

LevelLoader::LevelLoader() {
    // Each loader resets the shared value to the default, so the diagonal scaling in
    // loadLevelDictionary starts from the default rather than compounding a previous level's
    // value.
    LVSettings::sharedInstance()->pointsPerMeter = LVSettings::kDefaultPointsPerMeter;
}

LevelLoader::LevelLoader(const std::string& levelFile) : LevelLoader() {
    loadLevelFile(levelFile);
}

// Even a loader that never built anything clears the shared cut-sprite registry and touch
// observers for its level node here.
LevelLoader::~LevelLoader() {
    releaseDocument();
    removeBuiltObjects();
}

// On failure loadProblem_ holds the reason, falling back to a generic one when the file utilities
// report none; the log shows only an excerpt of the path.
bool LevelLoader::loadLevelFile(const std::string& levelFile) {
    gx::GxFileUtils* files = gx::GxFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(levelFile.c_str());
    gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFile(path.c_str());
    if (document == nullptr) {
        loadProblem_ = files->fileDataProblem(path.c_str());
        if (loadProblem_.empty()) {
            loadProblem_ = "is not a property list (truncated or damaged)";
        }
        gx::GxLog("LevelLoader: the level file %s %s.", gx::platform::pathExcerpt(levelFile).c_str(),
                  loadProblem_.c_str());
        return false;
    }
    return loadLevelDictionary(document);
}

bool LevelLoader::loadLevelDictionary(gx::GxDictionary* document) {
    if (document == nullptr) {
        loadProblem_ = "is not a level document";
        return false;
    }
    // Validation comes before the previous document is released, so a rejected document leaves the
    // earlier one loaded and usable, with only loadProblem_ changed.
    if (const char* missing = missingRequiredKey(document)) {
        loadProblem_ = std::string("is not a level document: it has no \"") + missing + "\"";
        gx::GxLog("LevelLoader: the level document has no \"%s\"; the level is not loaded.", missing);
        return false;
    }
    loadProblem_.clear();
    releaseDocument();
    const std::string author = lvvalues::text(document, "Author");
    // A mismatched author or editor name is only logged; loading goes on.
    if (author != kEditorAuthor || lvvalues::text(document, "CreatedWith") != kEditorName) {
        gx::GxLog("This file was not created with LevelEditor or file is damaged.");
    }

    gx::GxDictionary* preference = lvvalues::dictionary(document, "ScenePreference");
    const gx::GxSize& window = windowSize();
    safeFrame_ = lvvalues::point(preference, "SafeFrame");
    gameWorld_ = lvvalues::rect(preference, "GameWorld");
    // A zero in either safe-frame component falls back to the whole window, which makes the
    // conversion ratio (1, 1) and leaves points per meter unscaled.
    if (safeFrame_.x == 0.0f || safeFrame_.y == 0.0f) {
        safeFrame_ = gx::GxPoint(window.width, window.height);
    }

    LVSettings* settings = LVSettings::sharedInstance();
    settings->hdSuffix = lvvalues::text(preference, "HDSuffix");
    settings->hd2Suffix = lvvalues::text(preference, "2HDSuffix");
    settings->deviceCode = lvvalues::integer(preference, "Device");

    // The background color is held as a rect whose origin x, origin y and width serve as red,
    // green and blue; alpha is always 1.
    const gx::GxRect background = lvvalues::rect(preference, "BackgroundColor");
    gx::gxGL().ClearColor(background.origin.x, background.origin.y, background.size.width, 1.0f);

    // Maps editor points to window points per axis: a 480x320 safe frame on a 960x640 window gives
    // (2, 2).
    settings->setConvertRatio(gx::GxPoint(window.width / safeFrame_.x, window.height / safeFrame_.y));
    // Scales by the ratio of diagonals, so the same example doubles points per meter.
    settings->pointsPerMeter *= diagonal(window.width, window.height) / diagonal(safeFrame_.x, safeFrame_.y);

    // World bounds are optional; without them hasPhysicBoundaries is false and no boundaries can
    // be built.
    if (gx::GxDictionary* bounds = lvvalues::dictionary(document, "WBInfo")) {
        worldBoundsInfo_ = gx::GxDictionary::createWithDictionary(bounds);
        worldBoundsInfo_->retain();
    }
    // The required-key check above ensures these three arrays are non-null, which the build stages
    // rely on when they iterate them.
    nodeInfos_ = copiedArray(document, "NODES_INFO");
    jointInfos_ = copiedArray(document, "JOINTS_INFO");
    parallaxInfos_ = copiedArray(document, "PARALLAX_INFO");
    const gx::GxPoint gravity = lvvalues::point(document, "Gravity");
    // Each gravity component passes through lvlimits::quantity before it is kept.
    gravity_ = gx::GxPoint(lvlimits::quantity(gravity.x, "LevelLoader", "Gravity x"),
                           lvlimits::quantity(gravity.y, "LevelLoader", "Gravity y"));
    return true;
}

void LevelLoader::releaseDocument() {
    releaseAndClear(nodeInfos_);
    releaseAndClear(jointInfos_);
    releaseAndClear(parallaxInfos_);
    releaseAndClear(worldBoundsInfo_);
}

void LevelLoader::reportProgress(float fraction) {
    // The progress observer is optional; without one, progress is simply not reported.
    if (progressObserver_) {
        progressObserver_(fraction);
    }
}

bool LevelLoader::addObjectsToWorld(b2World* world, gx::GxLayer* levelNode) {
    if (!isLoaded()) {
        gx::GxLog("LevelLoader: no level document is loaded; nothing is added to the world.");
        return false;
    }
    world_ = world;
    levelNode_ = levelNode;
    // The world goes into the shared settings before any layer is built.
    LVSettings::sharedInstance()->setWorld(world);
    reportProgress(0.1f);
    createMainLayer();
    reportProgress(0.7f);
    createAllJoints();
    reportProgress(0.8f);
    createParallaxes();
    reportProgress(0.9f);
    createPathMovements();
    reportProgress(1.0f);
    return true;
}

// Each LVLayer node becomes a main layer registered with the settings and kept in topLayers_; with
// several, mainLayer_ ends as the last one, and only that one serves sprite lookups. A null level
// node leaves the layers out of the scene.
void LevelLoader::createMainLayer() {
    LVSettings* settings = LVSettings::sharedInstance();
    for (gx::GxObject* element : *nodeInfos_) {
        auto* node = dynamic_cast<gx::GxDictionary*>(element);
        if (lvvalues::text(node, "NodeType") != "LVLayer") {
            continue;
        }
        LVLayer* layer = LVLayer::layerWithDictionary(node);
        if (levelNode_ != nullptr) {
            levelNode_->addChild(layer, layer->getZOrder());
        }
        layer->setIsMainLayer(true);
        layer->setOwner(this);
        settings->addMainLayer(layer);
        topLayers_.push_back(layer);
        mainLayer_ = layer;
    }
}

void LevelLoader::createAllJoints() {
    for (gx::GxObject* element : *jointInfos_) {
        auto* description = dynamic_cast<gx::GxDictionary*>(element);
        // A joint description that yields no joint is skipped.
        if (LVJoint* joint = LVJoint::jointWithDictionary(description, world_, this)) {
            joints_.setObject(joint, lvvalues::text(description, "UniqueName"));
        }
    }
}

void LevelLoader::createParallaxes() {
    for (gx::GxObject* element : *parallaxInfos_) {
        parallaxNodeFromDictionary(dynamic_cast<gx::GxDictionary*>(element), levelNode_);
    }
}

// A parallax node that cannot be built is skipped, as is each listed sprite the main layer does
// not hold.
void LevelLoader::parallaxNodeFromDictionary(gx::GxDictionary* element, gx::GxLayer* levelNode) {
    LVParallaxNode* node = LVParallaxNode::nodeWithDictionary(element, this);
    if (node == nullptr) {
        return;
    }
    parallaxes_.setObject(node, lvvalues::text(element, "UniqueName"));
    if (levelNode != nullptr) {
        levelNode->addChild(node, lvvalues::integer(element, "ZOrder"));
    }
    // A ratio multiplies the node's moves into those of the sprite's body in Box2D, so it is held like a speed.
    const std::string owner = "LVParallaxNode " + lvvalues::text(element, "UniqueName");
    for (gx::GxObject* object : *lvvalues::array(element, "Sprites")) {
        auto* entry = dynamic_cast<gx::GxDictionary*>(object);
        if (LVSprite* sprite = spriteWithUniqueName(lvvalues::text(entry, "SpriteName"))) {
            node->addChild(sprite, gx::GxPoint(lvlimits::quantity(lvvalues::number(entry, "RatioX"), owner, "RatioX"),
                                               lvlimits::quantity(lvvalues::number(entry, "RatioY"), owner, "RatioY")));
        }
    }
}

// A fresh autoreleased array holding the parallax nodes in the registry's own order.
gx::GxArray* LevelLoader::allParallaxes() const {
    gx::GxArray* nodes = gx::GxArray::create();
    for (gx::GxDictElement* element = parallaxes_.getFirstElement(); element != nullptr;
         element = element->getNext()) {
        nodes->addObject(element->getObject());
    }
    return nodes;
}

// Only sprites of the last main layer are prepared; each uses the path name its own node gave, and
// only those flagged as started begin moving.
void LevelLoader::createPathMovements() {
    if (mainLayer_ == nullptr) {
        return;
    }
    for (gx::GxObject* object : *mainLayer_->allSprites()) {
        auto* sprite = static_cast<LVSprite*>(object);
        sprite->prepareMovementOnPathWithUniqueName(sprite->pathUniqueName());
        if (sprite->isPathStarted()) {
            sprite->startPathMovement();
        }
    }
}

LVJoint* LevelLoader::jointWithUniqueName(const std::string& name) const {
    // Null when the name is unknown or its object is not a joint.
    return dynamic_cast<LVJoint*>(joints_.objectForKey(name));
}

void LevelLoader::removeJoint(LVJoint* joint) {
    // Removes the entry only when it is this very joint, so a different joint now stored under the
    // name stays.
    if (joint != nullptr && joints_.objectForKey(joint->uniqueName()) == joint) {
        joints_.removeObjectForKey(joint->uniqueName());
    }
}

void LevelLoader::createGravity(b2World* world) {
    // Zero gravity is allowed but warned about; with a null world only the warning happens.
    if (gravity_.x == 0.0f && gravity_.y == 0.0f) {
        gx::GxLog("LevelEditor Warning: Gravity is not defined in the level. Are you sure you want to set a zero "
                  "gravity?");
    }
    if (world != nullptr) {
        world->SetGravity(b2Vec2(gravity_.x, gravity_.y));
    }
}

void LevelLoader::createPhysicBoundaries(b2World* world) {
    if (world != nullptr) {
        // Uses the current conversion ratio and no offset.
        createPhysicBoundariesInWorld(world, LVSettings::sharedInstance()->convertRatio(), gx::GxPoint());
    }
}

bool LevelLoader::hasPhysicBoundaries() const {
    // Boundaries exist only with world-bounds info whose rect has nonzero width and height.
    const gx::GxRect rect = lvvalues::rect(worldBoundsInfo_, "WBRect");
    return worldBoundsInfo_ != nullptr && rect.size.width != 0.0f && rect.size.height != 0.0f;
}

void LevelLoader::createPhysicBoundariesInWorld(b2World* world, const gx::GxPoint& ratio, const gx::GxPoint& offset) {
    if (world == nullptr) {
        return;
    }
    if (!hasPhysicBoundaries()) {
        gx::GxLog("LevelEditor WARNING - Please create physic boundaries in LevelEditor in order to call method "
                  "\"createPhysicBoundaries\"");
        return;
    }
    gx::GxRect rect = lvvalues::rect(worldBoundsInfo_, "WBRect");
    // The offset shifts the rect in editor points, before conversion.
    rect.origin = rect.origin + offset;
    const float height = windowSize().height;
    const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
    // Converts editor points to Box2D meters: scale by the ratio, flip y against the window
    // height, divide by points per meter. With ratio (2, 2), height 640 and 64 points per meter,
    // point (10, 20) becomes (0.3125, 9.375).
    auto corner = [&](float x, float y) {
        return b2Vec2(x * ratio.x / pointsPerMeter, (height - y * ratio.y) / pointsPerMeter);
    };
    const b2Vec2 topLeft = corner(rect.origin.x, rect.origin.y);
    const b2Vec2 bottomRight = corner(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height);
    // Box2D collides edges through no number into a stop of the program.
    if (!lvlimits::isWithinReach(topLeft) || !lvlimits::isWithinReach(bottomRight)) {
        gx::GxLog("LevelEditor ERROR - the physic boundaries lie beyond Box2D's reach; the level has none.");
        return;
    }
    // The y flip means topLeft has the larger y in meters; the other two corners mix its
    // coordinates with bottomRight's.
    const b2Vec2 topRight(bottomRight.x, topLeft.y);
    const b2Vec2 bottomLeft(topLeft.x, bottomRight.y);

    // A default body definition is static, so the boundaries never move.
    const b2BodyDef definition;
    b2Body* top = world->CreateBody(&definition);
    b2Body* left = world->CreateBody(&definition);
    b2Body* bottom = world->CreateBody(&definition);
    b2Body* right = world->CreateBody(&definition);

    // Each side gets an invisible node named and tagged from the bounds info, linked both ways to
    // its body through the body's user data so contact code can map a boundary body back to its
    // node.
    const std::pair<BoundarySide, b2Body*> sides[] = {{kLeft, left}, {kRight, right}, {kTop, top}, {kBottom, bottom}};
    const bool canSleep = lvvalues::truth(worldBoundsInfo_, "CanSleep");
    for (const auto& [side, body] : sides) {
        auto* description = new LVDictionary();
        description->setObject(gx::GxString::create(side.nodeName), "UniqueName");
        LVNode* node = LVNode::nodeWithDictionary(description);
        // The description is released right after the node is built, so the node must keep
        // whatever it needs from it.
        description->release();
        node->setTag(lvvalues::integer(worldBoundsInfo_, side.tagKey));
        node->setVisible(false);
        node->setBody(body);
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
        body->SetSleepingAllowed(canSleep);
        boundaryNodes_.setObject(node, side.nodeName);
    }

    // Each edge is two-sided; all four share the same material and filter from the bounds info.
    const std::pair<b2Body*, std::pair<b2Vec2, b2Vec2>> edges[] = {{top, {topLeft, topRight}},
                                                                   {left, {topLeft, bottomLeft}},
                                                                   {right, {topRight, bottomRight}},
                                                                   {bottom, {bottomLeft, bottomRight}}};
    for (const auto& [body, ends] : edges) {
        b2EdgeShape edge;
        edge.SetTwoSided(ends.first, ends.second);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        setFixtureDefPropertiesFromDictionary(worldBoundsInfo_, &fixture);
        lvlimits::holdMaterial(&fixture, "LevelLoader boundaries");
        body->CreateFixture(&fixture);
    }
}

void LevelLoader::setFixtureDefPropertiesFromDictionary(gx::GxDictionary* properties, b2FixtureDef* definition) {
    definition->density = lvvalues::number(properties, "Density");
    definition->friction = lvvalues::number(properties, "Friction");
    definition->restitution = lvvalues::number(properties, "Restitution");
    // Category and mask are cut to 16 bits and the group to a signed 16-bit value, so a category
    // of 65537 becomes 1.
    definition->filter.categoryBits = static_cast<uint16>(lvvalues::integer(properties, "Category"));
    definition->filter.maskBits = static_cast<uint16>(lvvalues::integer(properties, "Mask"));
    definition->filter.groupIndex = static_cast<int16>(lvvalues::integer(properties, "Group"));
    definition->isSensor = lvvalues::truth(properties, "IsSensor");
}

LVSprite* LevelLoader::spriteWithUniqueName(const std::string& name) const {
    // Lookups go through the last main layer only; before any layer is built they give null, and
    // spritesWithTag an empty array.
    return mainLayer_ != nullptr ? mainLayer_->spriteWithUniqueName(name) : nullptr;
}

gx::GxArray* LevelLoader::spritesWithTag(int tag) const {
    return mainLayer_ != nullptr ? mainLayer_->spritesWithTag(tag) : gx::GxArray::create();
}

gx::GxNode* LevelLoader::boundaryNodeNamed(const std::string& name) const {
    return dynamic_cast<gx::GxNode*>(boundaryNodes_.objectForKey(name));
}

// The pause flag lives in the shared settings, so it affects every loader.
void LevelLoader::setPaused(bool paused) {
    LVSettings::sharedInstance()->paused = paused;
}

gx::GxPoint LevelLoader::pointsToMeters(const gx::GxPoint& points) {
    // With 32 points per meter, (64, 96) points become (2, 3) meters.
    return points / LVSettings::sharedInstance()->pointsPerMeter;
}

gx::GxPoint LevelLoader::metersToPoints(float x, float y) {
    return gx::GxPoint(x, y) * LVSettings::sharedInstance()->pointsPerMeter;
}

void LevelLoader::registerSpriteTouchObservers(LVSprite* sprite, int tag) {
    LVTouchMgr* registry = LVTouchMgr::sharedInstance();
    LVTouchObserver* began = registry->beganObserverForTag(tag);
    // Nothing happens without a began observer for the tag; moved and ended may still be null.
    if (sprite == nullptr || began == nullptr) {
        return;
    }
    sprite->setTagTouchBeganObserver(began);
    sprite->setTagTouchMovedObserver(registry->movedObserverForTag(tag));
    sprite->setTagTouchEndedObserver(registry->endedObserverForTag(tag));
    // Swallowing stays on if the sprite already swallowed; a tag can turn it on but never off.
    sprite->setSwallowTouches(sprite->swallowsTouches() || registry->shouldSwallowTouchForTag(tag));
    if (gx::GxTouchDispatcher* dispatcher = gx::GxDirector::sharedDirector()->getTouchDispatcher()) {
        // The dispatcher gets the tag's priority, 0 when none is stored.
        dispatcher->addTargetedDelegate(sprite, registry->priorityForTag(tag), sprite->swallowsTouches());
    }
}

void LevelLoader::registerBezierTouchObservers(LVBezier* bezier, int tag) {
    LVTouchMgr* registry = LVTouchMgr::sharedInstance();
    LVTouchObserver* began = registry->beganObserverForTag(tag);
    if (bezier == nullptr || began == nullptr) {
        return;
    }
    // Unlike sprites, a bezier's swallowing comes from the tag alone and replaces any earlier
    // setting.
    const bool swallow = registry->shouldSwallowTouchForTag(tag);
    bezier->setTouchObservers(began, registry->movedObserverForTag(tag), registry->endedObserverForTag(tag), swallow);
    if (gx::GxTouchDispatcher* dispatcher = gx::GxDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(bezier, registry->priorityForTag(tag), swallow);
    }
}

void LevelLoader::unregisterBezierTouchDelegate(LVBezier* bezier) {
    if (bezier == nullptr) {
        return;
    }
    gx::GxTouchDispatcher* dispatcher = gx::GxDirector::sharedDirector()->getTouchDispatcher();
    // The delegate is removed only when the bezier still has a began observer, which registration
    // always sets; the observers are then cleared while swallowing is kept.
    if (dispatcher != nullptr && bezier->touchBeganObserver() != nullptr) {
        dispatcher->removeDelegate(bezier);
    }
    bezier->setTouchObservers(nullptr, nullptr, nullptr, bezier->swallowsTouches());
}

void LevelLoader::removeBuiltObjects() {
    // The world belongs to the game and may go right after the loader, while a built object may
    // outlive both (the frame's autorelease pool still holds what a stage built in it): every body
    // and joint of the level goes now.
    for (gx::GxDictElement* element = boundaryNodes_.getFirstElement(); element != nullptr;
         element = element->getNext()) {
        static_cast<LVNode*>(element->getObject())->removeBody();
    }
    // Bodies go before any layer leaves the scene, while the nodes that own them are still
    // reachable.
    for (LVLayer* layer : topLayers_) {
        removeBodiesBelow(layer);
    }
    // Boundary nodes are dropped only after their bodies are destroyed above.
    boundaryNodes_.removeAllObjects();
    if (levelNode_ != nullptr) {
        // Touch observers whose target is the level node are dropped from every tag.
        LVTouchMgr::sharedInstance()->removeTouchObserversForTarget(levelNode_);
    }
    // The cut-sprite registry is shared, so this also removes sprites cut under another loader.
    LVCuttingEngineMgr::sharedInstance()->destroyAllPreviouslyCutSprites();
    parallaxes_.removeAllObjects();
    joints_.removeAllObjects();
    // Every top-level layer goes, not only the last one.
    LVSettings* settings = LVSettings::sharedInstance();
    for (LVLayer* layer : topLayers_) {
        // Retained across the removal so the layer stays alive until its owner link, its settings
        // entry and its children are cleared.
        layer->retain();
        layer->setOwner(nullptr);
        settings->removeMainLayer(layer);
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
        layer->release();
    }
    topLayers_.clear();
    mainLayer_ = nullptr;
    // Clears the shared world only if it is still this loader's, so a newer loader's world stays
    // set.
    if (world_ != nullptr && settings->getWorld() == world_) {
        settings->setWorld(nullptr);
    }
}
