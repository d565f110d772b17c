#pragma once

#include "engine/core/GxGeometry.h"

#include <cstdint>
#include <vector>

namespace gx {

class EGLTouchDelegate;
class GxSet;
class GxTouch;

// How the design resolution is fitted into the frame.
enum ResolutionPolicy {
    // Both scales kept apart: the design area is stretched over the whole frame.
    kResolutionExactFit = 0,
    // One scale, the larger: the frame is filled and the design area overflows in one direction.
    kResolutionNoBorder = 1,
    // One scale, the smaller: the whole design area shows, with borders in one direction.
    kResolutionShowAll = 2,
    // The design height fills the frame; the design width grows or shrinks to the frame.
    kResolutionFixedHeight = 3,
    // The design width fills the frame; the design height grows or shrinks to the frame.
    kResolutionFixedWidth = 4,
    kResolutionNotSet = 5,
};

// Told of a view's new design resolution. The director installs it: the GL layer sits below the
// director and cannot call it.
using GxDesignResolutionListener = void (*)(const GxSize& designResolutionSize);

// The engine's platform-independent view of the drawing surface: the frame in pixels, the design
// resolution in points and, by the resolution policy, the scales and the viewport between them.
// It also turns the platform's raw touches into engine touches in design points.
class GxEGLViewProtocol {
public:
    // Touches that can be live at the same time; more are ignored for their whole life.
    static constexpr int kMaxTouches = 5;
    // Length of the view name field.
    static constexpr int kViewNameLength = 50;

    GxEGLViewProtocol();
    virtual ~GxEGLViewProtocol();

    // Null (the default) tells no one.
    static void setDesignResolutionListener(GxDesignResolutionListener listener);

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const GxSize& getFrameSize() const;
    // Frame size and design resolution size both become (width, height).
    virtual void setFrameSize(float width, float height);
    virtual GxSize getVisibleSize() const;
    virtual GxPoint getVisibleOrigin() const;
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual const GxSize& getDesignResolutionSize() const;
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);
    // GL viewport and scissor boxes given in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual GxRect getScissorRect();
    virtual void setViewName(const char* viewName);

    // Platform touches: ids are the platform's touch identities, xs and ys pixels from the top-left
    // corner of the view.
    virtual void handleTouchesBegin(int count, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int count, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int count, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int count, intptr_t ids[], float xs[], float ys[]);
    // The fingers down now, by slot, held by the view until they end: a handler that comes while a
    // finger is down heard no began for it.
    std::vector<GxTouch*> getLiveTouches() const;

    const GxRect& getViewPortRect() const { return viewPortRect_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    ResolutionPolicy getResolutionPolicy() const { return resolutionPolicy_; }
    const char* getViewName() const { return viewName_; }

protected:
    EGLTouchDelegate* touchDelegate_;
    GxSize frameSize_;
    GxSize designResolutionSize_;
    GxRect viewPortRect_;
    // One more than the name length so a name of full length still ends in a terminator.
    char viewName_[kViewNameLength + 1];
    float scaleX_;
    float scaleY_;
    ResolutionPolicy resolutionPolicy_;

private:
    // Design points (top-left origin) of a platform point in pixels.
    GxPoint convertFromPixels(float x, float y) const;
    // Ends the live touches among the ids (their slots are freed) and collects them into the set.
    void getSetOfTouchesEndOrCancel(GxSet* set, int count, intptr_t ids[], float xs[], float ys[]);
};

}  // namespace gx
