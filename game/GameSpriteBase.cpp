/*
 * Base of the game's level sprites: on top of LVSprite it adds a positional loop sound, an
 * optional particle system, named blend factors for a batch, and animation playback with end
 * callbacks. update starts the loop event once the body comes within kLoopSoundDistance of the
 * screen centre, moves it with the body and stops it farther out; postInit creates the particles
 * that update then keeps at the sprite's position. Subclasses supply the particle name, type and
 * z-order through the virtual hooks. The current animation is owned through animation_ and
 * replaced whole.
 */
#include "game/GameSpriteBase.h"

#include "engine/content/GxParticleSystemQuad.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "game/SceneServices.h"
#include "levels/LVBatch.h"
#include "levels/LVCustomInfo.h"
#include "levels/LVFixture.h"
#include "levels/LevelLoader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <map>

namespace {

// Calls the sprite's animation-end callback with the object the notification carries.
class animation_observer : public gx::GxObject {
public:
    explicit animation_observer(GameSpriteBase::AnimationCallback callback) : callback_(callback) {}

    // A null callback makes the observer do nothing when the animation ends.
    void animationHasEnded(gx::GxObject* sprite) {
        if (callback_ != nullptr) {
            callback_(sprite);
        }
    }

private:
    GameSpriteBase::AnimationCallback callback_;
};

}  // namespace

GameSpriteBase::animation::animation(LVSprite* sprite, const std::string& animationName, const std::string& sheet)
    : sprite(sprite), animationName(animationName), sheet(sheet) {
    // Constructing an animation starts it and destroying it stops it, so the object's lifetime is
    // the playback.
    sprite->prepareAnimationNamed(animationName, sheet);
    sprite->playAnimation();
}

GameSpriteBase::animation::~animation() {
    sprite->stopAnimation();
}

GameSpriteBase::GameSpriteBase() {
    callbacks_.init();
}

GameSpriteBase::~GameSpriteBase() {
    // Stops and frees any playing animation before the observers held by callbacks_ are let go.
    delete animation_;
    animation_ = nullptr;
    callbacks_.removeAllObjects();
}

int GameSpriteBase::particlePositionTypeNamed(const std::string& name) {
    static const std::map<std::string, int> types = {
        {"free", gx::kGxPositionTypeFree},
        {"relative", gx::kGxPositionTypeRelative},
        {"grouped", gx::kGxPositionTypeGrouped},
    };
    const auto found = types.find(name);
    // An unknown name falls back to relative, the base class's default type.
    return found != types.end() ? found->second : gx::kGxPositionTypeRelative;
}

bool GameSpriteBase::blendFactorNamed(const std::string& name, std::uint32_t& factor) {
    static const std::map<std::string, std::uint32_t> factors = {
        {"GL_ZERO", 0},
        {"GL_ONE", 1},
        {"GL_SRC_COLOR", 0x300},
        {"GL_ONE_MINUS_SRC_COLOR", 0x301},
        {"GL_SRC_ALPHA", 0x302},
        {"GL_ONE_MINUS_SRC_ALPHA", 0x303},
        {"GL_DST_ALPHA", 0x304},
        {"GL_ONE_MINUS_DST_ALPHA", 0x305},
        {"GL_DST_COLOR", 0x306},
        {"GL_ONE_MINUS_DST_COLOR", 0x307},
        {"GL_SRC_ALPHA_SATURATE", 0x308},
    };
    const auto found = factors.find(name);
    // An unknown name leaves factor untouched, so the batch keeps its current source or
    // destination factor.
    if (found == factors.end()) {
        return false;
    }
    factor = found->second;
    return true;
}

void GameSpriteBase::update(float delta) {
    LVSprite::update(delta);
    // Only a sprite with a body has a place in the world to hear it from.
    if (!loopSound_.empty() && getBody() != nullptr) {
        // The offset in meters of the body from the screen centre.
        const b2Vec2 distance = distanceToScreenCentre();
        if (distance.Length() < kLoopSoundDistance) {
            if (audioNode_ != nullptr) {
                // loopId_ 0 means no event is running; it holds the event's id once started and
                // goes back to 0 when stopped.
                if (loopId_ == 0) {
                    loopId_ = audioNode_->startEvent(loopSound_);
                }
                // The 2D offset goes into x and z, with y held at 0.
                audioNode_->setEventPosition(loopId_, distance.x, 0.0f, distance.y);
            }
        } else if (loopId_ != 0 && audioNode_ != nullptr) {
            audioNode_->stopEvent(loopId_);
            loopId_ = 0;
        }
    }
    if (particles_ != nullptr) {
        particles_->setPosition(getPosition());
    }
}

bool GameSpriteBase::initWithDictionary(gx::GxDictionary* node, LVBatch* batch) {
    // Only a batch carrying blend info has its blend function changed, each factor set from its
    // name.
    auto* blend = batch != nullptr ? dynamic_cast<LVBlendInfo*>(batch->customClassInfo()) : nullptr;
    if (blend != nullptr) {
        gx::gxBlendFunc function = batch->getBlendFunc();
        blendFactorNamed(blend->src, function.src);
        blendFactorNamed(blend->dst, function.dst);
        batch->setBlendFunc(function);
    }
    return LVSprite::initWithDictionary(node, batch);
}

bool GameSpriteBase::initWithDictionary(gx::GxDictionary* node) {
    return LVSprite::initWithDictionary(node);
}

void GameSpriteBase::postInit() {
    const std::string name = particleName();
    if (name.empty()) {
        return;
    }
    const std::string path = "Particles/" + name + ".plist";
    particles_ = gx::GxParticleSystemQuad::create(path.c_str());
    gx::GxLayer* parentLayer = layer();
    // Without both a created system and a layer to join, the sprite runs without particles.
    if (particles_ == nullptr || parentLayer == nullptr) {
        particles_ = nullptr;
        return;
    }
    particles_->setPositionType(particlePositionTypeNamed(particlePositionType()));
    particles_->setPosition(getPosition());
    parentLayer->addChild(particles_, particleZOrder());
}

void GameSpriteBase::damage(float) {}

std::string GameSpriteBase::particleName() {
    return "";
}

std::string GameSpriteBase::particlePositionType() {
    return "relative";
}

int GameSpriteBase::particleZOrder() {
    return 0;
}

void GameSpriteBase::onEnter() {
    LVSprite::onEnter();
    if (oruk::scene_services* scene = oruk::scene_services::enclosing(this)) {
        audioNode_ = scene->getAudioNode();
    }
}

noxvale::NXAudioNode* GameSpriteBase::getAudioNode() {
    return audioNode_;
}

void GameSpriteBase::setAudioNode(noxvale::NXAudioNode* audioNode) {
    audioNode_ = audioNode;
}

void GameSpriteBase::setLoopSound(const std::string& eventPath) {
    // Only the first nonempty path is kept; later calls change nothing.
    if (!loopSound_.empty() || eventPath.empty()) {
        return;
    }
    loopSound_ = eventPath;
    loopId_ = 0;
}

void GameSpriteBase::setLoopSoundParameters(const noxvale::NXAudioNode::Parameters& parameters) {
    if (!loopSound_.empty() && loopId_ != 0 && audioNode_ != nullptr) {
        audioNode_->setEventParameters(loopId_, parameters);
    }
}

gx::GxLayer* GameSpriteBase::enclosingLayer() {
    // Walks up from the sprite itself through its parents to the first layer.
    for (gx::GxNode* node = this; node != nullptr; node = node->getParent()) {
        if (auto* found = dynamic_cast<gx::GxLayer*>(node)) {
            return found;
        }
    }
    return nullptr;
}

gx::GxLayer* GameSpriteBase::layer() {
    // The found layer is cached; a null result is searched for again on the next call.
    if (particleLayer_ == nullptr) {
        particleLayer_ = enclosingLayer();
    }
    return particleLayer_;
}

b2Vec2 GameSpriteBase::distanceToScreenCentre() {
    const gx::GxSize& window = gx::GxDirector::sharedDirector()->getWinSize();
    gx::GxPoint centre(window.width * 0.5f, window.height * 0.5f);
    if (distanceLayer_ == nullptr) {
        distanceLayer_ = enclosingLayer();
    }
    if (distanceLayer_ != nullptr) {
        // The window centre is taken into the layer's space, so a scrolled layer gives the centre
        // of what is on screen.
        centre = distanceLayer_->convertToNodeSpace(centre);
    }
    const gx::GxPoint centreInMeters = LevelLoader::pointsToMeters(centre);
    return getBody()->GetPosition() - b2Vec2(centreInMeters.x, centreInMeters.y);
}

GameSpriteBase* GameSpriteBase::spriteWithUniqueName(const std::string& name) {
    LevelLoader* loader = parentLoader();
    return loader != nullptr ? dynamic_cast<GameSpriteBase*>(loader->spriteWithUniqueName(name)) : nullptr;
}

b2Fixture* GameSpriteBase::fixtureNamed(const std::string& name) const {
    if (getBody() == nullptr) {
        return nullptr;
    }
    for (b2Fixture* fixture = getBody()->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // Each fixture's user data holds its level fixture; fixtures without one are skipped.
        const auto* levelFixture = reinterpret_cast<const LVFixture*>(fixture->GetUserData().pointer);
        if (levelFixture != nullptr && levelFixture->getName() == name) {
            return fixture;
        }
    }
    return nullptr;
}

void GameSpriteBase::updateAnimation(const char* animationName, const char* sheet) {
    // The previous animation is deleted first, which stops it; a null name just stops playback.
    delete animation_;
    animation_ = nullptr;
    if (animationName == nullptr) {
        return;
    }
    // Without a sheet the animation owner's own scene name is used.
    animation_ = new animation(animationOwner_, animationName,
                               sheet != nullptr ? sheet : animationOwner_->shSceneName());
}

void GameSpriteBase::updateAnimationWithCallback(AnimationCallback callback, const char* animationName,
                                                 const char* sheet) {
    updateAnimation(animationName, sheet);
    auto* observer = new animation_observer(callback);
    // Autoreleased and kept alive by callbacks_, which holds every observer added until the
    // destructor empties it.
    observer->autorelease();
    callbacks_.addObject(observer);
    registerAnimationHasEndedObserver(observer,
                                      static_cast<gx::SEL_CallFuncO>(&animation_observer::animationHasEnded));
}
