#pragma once

#include "engine/scene/GxActionEase.h"
#include "engine/scene/GxActionInstant.h"
#include "engine/scene/GxActionInterval.h"

#include <string>

namespace gx {
class GxSpriteFrame;
}

namespace gx::extension {

// Switches the target sprite to a frame; a null frame changes nothing.
class GuiSetSpriteFrame : public GxActionInstant {
public:
    ~GuiSetSpriteFrame() override;
    static GuiSetSpriteFrame* create(GxSpriteFrame* spriteFrame);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;

private:
    GxSpriteFrame* spriteFrame_ = nullptr;
};

// Plays a sound effect once through the engine's sound engine. Pitch, pan and gain are kept as the
// document wrote them but the engine's effect call takes the file only.
class GuiSoundEffect : public GxActionInstant {
public:
    static GuiSoundEffect* create(const std::string& soundFile, float pitch, float pan, float gain);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;

    const std::string& getSoundFile() const { return soundFile_; }

private:
    std::string soundFile_;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    float gain_ = 1.0f;
};

// Turns one rotation of the target to an angle the direct way, with no wrap to the shorter turn.
class GuiRotateTo : public GxActionInterval {
public:
    static GuiRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;

protected:
    // Which rotation of the node the action drives.
    virtual float currentAngle(GxNode* node);
    virtual void applyAngle(GxNode* node, float angle);
    virtual GuiRotateTo* newOfSameKind() { return new GuiRotateTo(); }

private:
    float startAngle_ = 0.0f;
    float destinationAngle_ = 0.0f;
    float difference_ = 0.0f;
};

class GuiRotateXTo : public GuiRotateTo {
public:
    static GuiRotateXTo* create(float duration, float angle);

protected:
    float currentAngle(GxNode* node) override;
    void applyAngle(GxNode* node, float angle) override;
    GuiRotateTo* newOfSameKind() override { return new GuiRotateXTo(); }
};

class GuiRotateYTo : public GuiRotateTo {
public:
    static GuiRotateYTo* create(float duration, float angle);

protected:
    float currentAngle(GxNode* node) override;
    void applyAngle(GxNode* node, float angle) override;
    GuiRotateTo* newOfSameKind() override { return new GuiRotateYTo(); }
};

// The "instant" easing: the inner action jumps to its end at the first step of its segment.
class GuiEaseInstant : public GxActionEase {
public:
    static GuiEaseInstant* create(GxActionInterval* inner);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
};

}  // namespace gx::extension
