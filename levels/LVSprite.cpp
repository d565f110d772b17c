/*
 * Builds a level sprite from a level document node: its frame and look, its Box2D body and
 * fixtures, its animation, its custom info and its path settings. It then keeps the sprite in step
 * with its animation, its path and touches. The static factories first init the texture, then call
 * loadInformationFromDictionary, which reads the look, adds the sprite to a batch when one is
 * given, loads physics, animation, custom info and path, registers touch observers and schedules
 * update. Physics values pass through lvlimits before Box2D sees them, and a body is made only
 * while the shared settings hold a world. The sprite creates its animation and path nodes itself
 * and detaches each one before releasing it.
 */
#include "levels/LVSprite.h"

#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxNotificationCenter.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVAnimationNode.h"
#include "levels/LVBatch.h"
#include "levels/LVBezier.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVFixture.h"
#include "levels/LVJoint.h"
#include "levels/LVLayer.h"
#include "levels/LVParallaxNode.h"
#include "levels/LVPathNode.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVSettings.h"
#include "levels/LVTouchMgr.h"
#include "levels/LevelLoader.h"
#include "levels/STDocumentLoader.h"
#include "platform/linux/Excerpt.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// Degrees to radians. Every use negates the result, so body angles turn the opposite way to node
// rotation.
constexpr float kRadiansPerDegree = 0.017453292f;
// Matches b2_staticBody, the lowest value of Box2D's body-type enum.
constexpr int kLowestBodyType = 0;

// Numbers sprites that have no UniqueName across the whole process; it is never reset, so names
// keep rising from one level to the next.
int untitledSpriteCounter = 0;

// A path name that stands for no path.
constexpr const char* kNoPath = "No Path";

// A failed init deletes the sprite outright and returns null, so postInit runs only on sprites
// that finished init and were autoreleased.
template <typename Sprite>
Sprite* finishCreation(Sprite* sprite, bool initialised) {
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->postInit();
    return sprite;
}

// The sprite, sheet and scene names from the node select the entry in the sheet documents;
// IsSTSprite nodes never make this lookup.
gx::GxDictionary* sheetDescription(gx::GxDictionary* node) {
    return STDocumentLoader::sharedInstance()->dictionaryForSpriteNamed(
        lvvalues::text(node, "STSpriteName"), lvvalues::text(node, "STSheetName"),
        lvvalues::text(node, "STSceneName"));
}

// Scales origin and size alike; it applies the director's content scale to a frame.
gx::GxRect scaledRect(const gx::GxRect& rect, float scale) {
    return gx::GxRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                      rect.size.height * scale);
}

}  // namespace

LVSprite* LVSprite::spriteWithDictionary(gx::GxDictionary* node) {
    auto* sprite = new LVSprite();
    return finishCreation(sprite, sprite->initWithDictionary(node));
}

// A null batch fails init, and finishCreation then deletes the sprite.
LVSprite* LVSprite::spriteWithDictionary(gx::GxDictionary* node, LVBatch* batch) {
    auto* sprite = new LVSprite();
    return finishCreation(sprite, sprite->initWithDictionary(node, batch));
}

// The body's user data points at this sprite, so the body and its joints are destroyed here along
// with the animation, the path node and the observers, which can all reach the sprite.
LVSprite::~LVSprite() {
    if (fixtureInfos_ != nullptr) {
        fixtureInfos_->release();
        fixtureInfos_ = nullptr;
    }
    unscheduleAllSelectors();
    if (animation_ != nullptr) {
        // A dying sprite goes back to no batch: the old parent would keep a pointer to freed memory.
        animation_->pause();
        // Observers are removed while the node still knows the sprite; only then is the node
        // detached and released.
        removeAnimationObservers();
        animation_->detachSprite();
        animation_->release();
        animation_ = nullptr;
    }
    cancelPathMovement();
    stopAllActions();
    removeBody();
    removeTouchObservers();
    // A parallax node that follows this sprite is told to follow none.
    if (parallaxFollowing_ != nullptr) {
        parallaxFollowing_->followSprite(nullptr, false, false);
    }
    delete customInfo_;
    if (parallaxParent_ != nullptr) {
        // Removes this sprite from the parallax node it was added to.
        parallaxParent_->removeChild(this);
    }
    if (fixtures_ != nullptr) {
        fixtures_->release();
    }
}

// The image name is resolved first, because the rectangle's doubling depends on it. imageFile_ is
// set only after the texture loads, and loadInformationFromDictionary reads it to transform the
// frame.
bool LVSprite::initWithDictionary(gx::GxDictionary* node) {
    LVSettings* settings = LVSettings::sharedInstance();
    const std::string image = settings->imagePathWithFilename(lvvalues::text(node, "SheetImage"));
    if (image.empty()) {
        return false;
    }
    gx::GxDictionary* texture = lvvalues::dictionary(node, "TextureProperties");
    const gx::GxRect rect = settings->transformedTextureRect(lvvalues::rect(texture, "Frame"), image);
    if (!initWithFile(image.c_str(), rect)) {
        return false;
    }
    imageFile_ = image;
    loadInformationFromDictionary(node, nullptr);
    return true;
}

// A batched sprite shares the batch's texture and image path.
bool LVSprite::initWithDictionary(gx::GxDictionary* node, LVBatch* batch) {
    if (batch == nullptr) {
        return false;
    }
    gx::GxDictionary* texture = lvvalues::dictionary(node, "TextureProperties");
    const gx::GxRect rect =
        LVSettings::sharedInstance()->transformedTextureRect(lvvalues::rect(texture, "Frame"), batch->imagePath());
    if (!initWithTexture(batch->getTexture(), rect)) {
        return false;
    }
    imageFile_ = batch->imagePath();
    loadInformationFromDictionary(node, batch);
    return true;
}

void LVSprite::loadInformationFromDictionary(gx::GxDictionary* node, LVBatch* batch) {
    LVSettings* settings = LVSettings::sharedInstance();
    body_ = nullptr;
    // Nodes without a name get "UntitledSprite_0", "UntitledSprite_1" and so on, in creation
    // order.
    uniqueName_ = lvvalues::has(node, "UniqueName") ? lvvalues::text(node, "UniqueName")
                                                      : "UntitledSprite_" + std::to_string(untitledSpriteCounter++);
    shSceneName_ = lvvalues::text(node, "STSceneName");
    shSheetName_ = lvvalues::text(node, "STSheetName");
    shSpriteName_ = lvvalues::text(node, "STSpriteName");

    // An "IsSTSprite" node carries its own look; any other takes it from its sheet document when there.
    const bool ownProperties = lvvalues::has(node, "IsSTSprite");
    gx::GxDictionary* texture = lvvalues::dictionary(node, "TextureProperties");
    gx::GxDictionary* description = ownProperties ? nullptr : sheetDescription(node);
    // The sheet's texture properties, when present, decide only the frame, size, offset and
    // rotation flag; flips, scale, position, angle, colour, visibility, opacity, tag and z order
    // always come from the node's own texture properties.
    gx::GxDictionary* source = texture;
    if (gx::GxDictionary* sheetTexture = lvvalues::dictionary(description, "TextureProperties")) {
        source = sheetTexture;
    }

    const float contentScale = gx::GxDirector::sharedDirector()->getContentScaleFactor();
    // First doubled for a high-resolution image, then scaled by the content scale: a frame (10,
    // 10, 20, 20) on an HD image with content scale 2 becomes (40, 40, 80, 80).
    const gx::GxRect rect =
        scaledRect(settings->transformedTextureRect(lvvalues::rect(source, "Frame"), imageFile_), contentScale);
    const gx::GxSize size = settings->transformedSize(lvvalues::size(source, "SpriteSize"), imageFile_);
    const gx::GxPoint offsetPoint = lvvalues::point(source, "TextureOffset");
    const gx::GxSize offset = settings->transformedSize(gx::GxSize(offsetPoint.x, offsetPoint.y), imageFile_);
    // If no frame can be made, the sprite keeps the rectangle it was initialised with.
    if (gx::GxSpriteFrame* frame = gx::GxSpriteFrame::createWithTexture(
            getTexture(), rect, lvvalues::truth(source, "IsRotated"),
            gx::GxPoint(offset.width * contentScale, offset.height * contentScale),
            gx::GxSize(size.width * contentScale, size.height * contentScale))) {
        setDisplayFrame(frame);
    }

    setFlipX(lvvalues::truth(texture, "FlipX"));
    setFlipY(lvvalues::truth(texture, "FlipY"));
    levelScale_ = lvvalues::point(texture, "Scale");
    const gx::GxPoint scale = settings->transformedScalePointToGx(levelScale_);
    setScaleX(scale.x);
    setScaleY(scale.y);
    const gx::GxPoint position = settings->transformedPointToGx(lvvalues::point(texture, "Position"));
    // Truncated toward zero to whole points: 12.7 gives 12 and -3.4 gives -3.
    setPosition(gx::GxPoint(std::trunc(position.x), std::trunc(position.y)));
    setRotation(static_cast<float>(lvvalues::integer(texture, "Angle")));
    setColor(lvvalues::colour(texture, "Color"));
    setVisible(lvvalues::truth(texture, "IsDrawable"));
    // Opacity is a fraction of 255; the mask keeps only the low byte of the held integer.
    setOpacity(static_cast<std::uint8_t>(lvvalues::heldToInt(lvvalues::number(texture, "Opacity") * 255.0f) & 0xFF));
    setTag(lvvalues::integer(texture, "Tag"));
    setZOrderValue(lvvalues::integer(texture, "ZOrder"));

    gx::GxDictionary* physics = lvvalues::dictionary(node, "PhysicProperties");
    // HandledByST counts only for nodes that are not IsSTSprite; such a sprite takes its whole
    // physics description from the sheet document.
    physicsFromSheet_ = lvvalues::truth(physics, "HandledByST") && !ownProperties;
    if (physicsFromSheet_) {
        physics = lvvalues::dictionary(description, "PhysicProperties");
    }
    // The sprite joins the batch before originalRect_ is read and before physics loads, and it
    // joins at the z order set just above.
    if (batch != nullptr) {
        batch->addChild(this, getZOrder());
    }
    originalRect_ = getTextureRect();
    loadPhysicalInformationFromDictionary(physics);
    loadAnimationsInformationFromDictionary(lvvalues::dictionary(node, "AnimationsProperties"));
    loadCustomClassInfoFromDictionary(lvvalues::dictionary(node, "CustomClassInfo"));
    loadPathMovementFromDictionary(lvvalues::dictionary(node, "PathProperties"));
    // The three touch observers are cleared before registration, so the loader's registration
    // starts from none.
    touchBeganObserver_ = touchMovedObserver_ = touchEndedObserver_ = nullptr;
    LevelLoader::registerSpriteTouchObservers(this, getTag());
    // Update then runs every frame and drives the animation and the path node.
    scheduleUpdate();
}

void LVSprite::loadAnimationsInformationFromDictionary(gx::GxDictionary* animations) {
    if (!lvvalues::has(animations, "AnimName")) {
        return;
    }
    prepareAnimationNamed(lvvalues::text(animations, "AnimName"), lvvalues::text(animations, "STScene"));
    // prepareAnimationNamed leaves no node when the sheet document lacks the animation or its
    // image.
    if (animation_ == nullptr) {
        return;
    }
    animationStarted_ = lvvalues::truth(animations, "AnimAtStart");
    if (animationStarted_) {
        animation_->play();
    }
    animation_->setLoop(lvvalues::truth(animations, "AnimLoop"));
    animation_->setRepetitions(lvvalues::integer(animations, "AnimRepetitions"));
    animation_->setRestoreOriginalFrame(lvvalues::truth(animations, "AnimRestoreOriginalFrame"));
    // AnimSpeed is used as the delay per unit.
    animation_->setDelayPerUnit(lvvalues::number(animations, "AnimSpeed"));
}

// Any earlier custom info is deleted before the new one replaces it.
void LVSprite::loadCustomClassInfoFromDictionary(gx::GxDictionary* customClassInfo) {
    delete customInfo_;
    customInfo_ = newCustomClassInfoFromDictionary(customClassInfo);
}

// Reloading drops the earlier fixture descriptions and body first, so a null physics dictionary or
// a missing world leaves the sprite without a body.
void LVSprite::loadPhysicalInformationFromDictionary(gx::GxDictionary* physics) {
    if (fixtureInfos_ != nullptr) {
        fixtureInfos_->release();
        fixtureInfos_ = nullptr;
    }
    removeBody();
    if (physics == nullptr || LVSettings::sharedInstance()->getWorld() == nullptr) {
        return;
    }
    const std::string owner = "LVSprite " + uniqueName_;
    fixedRotation_ = lvvalues::truth(physics, "FixedRot");
    // Gravity scale may be negative, so it is held as a quantity, not as a magnitude.
    gravityScale_ = lvlimits::quantity(lvvalues::number(physics, "GravityScale"), owner, "GravityScale");
    canSleep_ = lvvalues::truth(physics, "CanSleep");
    isBullet_ = lvvalues::truth(physics, "IsBullet");
    const gx::GxPoint velocity = lvvalues::point(physics, "LinearVelocity");
    linearVelocity_ = gx::GxPoint(lvlimits::quantity(velocity.x, owner, "LinearVelocity x"),
                                  lvlimits::quantity(velocity.y, owner, "LinearVelocity y"));
    angularVelocity_ = lvlimits::quantity(lvvalues::number(physics, "AngularVelocity"), owner, "AngularVelocity");
    // A negative damping divides a speed by zero or less.
    linearDamping_ = lvlimits::magnitude(lvvalues::number(physics, "LinearDamping"), owner, "LinearDamping");
    angularDamping_ = lvlimits::magnitude(lvvalues::number(physics, "AngularDamping"), owner, "AngularDamping");

    const int type = lvvalues::integer(physics, "Type");
    // For no body type the values just read are kept, but no body is made and usesPhysics_ is not
    // set.
    if (type == kNoBodyType) {
        return;
    }
    usesPhysics_ = true;
    createBodyOfType(type);

    if (gx::GxArray* shapes = lvvalues::array(physics, "ST_ComplexShapes")) {
        // The copy stays retained until the next load or the destructor releases it.
        fixtureInfos_ = gx::GxArray::createWithArray(shapes);
        fixtureInfos_->retain();
    }
    if (fixtures_ != nullptr) {
        fixtures_->release();
    }
    // Each load builds a fresh array for fixtures; the previous one is released just above.
    fixtures_ = new gx::GxArray();
    createFixtures();
}

void LVSprite::createBodyOfType(int type) {
    // The documents know four types; anything else is held to the nearest so Box2D never sees it.
    const int clamped = std::min(std::max(type, kLowestBodyType), static_cast<int>(b2_dynamicBody));
    LVSettings* settings = LVSettings::sharedInstance();
    b2BodyDef definition;
    definition.type = static_cast<b2BodyType>(clamped);
    const gx::GxPoint& position = getPosition();
    // Points become metres: (320, 64) at 32 points per metre is (10, 2).
    definition.position.Set(position.x / settings->pointsPerMeter, position.y / settings->pointsPerMeter);
    // A node rotation of 90 degrees gives a body angle of about -1.5708 radians.
    definition.angle = getRotation() * -kRadiansPerDegree;
    // The body carries a pointer back to this sprite, so Box2D's contacts and queries can find it.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2World* world = settings->getWorld();
    if (world == nullptr) {
        return;
    }
    // The old body goes only once a world is known, and before the reach check, so a refused
    // sprite ends with no body.
    removeBody();
    // Box2D stops the program on a body placed at no number; such a sprite stays without a body.
    if (!lvlimits::isWithinReach(definition.position) || !std::isfinite(definition.angle)) {
        gx::GxLog("LVSprite: %s has no finite position within Box2D's reach or no finite rotation; it gets no body.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return;
    }
    body_ = world->CreateBody(&definition);
    body_->SetFixedRotation(fixedRotation_);
    body_->SetGravityScale(gravityScale_);
    body_->SetSleepingAllowed(canSleep_);
    body_->SetBullet(isBullet_);
    // Only kinematic and dynamic bodies take the velocities.
    if (body_->GetType() != b2_staticBody) {
        body_->SetLinearVelocity(b2Vec2(linearVelocity_.x, linearVelocity_.y));
        body_->SetAngularVelocity(angularVelocity_);
    }
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
}

// body_ may be null here when the world or the reach check refused a body; the fixtures are still
// built from their descriptions with it.
void LVSprite::createFixtures() {
    if (fixtureInfos_ == nullptr || fixtures_ == nullptr) {
        return;
    }
    // The lock is checked first, so that a refused rebuild leaves the fixtures as they were.
    if (body_ != nullptr && body_->GetWorld()->IsLocked()) {
        gx::GxLog("ERROR: Cannot create fixture for body, because Box2d is Locked. Try changing the location on "
                  "where you want to change the body. e.g Try doing it at the end of tick function");
        return;
    }
    fixtures_->removeAllObjects();
    if (body_ != nullptr) {
        // DestroyFixture unlinks the head of the list, so taking the head until none is left
        // removes them all.
        while (b2Fixture* fixture = body_->GetFixtureList()) {
            body_->DestroyFixture(fixture);
        }
    }
    for (gx::GxObject* element : *fixtureInfos_) {
        fixtures_->addObject(LVFixture::fixtureWithDictionary(dynamic_cast<gx::GxDictionary*>(element), body_, this));
    }
}

void LVSprite::removeBody() {
    if (body_ == nullptr) {
        return;
    }
    // LVJoint's objects for the body's joints are removed first, because Box2D destroys a body
    // together with its joints.
    LVJoint::removeJointsOfBody(body_);
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
}

// The body's own world is asked before the shared one. While the world steps it is locked, so the
// sprite is marked instead, and LVSettings::removeMarkedObjects calls removeSelf again later.
void LVSprite::removeSelf() {
    b2World* world = LVSettings::sharedInstance()->getWorld();
    if (body_ != nullptr) {
        world = body_->GetWorld();
    }
    if (world != nullptr && world->IsLocked()) {
        LVSettings::sharedInstance()->markObjectForRemoval(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

LevelLoader* LVSprite::parentLoader() {
    // Only the main layer knows its loader; a sub-layer met on the way up is passed.
    for (gx::GxNode* node = getParent(); node != nullptr; node = node->getParent()) {
        auto* layer = dynamic_cast<LVLayer*>(node);
        if (layer != nullptr && layer->isMainLayer()) {
            return layer->owner();
        }
    }
    return nullptr;
}

void LVSprite::update(float delta) {
    // Observers told by the animation may let the sprite go; it stays until both steps are over.
    retain();
    if (animation_ != nullptr) {
        animation_->update(delta);
    }
    if (pathNode_ != nullptr) {
        pathNode_->update(delta);
    }
    release();
}

// Passes body_ even when it is null.
gx::GxArray* LVSprite::jointList() const {
    return LVJoint::jointsOfBody(body_);
}

// Only records the settings; a path node is built later by prepareMovementOnPathWithUniqueName and
// runs only after startPathMovement.
void LVSprite::loadPathMovementFromDictionary(gx::GxDictionary* pathProperties) {
    if (!lvvalues::has(pathProperties, "PathName")) {
        return;
    }
    pathName_ = lvvalues::text(pathProperties, "PathName");
    pathFlipX_ = lvvalues::truth(pathProperties, "PathFlipX");
    pathFlipY_ = lvvalues::truth(pathProperties, "PathFlipY");
    pathIsCyclic_ = lvvalues::truth(pathProperties, "PathIsCyclic");
    pathMoveDelta_ = lvvalues::truth(pathProperties, "PathMoveDelta");
    pathOrientation_ = lvvalues::integer(pathProperties, "PathOrientation");
    pathOtherEnd_ = lvvalues::truth(pathProperties, "PathOtherEnd");
    pathSpeed_ = lvvalues::number(pathProperties, "PathSpeed");
    pathStarted_ = lvvalues::truth(pathProperties, "PathStartAtLaunch");
    pathStartPoint_ = lvvalues::integer(pathProperties, "PathStartPoint");
}

// The empty name and "No Path" leave any current path alone; any other name cancels the current
// path first, so a name found in no main layer leaves the sprite without a path.
void LVSprite::prepareMovementOnPathWithUniqueName(const std::string& name) {
    if (name.empty() || name == kNoPath) {
        return;
    }
    cancelPathMovement();
    LVBezier* bezier = nullptr;
    // Main layers are searched in the order they were added; the first bezier of that name wins.
    for (gx::GxObject* layer : *LVSettings::sharedInstance()->activeMainLayers()) {
        auto* mainLayer = dynamic_cast<LVLayer*>(layer);
        bezier = mainLayer != nullptr ? mainLayer->bezierWithUniqueName(name) : nullptr;
        if (bezier != nullptr) {
            break;
        }
    }
    if (bezier == nullptr) {
        return;
    }
    // The node starts paused and holds the sprite without retaining it; cancelPathMovement
    // releases it.
    pathNode_ = new LVPathNode(bezier->pathPoints(), this);
    pathName_ = name;
    pathNode_->setFlipX(pathFlipX_);
    pathNode_->setFlipY(pathFlipY_);
    pathNode_->setCyclic(pathIsCyclic_);
    pathNode_->setMoveDelta(pathMoveDelta_);
    pathNode_->setOrientation(pathOrientation_);
    pathNode_->setRestartAtOtherEnd(pathOtherEnd_);
    // PathSpeed is used as the seconds for the whole path.
    pathNode_->setDuration(pathSpeed_);
    // Any start point other than 0 starts the path at its end.
    pathNode_->setStartAtEnd(pathStartPoint_ != 0);
}

void LVSprite::startPathMovement() {
    if (pathNode_ != nullptr) {
        pathNode_->setPaused(false);
        pathStarted_ = true;
    }
}

void LVSprite::cancelPathMovement() {
    if (pathNode_ == nullptr) {
        return;
    }
    gx::GxNotificationCenter* centre = gx::GxNotificationCenter::sharedNotificationCenter();
    if (pathChangedPointTarget_ != nullptr) {
        centre->removeObserver(pathChangedPointTarget_, LVPathNode::kChangedPointNotification);
    }
    if (pathEndedTarget_ != nullptr) {
        centre->removeObserver(pathEndedTarget_, LVPathNode::kEndedNotification);
    }
    // Detached before release, so if anything else still holds the node, its steps no longer move
    // this sprite.
    pathNode_->detachSprite();
    pathNode_->release();
    pathNode_ = nullptr;
}

// Only the last target is remembered, so cancelPathMovement removes only that one; the observer
// listens to this sprite alone.
void LVSprite::registerPathMovementChangedPointObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    pathChangedPointTarget_ = target;
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(target, selector,
                                                                      LVPathNode::kChangedPointNotification, this);
}

void LVSprite::registerPathMovementEndedObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    pathEndedTarget_ = target;
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(target, selector,
                                                                      LVPathNode::kEndedNotification, this);
}

// prepareAnimationNamed moves the sprite between parents with textureSwapInProgress_ set; touch
// observers are kept through that move.
void LVSprite::onExit() {
    if (!textureSwapInProgress_) {
        removeTouchObservers();
    }
}

// The body follows in metres with the node's current rotation: (64, 32) at 32 points per metre
// puts it at (2, 1).
void LVSprite::transformPosition(const gx::GxPoint& position) {
    setPosition(position);
    if (body_ != nullptr) {
        const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
        body_->SetTransform(b2Vec2(position.x / pointsPerMeter, position.y / pointsPerMeter),
                            -getRotation() * kRadiansPerDegree);
    }
}

void LVSprite::transformRotation(float degrees) {
    setRotation(degrees);
    if (body_ != nullptr) {
        const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
        const gx::GxPoint& position = getPosition();
        body_->SetTransform(b2Vec2(position.x / pointsPerMeter, position.y / pointsPerMeter),
                            -degrees * kRadiansPerDegree);
    }
}

// As with the path observers, only the last target per notification is remembered for removal.
void LVSprite::registerAnimationHasEndedObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    animationEndedTarget_ = target;
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(target, selector, kAnimationHasEndedNotification,
                                                                      this);
}

void LVSprite::registerAnimationHasEndedAllRepetitionsObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    animationAllRepetitionsTarget_ = target;
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(
        target, selector, kAnimationHasEndedAllRepetitionsNotification, this);
}

void LVSprite::registerAnimationFrameObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    animationFrameTarget_ = target;
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(target, selector, kAnimationFrameNotification,
                                                                      this);
}

// The remembered targets stay set; only their registrations are removed.
void LVSprite::removeAnimationObservers() {
    gx::GxNotificationCenter* centre = gx::GxNotificationCenter::sharedNotificationCenter();
    if (animationFrameTarget_ != nullptr) {
        centre->removeObserver(animationFrameTarget_, kAnimationFrameNotification);
    }
    if (animationAllRepetitionsTarget_ != nullptr) {
        centre->removeObserver(animationAllRepetitionsTarget_, kAnimationHasEndedAllRepetitionsNotification);
    }
    if (animationEndedTarget_ != nullptr) {
        centre->removeObserver(animationEndedTarget_, kAnimationHasEndedNotification);
    }
}

void LVSprite::prepareAnimationNamed(const std::string& animationName, const std::string& documentName) {
    // The same animation from the same document just rewinds to frame 0, keeping its node and
    // observers.
    if (animation_ != nullptr && animation_->uniqueName() == animationName &&
        animation_->documentName() == documentName) {
        animation_->setFrame(0);
        return;
    }
    gx::GxDictionary* description =
        STDocumentLoader::sharedInstance()->dictionaryForAnimationNamed(animationName, documentName);
    // A missing description leaves the current animation as it was.
    if (description == nullptr) {
        gx::GxLog("ERROR: SheetEditor document %s for animation %s needs to be updated. Animation is canceled.",
                  gx::platform::pathExcerpt(documentName).c_str(), gx::platform::excerpt(animationName).c_str());
        return;
    }
    // The old animation restores the original frame and drops its observers before the new node is
    // made.
    stopAnimation();
    textureSwapInProgress_ = true;
    animation_ = new LVAnimationNode(description, this, documentName);

    const std::string sheetImage = lvvalues::text(description, "SheetImage");
    // With no image name the new node is dropped; the old one is already stopped, so the sprite
    // ends with no animation.
    if (sheetImage.empty()) {
        animation_->detachSprite();
        animation_->release();
        animation_ = nullptr;
        gx::GxLog("ERROR: Image file %s could not be found. Please add it in the resource folder.",
                  gx::platform::pathExcerpt(sheetImage).c_str());
    } else {
        const std::string image = LVSettings::sharedInstance()->imagePathWithFilename(sheetImage);
        gx::GxTexture2D* texture = gx::GxTextureCache::sharedTextureCache()->addImage(image.c_str());
        // The texture is switched only when its name differs from the current texture's, or when
        // there is none.
        if (texture != nullptr && (getTexture() == nullptr || texture->getName() != getTexture()->getName())) {
            // The batch draws only its own texture, so the sprite leaves it for the batch's
            // parent, at the z order of the batch plus its own (batch 2 and sprite 5 give 7). The
            // animation remembers the old batch.
            if (gx::GxSpriteBatchNode* batch = getBatchNode()) {
                // Held across the move: between the two parents nothing else may own the sprite.
                retain();
                batch->removeChild(this, false);
                animation_->setOldBatch(batch);
                setTexture(texture);
                if (gx::GxNode* batchParent = batch->getParent()) {
                    batchParent->addChild(this, batch->getZOrder() + getZOrder());
                } else {
                    gx::GxLog("ERROR: Sprite is render by batch node, but batch node has no parent.");
                }
                // Left without a parent the sprite goes with the frame's pool, not in the middle of this call.
                autorelease();
            } else {
                // An unbatched sprite hands its old texture to the animation instead.
                animation_->setOldTexture(getTexture());
            }
            setTexture(texture);
            shSheetName_ = lvvalues::text(description, "SheetName");
        }
    }
    if (animation_ != nullptr) {
        animation_->restart();
    }
    textureSwapInProgress_ = false;
}

void LVSprite::playAnimation() {
    if (animation_ != nullptr) {
        animation_->play();
        animationStarted_ = true;
    }
}

void LVSprite::stopAnimation() {
    if (animation_ == nullptr) {
        return;
    }
    animation_->pause();
    animation_->restoreOriginalFrame();
    removeAnimationObservers();
    animation_->detachSprite();
    animation_->release();
    animation_ = nullptr;
}

// The dispatcher is asked to drop this sprite only when a began observer was set; all three
// observers are cleared either way.
void LVSprite::removeTouchObservers() {
    gx::GxTouchDispatcher* dispatcher = gx::GxDirector::sharedDirector()->getTouchDispatcher();
    if (dispatcher != nullptr && touchBeganObserver_ != nullptr) {
        dispatcher->removeDelegate(this);
    }
    touchBeganObserver_ = touchMovedObserver_ = touchEndedObserver_ = nullptr;
}

// The GL point is brought into the space of the topmost ancestor below the root. A sprite with no
// parent, or whose parent is the root, gets the GL point unchanged.
gx::GxPoint LVSprite::touchPoint(const gx::GxPoint& locationInView) {
    const gx::GxPoint point = gx::GxDirector::sharedDirector()->convertToGL(locationInView);
    gx::GxNode* ancestor = getParent();
    if (ancestor == nullptr || ancestor->getParent() == nullptr) {
        return point;
    }
    while (ancestor->getParent()->getParent() != nullptr) {
        ancestor = ancestor->getParent();
    }
    return gx::GxPointApplyAffineTransform(point, ancestor->worldToNodeTransform());
}

bool LVSprite::isTouchedAtPoint(const gx::GxPoint& point) {
    // A sprite with a body tests each fixture in metres; any other sprite tests its content
    // rectangle transformed to world space.
    if (body_ != nullptr && usesPhysics_) {
        const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
        const b2Vec2 inMetres(point.x / pointsPerMeter, point.y / pointsPerMeter);
        for (b2Fixture* fixture = body_->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            if (fixture->TestPoint(inMetres)) {
                return true;
            }
        }
        return false;
    }
    const gx::GxSize& size = getContentSize();
    return gx::GxRectApplyAffineTransform(gx::GxRect(0, 0, size.width, size.height), nodeToWorldTransform())
        .containsPoint(point);
}

// The touch is claimed only when a began observer exists and the point hits; the offset is from
// the sprite's position and the delta is zero.
bool LVSprite::gxTouchBegan(gx::GxTouch* touch, void* event) {
    if (touchBeganObserver_ == nullptr) {
        return false;
    }
    const gx::GxPoint point = touchPoint(touch->getLocationInView());
    if (!isTouchedAtPoint(point)) {
        return false;
    }
    touchBeganObserver_->call(LVTouchInfo::create(point - getPosition(), point, gx::GxPoint(), event, touch, this));
    return true;
}

void LVSprite::gxTouchMoved(gx::GxTouch* touch, void* event) {
    if (touchMovedObserver_ == nullptr) {
        return;
    }
    const gx::GxPoint point = touchPoint(touch->getLocationInView());
    const gx::GxPoint previous = touchPoint(touch->getPreviousLocationInView());
    // The delta is the move since the touch's previous location, both brought into the same space.
    touchMovedObserver_->call(LVTouchInfo::create(point - getPosition(), point, point - previous, event, touch, this));
}

void LVSprite::gxTouchEnded(gx::GxTouch* touch, void* event) {
    if (touchEndedObserver_ == nullptr) {
        return;
    }
    const gx::GxPoint point = touchPoint(touch->getLocationInView());
    const gx::GxPoint previous = touchPoint(touch->getPreviousLocationInView());
    touchEndedObserver_->call(LVTouchInfo::create(point - getPosition(), point, point - previous, event, touch, this));
}

// Cancelled touches reach no observer.
void LVSprite::gxTouchCancelled(gx::GxTouch*, void*) {}
