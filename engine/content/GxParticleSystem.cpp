/*
 * Simulates a pool of particle records whose ranges come from a definition dictionary or from the
 * setters. Each update emits new particles at emissionRate_ into the packed front of particles_,
 * ages and moves every live particle by the gravity or radius model, and passes each one to
 * updateQuadWithParticle. A dying particle's slot is filled by the last live record, so live
 * particles always occupy indices 0 to particleCount_ − 1. With a batch node, the system's quads
 * are the atlas quads from atlasIndex_ plus each record's atlasIndex, and dead quads are collapsed
 * there; without one, the system keeps its own texture and calls postStep after every update. An
 * init method must run before updates, because it sizes particles_.
 */
#include "engine/content/GxParticleSystem.h"

#include "engine/content/GxParticleBatchNode.h"
#include "engine/content/GxParticleRandom.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxBase64.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxImage.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/core/ZipUtils.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace gx {

// The record is plain 32-bit data in a fixed order; renderers and tools may rely on it.
static_assert(sizeof(gxParticle) == 26 * 4, "particle record size");
// The offsets are byte counts of 4-byte fields: startPos at 8 means two floats come before it.
static_assert(offsetof(gxParticle, startPos) == 8 && offsetof(gxParticle, color) == 16 &&
                  offsetof(gxParticle, deltaColor) == 32 && offsetof(gxParticle, size) == 48 &&
                  offsetof(gxParticle, timeToLive) == 64 && offsetof(gxParticle, atlasIndex) == 68 &&
                  offsetof(gxParticle, dir) == 72 && offsetof(gxParticle, angle) == 88 &&
                  offsetof(gxParticle, deltaRadius) == 100,
              "particle record field order");

namespace {

// π / 180 and its inverse, since definitions give angles in degrees.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// Premultiplied blend takes a source colour already multiplied by alpha; straight alpha multiplies
// it here; additive adds the source onto what is drawn.
constexpr gxBlendFunc kPremultipliedBlend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr gxBlendFunc kStraightAlphaBlend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr gxBlendFunc kAdditiveBlend = {GL_SRC_ALPHA, GL_ONE};
// Runs after the ordinary per-frame updates of the same frame.
constexpr std::int32_t kUpdatePriority = 1;

bool sameBlend(const gxBlendFunc& first, const gxBlendFunc& second)
{
    // Two blends are equal only when both factors match.
    return first.src == second.src && first.dst == second.dst;
}

// value ± variance with a fresh random factor.
float vary(float value, float variance)
{
    // Spreads a value by the variance: value 10 with variance 2 gives a number in [8, 12).
    return value + variance * GxParticleRandom::nextFactor();
}

float clampedChannel(float value, float variance)
{
    // A colour channel kept in [0, 1]: 0.9 ± 0.3 may draw 1.1, which is stored as 1.
    return clampf(vary(value, variance), 0.0f, 1.0f);
}

// Definition values are read through their text forms; a missing key reads as 0, false or "".
class DefinitionReader {
public:
    explicit DefinitionReader(GxDictionary* dictionary) : dictionary_(dictionary) {}

    // Each getter reads the dictionary entry and converts it from its text form.
    float real(const char* key) const { return dictionary_->valueForKey(key)->floatValue(); }
    int integer(const char* key) const { return dictionary_->valueForKey(key)->intValue(); }
    bool truth(const char* key) const { return dictionary_->valueForKey(key)->boolValue(); }
    const std::string& text(const char* key) const { return dictionary_->valueForKey(key)->getString(); }
    gxColor4F colour(const char* prefix) const
    {
        // A colour takes four keys from the prefix: "startColor" reads "startColorRed",
        // "startColorGreen", "startColorBlue" and "startColorAlpha".
        const std::string base(prefix);
        return {real((base + "Red").c_str()), real((base + "Green").c_str()), real((base + "Blue").c_str()),
                real((base + "Alpha").c_str())};
    }

private:
    GxDictionary* dictionary_;
};

// A texture name from a definition, placed in the definition's directory: only the file part counts
// unless the name already lies in that directory.
std::string textureNameInDirectory(const std::string& name, const char* directory)
{
    // Without a directory, the name is used as given.
    if (directory == nullptr) {
        return name;
    }
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        // A bare name goes into the directory: "spark.png" in "fx/" becomes "fx/spark.png".
        return directory + name;
    }
    // A name already in the directory is kept, so "fx/spark.png" in "fx/" stays the same.
    if (name.compare(0, slash + 1, directory) == 0) {
        return name;
    }
    // Any other path keeps only its file part: "art/spark.png" in "fx/" becomes "fx/spark.png",
    // and with the empty directory that initWithFile passes it becomes "spark.png".
    return directory + name.substr(slash + 1);
}

}  // namespace

// Premultiplied blend is the default until a texture or a definition changes it.
GxParticleSystem::GxParticleSystem() : blendFunc_(kPremultipliedBlend) {}

GxParticleSystem::~GxParticleSystem()
{
    gxReleaseIfHeld(texture_);
}

bool GxParticleSystem::init()
{
    // A system with the default number of records, for setup through the setters.
    return initWithTotalParticles(kDefaultTotalParticles);
}

bool GxParticleSystem::allocateParticles(std::uint32_t count)
{
    try {
        // Every record starts zeroed; if the allocation fails, the vector is left empty and the
        // caller gets false.
        particles_.assign(count, gxParticle{});
    } catch (const std::bad_alloc&) {
        particles_ = {};
        return false;
    }
    return true;
}

void GxParticleSystem::numberParticlesForBatch()
{
    // Record n owns atlas quad atlasIndex_ + n; the bound on particles_.size() keeps a raised
    // totalParticles_ from reaching past the records.
    for (std::uint32_t index = 0; index < totalParticles_ && index < particles_.size(); ++index) {
        particles_[index].atlasIndex = index;
    }
}

bool GxParticleSystem::initWithTotalParticles(std::uint32_t numberOfParticles)
{
    // The count and the records are set first; the emitter fields below are reset to defaults, so
    // an init over a used system starts it afresh.
    totalParticles_ = numberOfParticles;
    if (!allocateParticles(numberOfParticles)) {
        return false;
    }
    allocatedParticles_ = numberOfParticles;
    if (batchNode_ != nullptr) {
        numberParticlesForBatch();
    }
    isActive_ = true;
    blendFunc_ = kPremultipliedBlend;
    positionType_ = kGxPositionTypeFree;
    emitterMode_ = kGxParticleModeGravity;
    autoRemoveOnFinish_ = false;
    transformSystemDirty_ = false;
    // Updates are scheduled here, so a system starts running as soon as it is initialised.
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

bool GxParticleSystem::initWithFile(const char* plistFile)
{
    if (plistFile == nullptr) {
        return false;
    }
    // The full path opens the file; plistFile_ also later keys an inline texture that has no file
    // name.
    plistFile_ = GxFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    GxDictionary* dictionary = GxDictionary::createWithContentsOfFileThreadSafe(plistFile_.c_str());
    if (dictionary == nullptr) {
        GxLog("GxParticleSystem: cannot read %s", plistFile);
        return false;
    }
    const std::string name(plistFile);
    const std::size_t slash = name.rfind('/');
    // The directory comes from the name as given: "fx/fire.plist" gives "fx/", and a name with no
    // slash gives the empty directory.
    const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const bool loaded = initWithDictionary(dictionary, directory.c_str());
    // The dictionary is released once it has been read; the system keeps no reference to it.
    dictionary->release();
    return loaded;
}

bool GxParticleSystem::initWithDictionary(GxDictionary* dictionary, const char* directory)
{
    if (dictionary == nullptr) {
        return false;
    }
    const DefinitionReader read(dictionary);
    // maxParticles fixes the pool size; a missing key reads as 0 and gives a system that emits
    // nothing.
    if (!initWithTotalParticles(static_cast<std::uint32_t>(read.integer("maxParticles")))) {
        return false;
    }
    angle_ = read.real("angle");
    angleVar_ = read.real("angleVariance");
    duration_ = read.real("duration");
    blendFunc_.src = static_cast<std::uint32_t>(read.integer("blendFuncSource"));
    blendFunc_.dst = static_cast<std::uint32_t>(read.integer("blendFuncDestination"));
    startColor_ = read.colour("startColor");
    startColorVar_ = read.colour("startColorVariance");
    endColor_ = read.colour("finishColor");
    endColorVar_ = read.colour("finishColorVariance");
    startSize_ = read.real("startParticleSize");
    startSizeVar_ = read.real("startParticleSizeVariance");
    endSize_ = read.real("finishParticleSize");
    endSizeVar_ = read.real("finishParticleSizeVariance");
    const float x = read.real("sourcePositionx");
    const float y = read.real("sourcePositiony");
    // The definition's source position becomes the node's position, while sourcePosition_ keeps
    // its value.
    GxNode::setPosition(GxPoint(x, y));
    posVar_ = GxPoint(read.real("sourcePositionVariancex"), read.real("sourcePositionVariancey"));
    startSpin_ = read.real("rotationStart");
    startSpinVar_ = read.real("rotationStartVariance");
    endSpin_ = read.real("rotationEnd");
    endSpinVar_ = read.real("rotationEndVariance");

    // Only the gravity and radius modes are known; any other emitter type fails the whole load.
    emitterMode_ = read.integer("emitterType");
    if (emitterMode_ == kGxParticleModeGravity) {
        const float gravityX = read.real("gravityx");
        gravity_ = GxPoint(gravityX, read.real("gravityy"));
        speed_ = read.real("speed");
        speedVar_ = read.real("speedVariance");
        radialAccel_ = read.real("radialAcceleration");
        radialAccelVar_ = read.real("radialAccelVariance");
        tangentialAccel_ = read.real("tangentialAcceleration");
        tangentialAccelVar_ = read.real("tangentialAccelVariance");
        rotationIsDir_ = read.truth("rotationIsDir");
    } else if (emitterMode_ == kGxParticleModeRadius) {
        // In radius mode, particles start at maxRadius and move toward minRadius; the end radius
        // has no variance.
        startRadius_ = read.real("maxRadius");
        startRadiusVar_ = read.real("maxRadiusVariance");
        endRadius_ = read.real("minRadius");
        endRadiusVar_ = 0.0f;
        rotatePerSecond_ = read.real("rotatePerSecond");
        rotatePerSecondVar_ = read.real("rotatePerSecondVariance");
    } else {
        GxLog("GxParticleSystem: unknown emitter type %d", emitterMode_);
        return false;
    }

    life_ = read.real("particleLifespan");
    lifeVar_ = read.real("particleLifespanVariance");
    // The rate refills the pool once per lifespan: 100 particles that live 2 seconds give 50 per
    // second.
    emissionRate_ = static_cast<float>(totalParticles_) / life_;

    // A batched system draws with its batch node's texture.
    if (batchNode_ != nullptr) {
        return true;
    }
    return loadDefinitionTexture(dictionary, directory);
}

bool GxParticleSystem::loadDefinitionTexture(GxDictionary* dictionary, const char* directory)
{
    const DefinitionReader read(dictionary);
    // Cleared here and set again by setTexture's blend check once a texture loads.
    opacityModifyRGB_ = false;
    const std::string& givenName = read.text("textureFileName");
    const std::string name = textureNameInDirectory(givenName, directory);
    GxTextureCache* cache = GxTextureCache::sharedTextureCache();
    if (!name.empty()) {
        GxFileUtils* fileUtils = GxFileUtils::sharedFileUtils();
        // A missing file is not an error here: the inline image stands in for it.
        const bool notify = fileUtils->isPopupNotify();
        fileUtils->setPopupNotify(false);
        GxTexture2D* texture = cache->addImage(name.c_str());
        fileUtils->setPopupNotify(notify);
        // A texture loaded from a file wins; the inline image is not read.
        if (texture != nullptr) {
            setTexture(texture);
            return true;
        }
    }

    const std::string& inlineImage = read.text("textureImageData");
    // Neither a file nor inline data is not an error: the system loads with no texture.
    if (inlineImage.empty()) {
        return true;
    }
    unsigned char* compressed = nullptr;
    // The inline data is base64 text over deflated image bytes, and each stage frees its input
    // buffer before the next begins.
    const int compressedLength = base64Decode(reinterpret_cast<const unsigned char*>(inlineImage.data()),
                                              static_cast<unsigned int>(inlineImage.size()), &compressed);
    if (compressedLength <= 0) {
        delete[] compressed;
        GxLog("GxParticleSystem: inline image is not base64");
        return false;
    }
    unsigned char* imageBytes = nullptr;
    const int imageLength =
        ZipUtils::gxInflateMemory(compressed, static_cast<unsigned int>(compressedLength), &imageBytes);
    delete[] compressed;
    if (imageLength <= 0) {
        delete[] imageBytes;
        GxLog("GxParticleSystem: inline image does not inflate");
        return false;
    }
    auto* image = new GxImage();
    const bool decoded = image->initWithImageData(imageBytes, imageLength, GxImageFormat::Other, 0, 0, 8);
    delete[] imageBytes;
    if (!decoded) {
        image->release();
        GxLog("GxParticleSystem: inline image does not decode");
        return false;
    }
    // Without a file name the directory alone would be the key, and every inline image of that
    // directory would get the first one's texture: the definition file keys its own image instead,
    // and a definition from no file keeps its texture to itself.
    const char* key = nullptr;
    if (!givenName.empty()) {
        key = name.c_str();
    } else if (!plistFile_.empty()) {
        key = plistFile_.c_str();
    }
    // With a key, later definitions that name the same key get this texture from the cache.
    GxTexture2D* texture = cache->addUIImage(image, key);
    image->release();
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    // An unkeyed texture is released once after setTexture has retained it; keyed textures are
    // left as the cache returned them.
    if (key == nullptr) {
        texture->release();
    }
    return true;
}

bool GxParticleSystem::addParticle()
{
    // The count may have been raised past the records held (the base setter only stores it).
    if (particleCount_ >= totalParticles_ || particleCount_ >= particles_.size()) {
        return false;
    }
    // The next free record is the one just past the live ones.
    initParticle(&particles_[particleCount_]);
    ++particleCount_;
    return true;
}

void GxParticleSystem::initParticle(gxParticle* particle)
{
    // A lifespan that varies below zero is held at zero.
    particle->timeToLive = std::max(0.0f, vary(life_, lifeVar_));
    const float x = vary(sourcePosition_.x, posVar_.x);
    particle->pos = GxPoint(x, vary(sourcePosition_.y, posVar_.y));

    gxColor4F start;
    start.r = clampedChannel(startColor_.r, startColorVar_.r);
    start.g = clampedChannel(startColor_.g, startColorVar_.g);
    start.b = clampedChannel(startColor_.b, startColorVar_.b);
    start.a = clampedChannel(startColor_.a, startColorVar_.a);
    gxColor4F end;
    end.r = clampedChannel(endColor_.r, endColorVar_.r);
    end.g = clampedChannel(endColor_.g, endColorVar_.g);
    end.b = clampedChannel(endColor_.b, endColorVar_.b);
    end.a = clampedChannel(endColor_.a, endColorVar_.a);
    const float life = particle->timeToLive;
    particle->color = start;
    // Deltas are per second, so each channel reaches its end colour at death: alpha from 1 to 0
    // over 2 seconds gives −0.5 per second.
    particle->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                            (end.a - start.a) / life};

    const float startSize = std::max(0.0f, vary(startSize_, startSizeVar_));
    particle->size = startSize;
    // The sentinel keeps the particle at its start size for its whole life.
    if (endSize_ == kGxParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, vary(endSize_, endSizeVar_));
        particle->deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = vary(startSpin_, startSpinVar_);
    const float endSpin = vary(endSpin_, endSpinVar_);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / life;

    // startPos records where the emitter stood at birth, in world space for free particles and in
    // parent space for relative ones; for other position types the record keeps its old value.
    if (positionType_ == kGxPositionTypeFree) {
        particle->startPos = convertToWorldSpace(GxPointZero);
    } else if (positionType_ == kGxPositionTypeRelative) {
        particle->startPos = position_;
    }

    const float direction = vary(angle_, angleVar_) * kDegreesToRadians;
    if (emitterMode_ == kGxParticleModeGravity) {
        const float speed = vary(speed_, speedVar_);
        // Velocity from the angle in radians: 90° at speed 100 gives (0, 100).
        particle->dir = GxPoint(std::cos(direction), std::sin(direction)) * speed;
        particle->radialAccel = vary(radialAccel_, radialAccelVar_);
        particle->tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
        if (rotationIsDir_) {
            // Turns the sprite to face its motion: velocity (0, 100) gives rotation −90°.
            particle->rotation = std::atan2(particle->dir.y, particle->dir.x) * -kRadiansToDegrees;
        }
    } else {
        const float startRadius = vary(startRadius_, startRadiusVar_);
        const float endRadius = vary(endRadius_, endRadiusVar_);
        particle->radius = startRadius;
        // The sentinel keeps the radius fixed; otherwise the radius moves evenly to the end radius
        // over the particle's life.
        particle->deltaRadius =
            endRadius_ == kGxParticleStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / life;
        particle->angle = direction;
        // Definitions give the spin in degrees per second; it is stored in radians per second.
        particle->angularSpeed = vary(rotatePerSecond_, rotatePerSecondVar_) * kDegreesToRadians;
    }
}

void GxParticleSystem::resetSystem()
{
    isActive_ = true;
    elapsed_ = 0.0f;
    // Each live particle is given no life left, so the next update removes them all; the count
    // itself is not reset here.
    for (particleIdx_ = 0; particleIdx_ < particleCount_; ++particleIdx_) {
        particles_[particleIdx_].timeToLive = 0.0f;
    }
}

void GxParticleSystem::update(float delta)
{
    if (isActive_ && emissionRate_ != 0.0f) {
        // Seconds per particle: at 50 per second a particle is due every 0.02 s.
        const float rate = 1.0f / emissionRate_;
        // A full system owes nothing: it must not release a burst once particles die.
        if (particleCount_ < totalParticles_) {
            emitCounter_ += delta;
            // A delta of 0.05 s at 0.02 s per particle emits two particles (0.05 and 0.03 both
            // exceed 0.02) and leaves 0.01 s owed for the next frame.
            while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
                if (!addParticle()) {
                    break;
                }
                emitCounter_ -= rate;
            }
        }
        elapsed_ += delta;
        // Past a finite duration, emission stops for good, with elapsed_ held at the duration;
        // live particles still run out their lives.
        if (duration_ != kGxParticleDurationInfinity && duration_ < elapsed_) {
            isActive_ = false;
            elapsed_ = duration_;
            emitCounter_ = 0.0f;
        }
    }

    particleIdx_ = 0;
    GxPoint currentPosition;
    if (positionType_ == kGxPositionTypeFree) {
        currentPosition = convertToWorldSpace(GxPointZero);
    } else if (positionType_ == kGxPositionTypeRelative) {
        currentPosition = position_;
    }

    // A hidden system neither ages nor moves its particles, and they resume where they were once
    // it is shown.
    if (visible_) {
        while (particleIdx_ < particleCount_) {
            gxParticle* particle = &particles_[particleIdx_];
            particle->timeToLive -= delta;
            if (particle->timeToLive > 0.0f) {
                if (emitterMode_ == kGxParticleModeGravity) {
                    GxPoint radial;
                    // Radial acceleration points away from the emitter origin; a particle at the
                    // origin exactly gets none.
                    if (particle->pos.x != 0.0f || particle->pos.y != 0.0f) {
                        radial = gxpNormalize(particle->pos);
                    }
                    // The tangential direction is the radial one turned a quarter circle
                    // anticlockwise.
                    GxPoint tangential(-radial.y, radial.x);
                    tangential = tangential * particle->tangentialAccel;
                    radial = radial * particle->radialAccel;
                    particle->dir = particle->dir + (radial + tangential + gravity_) * delta;
                    particle->pos = particle->pos + particle->dir * delta;
                } else {
                    particle->angle += particle->angularSpeed * delta;
                    particle->radius += particle->deltaRadius * delta;
                    // The particle sits on a circle about the origin, on the side opposite its
                    // angle.
                    particle->pos = GxPoint(-std::cos(particle->angle) * particle->radius,
                                            -std::sin(particle->angle) * particle->radius);
                }
                particle->color.r += particle->deltaColor.r * delta;
                particle->color.g += particle->deltaColor.g * delta;
                particle->color.b += particle->deltaColor.b * delta;
                particle->color.a += particle->deltaColor.a * delta;
                // Size never shrinks below zero.
                particle->size = std::max(0.0f, particle->size + particle->deltaSize * delta);
                particle->rotation += particle->deltaRotation * delta;

                GxPoint newPosition = particle->pos;
                if (positionType_ == kGxPositionTypeFree || positionType_ == kGxPositionTypeRelative) {
                    // Subtracting how far the emitter has moved since birth leaves a particle
                    // where it was emitted: born with the emitter at (100, 0), at pos (10, 0), it
                    // draws at (−40, 0) once the emitter stands at (150, 0), which is still 110 in
                    // the world.
                    newPosition = particle->pos - (currentPosition - particle->startPos);
                }
                if (batchNode_ != nullptr) {
                    // Batched quads are offset by the system's own position.
                    newPosition = newPosition + position_;
                }
                updateQuadWithParticle(particle, newPosition);
                ++particleIdx_;
            } else {
                const std::uint32_t deadAtlasIndex = particle->atlasIndex;
                // particleIdx_ is not advanced here, so the record moved into this slot is
                // processed on this same pass.
                const std::uint32_t last = particleCount_ - 1;
                // Live particles stay packed at the front: the last one takes the dead one's place.
                if (particleIdx_ != last) {
                    particles_[particleIdx_] = particles_[last];
                }
                if (batchNode_ != nullptr) {
                    // The dead particle's quad is collapsed, and its atlas index passes to the
                    // slot that was last, so the moved live particle keeps its own quad.
                    batchNode_->disableParticle(atlasIndex_ + deadAtlasIndex);
                    particles_[last].atlasIndex = deadAtlasIndex;
                }
                --particleCount_;
                if (particleCount_ == 0 && autoRemoveOnFinish_) {
                    // Held until the end: removal may drop the last reference to this system.
                    retain();
                    unscheduleUpdate();
                    if (parent_ != nullptr) {
                        parent_->removeChild(this, true);
                    }
                    release();
                    return;
                }
            }
        }
        // Cleared only after a visible pass, so a transform change made while hidden stays marked.
        transformSystemDirty_ = false;
    }

    if (batchNode_ == nullptr) {
        // Only a system with its own texture finishes each update with postStep.
        postStep();
    }
}

void GxParticleSystem::updateWithNoTime()
{
    // A zero step recomputes positions and quads without ageing particles or emitting new ones.
    update(0.0f);
}

// Does nothing in this class; the quad for each live particle is passed here every visible update.
void GxParticleSystem::updateQuadWithParticle(gxParticle*, const GxPoint&) {}

void GxParticleSystem::postStep() {}

void GxParticleSystem::updateBlendFunc()
{
    if (texture_ == nullptr) {
        return;
    }
    opacityModifyRGB_ = false;
    // The default premultiplied blend is kept for premultiplied textures, with colour scaled by
    // opacity; for straight-alpha textures it becomes the straight-alpha blend. Any other blend is
    // left as set.
    if (sameBlend(blendFunc_, kPremultipliedBlend)) {
        if (texture_->hasPremultipliedAlpha()) {
            opacityModifyRGB_ = true;
        } else {
            blendFunc_ = kStraightAlphaBlend;
        }
    }
}

bool GxParticleSystem::isBlendAdditive()
{
    return sameBlend(blendFunc_, kAdditiveBlend);
}

void GxParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        blendFunc_ = kAdditiveBlend;
    } else if (texture_ != nullptr && !texture_->hasPremultipliedAlpha()) {
        blendFunc_ = kStraightAlphaBlend;
    } else {
        blendFunc_ = kPremultipliedBlend;
    }
}

GxTexture2D* GxParticleSystem::getTexture()
{
    return texture_;
}

void GxParticleSystem::setTexture(GxTexture2D* texture)
{
    if (texture_ == texture) {
        return;
    }
    // The new texture is retained and the old one released, then the blend is checked against it.
    gxReplaceRetained(texture_, texture);
    updateBlendFunc();
}

gxBlendFunc GxParticleSystem::getBlendFunc()
{
    return blendFunc_;
}

void GxParticleSystem::setBlendFunc(gxBlendFunc blendFunc)
{
    // A changed blend goes through the same texture check, so setting the premultiplied blend on a
    // straight-alpha texture stores the straight-alpha blend instead.
    if (!sameBlend(blendFunc_, blendFunc)) {
        blendFunc_ = blendFunc;
        updateBlendFunc();
    }
}

GxParticleBatchNode* GxParticleSystem::getBatchNode()
{
    return batchNode_;
}

void GxParticleSystem::setBatchNode(GxParticleBatchNode* batchNode)
{
    if (batchNode_ == batchNode) {
        return;
    }
    batchNode_ = batchNode;
    // Attaching renumbers the records' atlas indices from 0; detaching leaves them as they were.
    if (batchNode != nullptr) {
        numberParticlesForBatch();
    }
}

void GxParticleSystem::setScaleX(float scaleX)
{
    // Each transform setter marks the system dirty until the next visible update clears the mark.
    transformSystemDirty_ = true;
    GxNode::setScaleX(scaleX);
}

void GxParticleSystem::setScaleY(float scaleY)
{
    transformSystemDirty_ = true;
    GxNode::setScaleY(scaleY);
}

void GxParticleSystem::setScale(float scale)
{
    transformSystemDirty_ = true;
    GxNode::setScale(scale);
}

void GxParticleSystem::setRotation(float rotation)
{
    transformSystemDirty_ = true;
    GxNode::setRotation(rotation);
}

// The first atlas quad owned by this system; each record's atlasIndex counts from it.
std::uint32_t GxParticleSystem::getAtlasIndex() { return atlasIndex_; }
void GxParticleSystem::setAtlasIndex(std::uint32_t atlasIndex) { atlasIndex_ = atlasIndex; }
std::uint32_t GxParticleSystem::getParticleCount() { return particleCount_; }
float GxParticleSystem::getDuration() { return duration_; }
void GxParticleSystem::setDuration(float duration) { duration_ = duration; }
const GxPoint& GxParticleSystem::getSourcePosition() { return sourcePosition_; }
void GxParticleSystem::setSourcePosition(const GxPoint& sourcePosition) { sourcePosition_ = sourcePosition; }
const GxPoint& GxParticleSystem::getPosVar() { return posVar_; }
void GxParticleSystem::setPosVar(const GxPoint& posVar) { posVar_ = posVar; }
float GxParticleSystem::getLife() { return life_; }
void GxParticleSystem::setLife(float life) { life_ = life; }
float GxParticleSystem::getLifeVar() { return lifeVar_; }
void GxParticleSystem::setLifeVar(float lifeVar) { lifeVar_ = lifeVar; }
float GxParticleSystem::getAngle() { return angle_; }
void GxParticleSystem::setAngle(float angle) { angle_ = angle; }
float GxParticleSystem::getAngleVar() { return angleVar_; }
void GxParticleSystem::setAngleVar(float angleVar) { angleVar_ = angleVar; }
const GxPoint& GxParticleSystem::getGravity() { return gravity_; }
void GxParticleSystem::setGravity(const GxPoint& gravity) { gravity_ = gravity; }
float GxParticleSystem::getSpeed() { return speed_; }
void GxParticleSystem::setSpeed(float speed) { speed_ = speed; }
float GxParticleSystem::getSpeedVar() { return speedVar_; }
void GxParticleSystem::setSpeedVar(float speedVar) { speedVar_ = speedVar; }
float GxParticleSystem::getTangentialAccel() { return tangentialAccel_; }
void GxParticleSystem::setTangentialAccel(float tangentialAccel) { tangentialAccel_ = tangentialAccel; }
float GxParticleSystem::getTangentialAccelVar() { return tangentialAccelVar_; }
void GxParticleSystem::setTangentialAccelVar(float tangentialAccelVar) { tangentialAccelVar_ = tangentialAccelVar; }
float GxParticleSystem::getRadialAccel() { return radialAccel_; }
void GxParticleSystem::setRadialAccel(float radialAccel) { radialAccel_ = radialAccel; }
float GxParticleSystem::getRadialAccelVar() { return radialAccelVar_; }
void GxParticleSystem::setRadialAccelVar(float radialAccelVar) { radialAccelVar_ = radialAccelVar; }
bool GxParticleSystem::getRotationIsDir() { return rotationIsDir_; }
void GxParticleSystem::setRotationIsDir(bool rotationIsDir) { rotationIsDir_ = rotationIsDir; }
float GxParticleSystem::getStartRadius() { return startRadius_; }
void GxParticleSystem::setStartRadius(float startRadius) { startRadius_ = startRadius; }
float GxParticleSystem::getStartRadiusVar() { return startRadiusVar_; }
void GxParticleSystem::setStartRadiusVar(float startRadiusVar) { startRadiusVar_ = startRadiusVar; }
float GxParticleSystem::getEndRadius() { return endRadius_; }
void GxParticleSystem::setEndRadius(float endRadius) { endRadius_ = endRadius; }
float GxParticleSystem::getEndRadiusVar() { return endRadiusVar_; }
void GxParticleSystem::setEndRadiusVar(float endRadiusVar) { endRadiusVar_ = endRadiusVar; }
float GxParticleSystem::getRotatePerSecond() { return rotatePerSecond_; }
void GxParticleSystem::setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
float GxParticleSystem::getRotatePerSecondVar() { return rotatePerSecondVar_; }
void GxParticleSystem::setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
bool GxParticleSystem::isActive() { return isActive_; }
float GxParticleSystem::getStartSize() { return startSize_; }
void GxParticleSystem::setStartSize(float startSize) { startSize_ = startSize; }
float GxParticleSystem::getStartSizeVar() { return startSizeVar_; }
void GxParticleSystem::setStartSizeVar(float startSizeVar) { startSizeVar_ = startSizeVar; }
float GxParticleSystem::getEndSize() { return endSize_; }
void GxParticleSystem::setEndSize(float endSize) { endSize_ = endSize; }
float GxParticleSystem::getEndSizeVar() { return endSizeVar_; }
void GxParticleSystem::setEndSizeVar(float endSizeVar) { endSizeVar_ = endSizeVar; }
const gxColor4F& GxParticleSystem::getStartColor() { return startColor_; }
void GxParticleSystem::setStartColor(const gxColor4F& color) { startColor_ = color; }
const gxColor4F& GxParticleSystem::getStartColorVar() { return startColorVar_; }
void GxParticleSystem::setStartColorVar(const gxColor4F& color) { startColorVar_ = color; }
const gxColor4F& GxParticleSystem::getEndColor() { return endColor_; }
void GxParticleSystem::setEndColor(const gxColor4F& color) { endColor_ = color; }
const gxColor4F& GxParticleSystem::getEndColorVar() { return endColorVar_; }
void GxParticleSystem::setEndColorVar(const gxColor4F& color) { endColorVar_ = color; }
float GxParticleSystem::getStartSpin() { return startSpin_; }
void GxParticleSystem::setStartSpin(float spin) { startSpin_ = spin; }
float GxParticleSystem::getStartSpinVar() { return startSpinVar_; }
void GxParticleSystem::setStartSpinVar(float spin) { startSpinVar_ = spin; }
float GxParticleSystem::getEndSpin() { return endSpin_; }
void GxParticleSystem::setEndSpin(float spin) { endSpin_ = spin; }
float GxParticleSystem::getEndSpinVar() { return endSpinVar_; }
void GxParticleSystem::setEndSpinVar(float spin) { endSpinVar_ = spin; }
float GxParticleSystem::getEmissionRate() { return emissionRate_; }
void GxParticleSystem::setEmissionRate(float rate) { emissionRate_ = rate; }
std::uint32_t GxParticleSystem::getTotalParticles() { return totalParticles_; }
// Stores the count only: particles_ keeps its size, so addParticle never goes past the records
// held.
void GxParticleSystem::setTotalParticles(std::uint32_t totalParticles) { totalParticles_ = totalParticles; }
bool GxParticleSystem::getOpacityModifyRGB() { return opacityModifyRGB_; }
void GxParticleSystem::setOpacityModifyRGB(bool opacityModifyRGB) { opacityModifyRGB_ = opacityModifyRGB; }
int GxParticleSystem::getPositionType() { return positionType_; }
// Takes the free, relative or other types that update and initParticle test; any other value
// leaves particles unmoved by the emitter's motion.
void GxParticleSystem::setPositionType(int positionType) { positionType_ = positionType; }
bool GxParticleSystem::isAutoRemoveOnFinish() { return autoRemoveOnFinish_; }
void GxParticleSystem::setAutoRemoveOnFinish(bool autoRemoveOnFinish) { autoRemoveOnFinish_ = autoRemoveOnFinish; }
int GxParticleSystem::getEmitterMode() { return emitterMode_; }
// Only the gravity and radius modes are handled: update moves every other mode's particles by the
// radius rules.
void GxParticleSystem::setEmitterMode(int emitterMode) { emitterMode_ = emitterMode; }

}  // namespace gx
