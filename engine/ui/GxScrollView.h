#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/scene/GxLayer.h"

namespace gx {
class GxArray;
}  // namespace gx

namespace gx::extension {

class GxScrollViewListener;

enum GxScrollViewDirection {
    kGxScrollViewDirectionHorizontal = 0,
    kGxScrollViewDirectionVertical = 1,
    kGxScrollViewDirectionBoth = 2,
};

// A clipped window onto a larger container: one finger drags it, with momentum after release and a
// spring back into range, and two fingers zoom it.
class GxScrollView : public GxLayer {
public:
    // How far past the range a bouncing flick may carry the container, as a share of the view.
    static constexpr float kBounceMargin = 0.2f;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kAnimatedScrollDuration = 0.15f;
    // A finger must travel this far (in inches) before the view scrolls.
    static constexpr float kMoveThresholdInches = 7.0f / 160.0f;
    // A third finger is tracked but starts nothing; a fourth is refused.
    static constexpr int kMaxTrackedTouches = 3;

    GxScrollView();
    ~GxScrollView() override;

    static GxScrollView* create();
    // A 200 × 200 view over an empty container.
    bool init() override;
    // With no container, an empty layer becomes the container.
    virtual bool initWithViewSize(const GxSize& size, GxNode* container);

    // The container's size; the view's own size is its view size.
    void setContentSize(const GxSize& size) override;
    const GxSize& getContentSize() const override;
    // Anything but the container goes into the container.
    void addChild(GxNode* child) override;
    void addChild(GxNode* child, int32_t zOrder) override;
    void addChild(GxNode* child, int32_t zOrder, int32_t tag) override;
    void visit() override;
    bool gxTouchBegan(GxTouch* touch, void* event) override;
    void gxTouchMoved(GxTouch* touch, void* event) override;
    void gxTouchEnded(GxTouch* touch, void* event) override;
    void gxTouchCancelled(GxTouch* touch, void* event) override;
    // Targeted, without swallowing, so views nested inside still get the touch.
    void registerWithTouchDispatcher() override;
    // Disabling also forgets the tracked touches.
    void setTouchEnabled(bool enabled) override;

    virtual void setDirection(int direction);
    int getDirection() const { return direction_; }

    void setViewSize(const GxSize& size);
    const GxSize& getViewSize() const { return viewSize_; }
    void setContainer(GxNode* container);
    GxNode* getContainer() const { return container_; }
    // The bounds a bouncing flick may reach.
    void updateInset();
    void setContentOffset(const GxPoint& offset, bool animated);
    GxPoint getContentOffset() const;
    void setContentOffsetInDuration(const GxPoint& offset, float seconds);
    void setZoomScale(float scale);
    // Moves the container back into its range.
    void relocateContainer(bool animated);
    // The view's rectangle in world space.
    GxRect getViewRect();
    GxPoint minContainerOffset();
    GxPoint maxContainerOffset();

    void setDelegate(GxScrollViewListener* delegate) { delegate_ = delegate; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    float getMinScale() const { return minScale_; }
    void setMinScale(float scale) { minScale_ = scale; }
    float getMaxScale() const { return maxScale_; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    uint32_t getTrackedTouchCount() const;

private:
    void deaccelerateScrolling(float delta);
    void animatedScrollStep(float delta);
    void animatedScrollEnded(GxNode* container);
    void beforeDraw();
    void afterDraw();
    void tellMoved();
    GxTouch* trackedTouch(uint32_t index) const;

    GxScrollViewListener* delegate_ = nullptr;  // not retained
    int direction_ = kGxScrollViewDirectionBoth;
    bool dragging_ = false;
    GxNode* container_ = nullptr;
    bool touchMoved_ = false;
    GxPoint maxInset_;
    GxPoint minInset_;
    bool bounceable_ = false;
    bool clippingToBounds_ = false;
    GxPoint scrollDistance_;
    GxPoint touchPoint_;
    float touchLength_ = 0.0f;
    GxArray* touches_ = nullptr;
    GxSize viewSize_;
    float minScale_ = 0.0f;
    float maxScale_ = 0.0f;
    GxRect parentScissorRect_;
    bool scissorRestored_ = false;
};

}  // namespace gx::extension
