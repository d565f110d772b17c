/*
 * Builds a scene of a gradient background, a floor strip and a block. The block registers as a pad
 * observer for its whole lifetime. Each frame it moves by the directions held, and on buttons it
 * hops, recolours or resets. The background sends the first touch to the block and swaps its
 * gradient on the back key.
 */
#include "platform/ios/DemoScene.h"

#include "engine/core/GxSet.h"
#include "engine/input/GxTouch.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxMoveBy.h"
#include "engine/scene/GxMoveTo.h"
#include "engine/scene/GxSequence.h"

#include <algorithm>
#include <iterator>

namespace {

namespace pad = oruk::commons::notification::pad;

constexpr float kFloorHeight = 40.0f;
constexpr int kHopTag = 1;
constexpr float kMoveToSeconds = 0.3f;
const gx::gxColor3B kBlockColours[] = {{250, 200, 40}, {40, 220, 120}, {230, 80, 160}};
const gx::gxColor4B kSkyTop{30, 60, 140, 255};
const gx::gxColor4B kSkyBottom{150, 200, 240, 255};
const gx::gxColor4B kFloor{70, 50, 40, 255};

}  // namespace

DemoBlock::DemoBlock() {
    pad::observers().insert(this);
}

DemoBlock::~DemoBlock() {
    pad::observers().erase(this);
}

bool DemoBlock::init() {
    const gx::gxColor3B& colour = kBlockColours[0];
    initWithColor(gx::gxColor4B{colour.r, colour.g, colour.b, 255}, kSize, kSize);
    const gx::GxSize window = gx::GxDirector::sharedDirector()->getWinSize();
    // Centred on the floor: a 480-point-wide window puts the block at (216, 40).
    startPosition_ = gx::GxPoint((window.width - kSize) / 2.0f, kFloorHeight);
    setPosition(startPosition_);
    scheduleUpdate();
    return true;
}

void DemoBlock::update(float delta) {
    // With nothing held, the window lookup and clamping are skipped.
    if (horizontal_ == 0.0f && vertical_ == 0.0f) {
        return;
    }
    const gx::GxSize window = gx::GxDirector::sharedDirector()->getWinSize();
    const gx::GxPoint& position = getPosition();
    // Clamped so the block stays inside the window and never sinks below the floor; at x = 430 in
    // a 480-point window, the largest x allowed is 432.
    const float x = std::clamp(position.x + horizontal_ * kSpeed * delta, 0.0f, window.width - kSize);
    const float y = std::clamp(position.y + vertical_ * kSpeed * delta, kFloorHeight, window.height - kSize);
    setPosition(x, y);
}

void DemoBlock::handle(pad::button pressedButton, bool pressed) {
    // Releasing a direction sets its axis back to zero, and pressing the opposite direction
    // overwrites the axis, so the last press wins.
    const float held = pressed ? 1.0f : 0.0f;
    switch (pressedButton) {
    case pad::left:
        horizontal_ = -held;
        break;
    case pad::right:
        horizontal_ = held;
        break;
    case pad::up:
        vertical_ = held;
        break;
    case pad::down:
        vertical_ = -held;
        break;
    case pad::jump:
        // The tag lets a hop that is still running block a new one, so jumps never stack.
        if (pressed && getActionByTag(kHopTag) == nullptr) {
            gx::GxAction* hop =
                gx::GxSequence::create(gx::GxMoveBy::create(kJumpSeconds, gx::GxPoint(0.0f, kJumpHeight)),
                                       gx::GxMoveBy::create(kJumpSeconds, gx::GxPoint(0.0f, -kJumpHeight)), nullptr);
            hop->setTag(kHopTag);
            runAction(hop);
        }
        break;
    case pad::validate:
        // Cycles through the three colours: 0, 1, 2, then back to 0.
        colourIndex_ = (colourIndex_ + 1) % static_cast<int>(std::size(kBlockColours));
        setColor(kBlockColours[colourIndex_]);
        break;
    case pad::restart:
        // Actions are stopped first so a running hop or move cannot carry the block away from the
        // start.
        stopAllActions();
        setPosition(startPosition_);
        break;
    default:
        break;
    }
}

void DemoBlock::moveTo(const gx::GxPoint& point) {
    // Offset by half the size so the block's centre, not its corner, arrives at the point.
    runAction(gx::GxMoveTo::create(kMoveToSeconds, gx::GxPoint(point.x - kSize / 2.0f, point.y - kSize / 2.0f)));
}

bool DemoBackground::init() {
    initWithColor(kSkyTop, kSkyBottom);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

void DemoBackground::keyBackClicked() {
    const gx::gxColor3B start = getStartColor();
    setStartColor(getEndColor());
    setEndColor(start);
}

void DemoBackground::gxTouchesBegan(gx::GxSet* touches, void*) {
    if (touches->count() > 0) {
        // Only the first touch of the set is used.
        auto* touch = static_cast<gx::GxTouch*>(*touches->begin());
        block_->moveTo(touch->getLocation());
    }
}

gx::GxScene* createDemoScene() {
    gx::GxScene* scene = gx::GxScene::create();

    auto* block = new DemoBlock();
    block->init();
    // The block exists before the background so the background can hold it; each layer's creator
    // reference is released once the scene has the layer.
    auto* background = new DemoBackground(block);
    background->init();
    scene->addChild(background);
    background->release();

    auto* floor = new gx::GxLayerColor();
    floor->initWithColor(kFloor, gx::GxDirector::sharedDirector()->getWinSize().width, kFloorHeight);
    scene->addChild(floor);
    floor->release();

    scene->addChild(block);
    block->release();
    return scene;
}
