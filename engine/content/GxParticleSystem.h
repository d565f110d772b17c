#pragma once

#include "engine/content/GxTextureProtocol.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxTypes.h"
#include "engine/scene/GxNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class GxDictionary;
class GxParticleBatchNode;

// One particle: plain 32-bit fields in this order (the gravity and radius groups are separate).
struct gxParticle {
    GxPoint pos;         // relative to the emitter
    GxPoint startPos;    // where the emitter was at birth
    gxColor4F color;
    gxColor4F deltaColor;  // per second
    float size;
    float deltaSize;
    float rotation;  // degrees
    float deltaRotation;
    float timeToLive;  // seconds; dead at 0 or less
    std::uint32_t atlasIndex;  // its quad in a batch node's atlas
    // Gravity mode.
    GxPoint dir;  // points per second
    float radialAccel;
    float tangentialAccel;
    // Radius mode.
    float angle;         // radians
    float angularSpeed;  // radians per second
    float radius;
    float deltaRadius;
};

enum GxParticleEmitterMode : int {
    kGxParticleModeGravity = 0,
    kGxParticleModeRadius = 1,
};

// Free: born particles stay put in the world when the emitter moves. Relative: they keep their place
// relative to the emitter's parent. Grouped: they move with the emitter.
enum GxParticlePositionType : int {
    kGxPositionTypeFree = 0,
    kGxPositionTypeRelative = 1,
    kGxPositionTypeGrouped = 2,
};

// Emits forever.
constexpr float kGxParticleDurationInfinity = -1.0f;
// As end size: the size stays the start size.
constexpr float kGxParticleStartSizeEqualToEndSize = -1.0f;
// As end radius: the radius stays the start radius.
constexpr float kGxParticleStartRadiusEqualToEndRadius = -1.0f;

// The emitter node: a fixed block of particle records, a steady emission while active, and one step of
// every live particle per frame in gravity or radius mode. Each live particle goes with its drawing
// position to updateQuadWithParticle, which a renderer overrides; this class draws nothing. Configured
// from a particle definition (a property list) or property by property. Main thread only.
class GxParticleSystem : public GxNode, public GxTextureProtocol {
public:
    // Particles of a system made without a count.
    static constexpr std::uint32_t kDefaultTotalParticles = 150;

    GxParticleSystem();
    ~GxParticleSystem() override;

    bool init() override;
    virtual bool initWithTotalParticles(std::uint32_t numberOfParticles);
    // A definition file found through the file lookup; textures are resolved beside it.
    bool initWithFile(const char* plistFile);
    // A definition; the directory (ending in "/", or empty) is where a named texture is looked for,
    // null to take the texture name as it stands.
    bool initWithDictionary(GxDictionary* dictionary, const char* directory);

    // False when the system is full.
    bool addParticle();
    void initParticle(gxParticle* particle);
    // Active again from the start; live particles die at the next update.
    void resetSystem();

    virtual GxParticleBatchNode* getBatchNode();
    virtual void setBatchNode(GxParticleBatchNode* batchNode);
    virtual std::uint32_t getAtlasIndex();
    virtual void setAtlasIndex(std::uint32_t atlasIndex);
    virtual std::uint32_t getParticleCount();
    virtual float getDuration();
    virtual void setDuration(float duration);
    virtual const GxPoint& getSourcePosition();
    virtual void setSourcePosition(const GxPoint& sourcePosition);
    virtual const GxPoint& getPosVar();
    virtual void setPosVar(const GxPoint& posVar);
    virtual float getLife();
    virtual void setLife(float life);
    virtual float getLifeVar();
    virtual void setLifeVar(float lifeVar);
    virtual float getAngle();
    virtual void setAngle(float angle);
    virtual float getAngleVar();
    virtual void setAngleVar(float angleVar);
    virtual const GxPoint& getGravity();
    virtual void setGravity(const GxPoint& gravity);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual float getSpeedVar();
    virtual void setSpeedVar(float speedVar);
    virtual float getTangentialAccel();
    virtual void setTangentialAccel(float tangentialAccel);
    virtual float getTangentialAccelVar();
    virtual void setTangentialAccelVar(float tangentialAccelVar);
    virtual float getRadialAccel();
    virtual void setRadialAccel(float radialAccel);
    virtual float getRadialAccelVar();
    virtual void setRadialAccelVar(float radialAccelVar);
    virtual bool getRotationIsDir();
    virtual void setRotationIsDir(bool rotationIsDir);
    virtual float getStartRadius();
    virtual void setStartRadius(float startRadius);
    virtual float getStartRadiusVar();
    virtual void setStartRadiusVar(float startRadiusVar);
    virtual float getEndRadius();
    virtual void setEndRadius(float endRadius);
    virtual float getEndRadiusVar();
    virtual void setEndRadiusVar(float endRadiusVar);
    virtual float getRotatePerSecond();
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar();
    virtual void setRotatePerSecondVar(float degrees);
    virtual bool isActive();
    // True exactly for the blend function (GL_SRC_ALPHA, GL_ONE).
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);
    virtual float getStartSize();
    virtual void setStartSize(float startSize);
    virtual float getStartSizeVar();
    virtual void setStartSizeVar(float startSizeVar);
    virtual float getEndSize();
    virtual void setEndSize(float endSize);
    virtual float getEndSizeVar();
    virtual void setEndSizeVar(float endSizeVar);
    virtual const gxColor4F& getStartColor();
    virtual void setStartColor(const gxColor4F& color);
    virtual const gxColor4F& getStartColorVar();
    virtual void setStartColorVar(const gxColor4F& color);
    virtual const gxColor4F& getEndColor();
    virtual void setEndColor(const gxColor4F& color);
    virtual const gxColor4F& getEndColorVar();
    virtual void setEndColorVar(const gxColor4F& color);
    virtual float getStartSpin();
    virtual void setStartSpin(float spin);
    virtual float getStartSpinVar();
    virtual void setStartSpinVar(float spin);
    virtual float getEndSpin();
    virtual void setEndSpin(float spin);
    virtual float getEndSpinVar();
    virtual void setEndSpinVar(float spin);
    virtual float getEmissionRate();
    virtual void setEmissionRate(float rate);
    virtual std::uint32_t getTotalParticles();
    // Here only the number; a renderer resizes its buffers.
    virtual void setTotalParticles(std::uint32_t totalParticles);
    GxTexture2D* getTexture() override;
    void setTexture(GxTexture2D* texture) override;
    gxBlendFunc getBlendFunc() override;
    void setBlendFunc(gxBlendFunc blendFunc) override;
    virtual bool getOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool opacityModifyRGB);
    virtual int getPositionType();
    virtual void setPositionType(int positionType);
    virtual bool isAutoRemoveOnFinish();
    virtual void setAutoRemoveOnFinish(bool autoRemoveOnFinish);
    virtual int getEmitterMode();
    virtual void setEmitterMode(int emitterMode);

    // The renderer's hook: writes the particle's quad at its drawing position.
    virtual void updateQuadWithParticle(gxParticle* particle, const GxPoint& newPosition);
    // The renderer's hook after each update without a batch node.
    virtual void postStep();
    void update(float delta) override;
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    // Transform changes mark the system for its batch node.
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    using GxNode::setScale;
    void setScale(float scale) override;
    void setRotation(float rotation) override;

    // The records, live ones first; for inspection.
    const gxParticle* getParticles() const { return particles_.data(); }
    const std::string& getPlistFile() const { return plistFile_; }
    float getElapsed() const { return elapsed_; }
    std::uint32_t getParticleIdx() const { return particleIdx_; }

protected:
    // A zero-filled block of the capacity; false when it cannot be had.
    bool allocateParticles(std::uint32_t count);
    void numberParticlesForBatch();
    // The definition's texture: the named file beside the definition, else the inline image.
    bool loadDefinitionTexture(GxDictionary* dictionary, const char* directory);

    std::string plistFile_;
    float elapsed_ = 0.0f;
    GxPoint gravity_;
    float speed_ = 0.0f;
    float speedVar_ = 0.0f;
    float tangentialAccel_ = 0.0f;
    float tangentialAccelVar_ = 0.0f;
    float radialAccel_ = 0.0f;
    float radialAccelVar_ = 0.0f;
    bool rotationIsDir_ = false;
    float startRadius_ = 0.0f;
    float startRadiusVar_ = 0.0f;
    float endRadius_ = 0.0f;
    float endRadiusVar_ = 0.0f;
    float rotatePerSecond_ = 0.0f;
    float rotatePerSecondVar_ = 0.0f;
    std::vector<gxParticle> particles_;
    float emitCounter_ = 0.0f;
    // While updating: the particle in hand; afterwards the number of quads written.
    std::uint32_t particleIdx_ = 0;
    GxParticleBatchNode* batchNode_ = nullptr;  // not retained
    std::uint32_t atlasIndex_ = 0;
    bool transformSystemDirty_ = false;
    std::uint32_t allocatedParticles_ = 0;
    bool isActive_ = true;
    std::uint32_t particleCount_ = 0;
    float duration_ = 0.0f;
    GxPoint sourcePosition_;
    GxPoint posVar_;
    float life_ = 0.0f;
    float lifeVar_ = 0.0f;
    float angle_ = 0.0f;
    float angleVar_ = 0.0f;
    float startSize_ = 0.0f;
    float startSizeVar_ = 0.0f;
    float endSize_ = 0.0f;
    float endSizeVar_ = 0.0f;
    gxColor4F startColor_ = {0, 0, 0, 0};
    gxColor4F startColorVar_ = {0, 0, 0, 0};
    gxColor4F endColor_ = {0, 0, 0, 0};
    gxColor4F endColorVar_ = {0, 0, 0, 0};
    float startSpin_ = 0.0f;
    float startSpinVar_ = 0.0f;
    float endSpin_ = 0.0f;
    float endSpinVar_ = 0.0f;
    float emissionRate_ = 0.0f;
    std::uint32_t totalParticles_ = 0;
    GxTexture2D* texture_ = nullptr;  // retained
    gxBlendFunc blendFunc_;
    bool opacityModifyRGB_ = false;
    int positionType_ = kGxPositionTypeFree;
    bool autoRemoveOnFinish_ = false;
    int emitterMode_ = kGxParticleModeGravity;
};

}  // namespace gx
