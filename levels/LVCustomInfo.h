#pragma once

#include "levels/LVAbstractClass.h"

#include <string>

// The custom info classes of level objects. Fields are named after their "ClassRepresentation" keys
// and are read in the order they are declared.

// The hero's starting life.
class LVCharacterInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    float life = 0.0f;
};

// The hero's movement tuning while in a state zone.
class LVCharacterStateInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool jetPacked = false;
    float restitution = 0.0f;
    std::string sound;
    float jumpDelayTime = 0.0f;
    float walkInclinaisonMax = 0.0f;
    float walkNormalRotationRatio = 0.0f;
    float jumpImpulseMagnitude = 0.0f;
    float linearDamping = 0.0f;
    float velocityMax = 0.0f;
    float density = 0.0f;
    float walkImpulseMagnitude = 0.0f;
    float gravityScale = 0.0f;
    float friction = 0.0f;
};

// An enemy's damage and its particles.
class LVEnemyInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string particuleName;
    std::string particuleType;
    float hitDamage = 0.0f;
    std::string file;
    float particuleZOrder = 0.0f;
    std::string sound;
};

// The sides through which a one-way platform lets bodies pass.
class LVPassthruInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool right = false;
    bool top = false;
    bool left = false;
    bool bottom = false;
};

// A particle sprite's definition.
class LVParticleInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string name;
    float zOrder = 0.0f;
    std::string type;
    std::string sound;
};

// A notice's text.
class LVNoticeInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    float fontSize = 0.0f;
    std::string message;
    std::string fontName;
};

// The object a path moves.
class LVPathInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string targetName;
};

// A rotating object.
class LVRotationInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    float angularVelocity = 0.0f;
    std::string targetName;
};

// A sound zone.
class LVSoundInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool stopWhenLeaving = false;
    bool firstTimeOnly = false;
    bool loop = false;
    std::string file;
    bool background = false;
};

// An animation zone.
class LVAnimateInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool stopWhenLeaving = false;
    std::string targetName;
    bool firstTimeOnly = false;
    std::string file;
    std::string name;
};

// A checkpoint; its id is a float as the editor stores it.
class LVCheckpointInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    float id = 0.0f;
    bool flip = false;
};

// A camera zone.
class LVCameraInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool lockY = false;
    float speed = 0.0f;
    float centerY = 0.0f;
    float centerX = 0.0f;
    float speedCenterY = 0.0f;
    float speedScale = 0.0f;
    bool lockX = false;
    float scale = 0.0f;
    float speedCenterX = 0.0f;
};

// A collectable item.
class LVItemInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool once = false;
};

// A piston's sounds and animation.
class LVPistonInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    bool exitReset = false;
    std::string enterSound;
    std::string animationName;
    std::string exitSound;
    std::string animationTarget;
    bool enterOnceOnly = false;
};

// A push zone's run animation.
class LVPushInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string name;
};

// A positional sound loop.
class LVSoundEmitterInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string motor;
    std::string name;
};

// Names of the GL blend factors a sprite draws with.
class LVBlendInfo : public LVAbstractClass {
public:
    const char* className() const override;
    void setPropertiesFromDictionary(gx::GxDictionary* properties) override;

    std::string src;
    std::string dst;
};
