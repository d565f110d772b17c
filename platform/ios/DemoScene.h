#pragma once

#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxLayerGradient.h"
#include "engine/scene/GxScene.h"
#include "game/PadNotification.h"

// The block the pad steers. It observes the pad for as long as it exists.
class DemoBlock : public gx::GxLayerColor, public oruk::commons::notification::pad::observer {
public:
    static constexpr float kSize = 48.0f;
    // Points per second while a direction is held.
    static constexpr float kSpeed = 180.0f;
    static constexpr float kJumpHeight = 60.0f;
    static constexpr float kJumpSeconds = 0.2f;

    DemoBlock();
    ~DemoBlock() override;

    bool init() override;
    void update(float delta) override;
    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override;
    void moveTo(const gx::GxPoint& point);

private:
    gx::GxPoint startPosition_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    int colourIndex_ = 0;
};

// The background: a gradient that answers the back key and sends the block where it is touched.
class DemoBackground : public gx::GxLayerGradient {
public:
    explicit DemoBackground(DemoBlock* block) : block_(block) {}

    bool init() override;
    void keyBackClicked() override;
    void gxTouchesBegan(gx::GxSet* touches, void* event) override;

private:
    DemoBlock* block_;  // a sibling in the scene
};

// The scene: background, floor and block.
gx::GxScene* createDemoScene();
