#pragma once

#include "engine/core/GxArray.h"
#include "game/NXAudioNode.h"
#include "levels/LVSprite.h"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <string>

class b2Fixture;
namespace gx {
class GxLayer;
class GxParticleSystemQuad;
}  // namespace gx

// The level sprite of every game object: a positional loop sound near the screen centre, a particle
// system that follows it, its batch's blend function from the batch's info, one owned sheet animation
// with end callbacks, and Box2D contact callbacks that objects reach through the contact registry.
class GameSpriteBase : public LVSprite, public b2ContactListener {
public:
    // Emitters farther than this from the screen centre, in metres, hold no sound instance.
    static constexpr float kLoopSoundDistance = 15.0f;

    // One sheet animation played on a sprite for the holder's lifetime.
    class animation {
    public:
        animation(LVSprite* sprite, const std::string& animationName, const std::string& sheet);
        ~animation();
        animation(const animation&) = delete;
        animation& operator=(const animation&) = delete;

        LVSprite* sprite;
        std::string animationName;
        std::string sheet;
    };

    using AnimationCallback = void (*)(gx::GxObject*);

    GameSpriteBase();
    ~GameSpriteBase() override;

    void update(float delta) override;
    // Takes the audio node of the screen that holds the sprite.
    void onEnter() override;
    bool initWithDictionary(gx::GxDictionary* node, LVBatch* batch) override;
    bool initWithDictionary(gx::GxDictionary* node) override;
    void postInit() override;

    virtual void damage(float amount);
    // "" for no particles.
    virtual std::string particleName();
    // "free", "relative" or "grouped".
    virtual std::string particlePositionType();
    virtual int particleZOrder();
    virtual noxvale::NXAudioNode* getAudioNode();
    virtual void setAudioNode(noxvale::NXAudioNode* audioNode);

    // The engine's particle position type of a name; relative for names it does not know.
    static int particlePositionTypeNamed(const std::string& name);
    // The GL value of a blend factor's name; false when the name is not a factor.
    static bool blendFactorNamed(const std::string& name, std::uint32_t& factor);

    // A sprite keeps its first non-empty loop sound for life.
    void setLoopSound(const std::string& eventPath);
    const std::string& loopSound() const { return loopSound_; }
    unsigned loopId() const { return loopId_; }
    void setLoopSoundParameters(const noxvale::NXAudioNode::Parameters& parameters);
    // The body's origin minus the screen centre, in metres; only for a sprite with a body.
    b2Vec2 distanceToScreenCentre();
    // The nearest enclosing layer, the sprite itself included; null when there is none.
    gx::GxLayer* layer();
    // The game sprite of that name in this sprite's level; null when missing or not a game sprite.
    GameSpriteBase* spriteWithUniqueName(const std::string& name);
    b2Fixture* fixtureNamed(const std::string& name) const;
    gx::GxParticleSystemQuad* particles() const { return particles_; }

    // A null name only stops the current animation; a null sheet plays from the owner's own document.
    void updateAnimation(const char* animationName, const char* sheet);
    // The callback runs with this sprite each time the animation posts its end.
    void updateAnimationWithCallback(AnimationCallback callback, const char* animationName, const char* sheet);
    const animation* currentAnimation() const { return animation_; }

    void setPassThrough(bool passThrough) { passThrough_ = passThrough; }
    bool isPassThrough() const { return passThrough_; }

private:
    gx::GxLayer* enclosingLayer();

    gx::GxParticleSystemQuad* particles_ = nullptr;  // owned by its parent layer
    noxvale::NXAudioNode* audioNode_ = nullptr;
    unsigned loopId_ = 0;
    std::string loopSound_;
    gx::GxLayer* distanceLayer_ = nullptr;
    gx::GxArray callbacks_;  // keeps the animation-end observers alive
    gx::GxLayer* particleLayer_ = nullptr;
    GameSpriteBase* animationOwner_ = this;
    animation* animation_ = nullptr;  // owned
    bool passThrough_ = false;
};
