/*
 * Owns the platform GL view: a window or offscreen layer, sized in pixels from the frame and the
 * device scale, plus the renderer that draws into it. The view initialised last is remembered as
 * the shared one. Size changes only mark a layout as needed; layoutIfNeeded then resizes the
 * buffers, records the surface size, tells the hook and draws. swapBuffers writes queued PNG
 * captures before presenting. Touches are scaled to pixels and forwarded to the engine's GL view
 * unless the keyboard is shown.
 */
#include "platform/ios/EAGLView.h"

#include "engine/scene/GxDirector.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/OffscreenLayer.h"
#include "platform/linux/PlatformLog.h"
#include "platform/linux/PngWriter.h"
#include "platform/linux/WindowLayer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCheckAfterSurfaceSetup = 243;
constexpr const char* kWindowTitle = "Oruk";

EAGLView* sharedView = nullptr;
bool useOffscreenLayers = false;

}  // namespace

std::unique_ptr<EAGLView> EAGLView::viewWithFrame(const ViewRect& frame, const char* pixelFormat, std::uint32_t depthFormat,
                                                  bool preserveBackbuffer, void* sharegroup, bool multiSampling,
                                                  std::uint32_t numberOfSamples) {
    // Constructed here because the constructor is private; a failed initialisation destroys the
    // view and returns null.
    std::unique_ptr<EAGLView> view(new EAGLView());
    if (!view->initWithFrame(frame, pixelFormat, depthFormat, preserveBackbuffer, sharegroup, multiSampling,
                             numberOfSamples)) {
        return nullptr;
    }
    return view;
}

EAGLView* EAGLView::sharedEGLView() {
    return sharedView;
}

void EAGLView::setUseOffscreenLayers(bool offscreen) {
    useOffscreenLayers = offscreen;
}

std::uint32_t EAGLView::convertPixelFormat(const std::string& pixelFormat) {
    // Any other name, including the RGBA8 one, gives GL_RGBA8_OES.
    return pixelFormat == kEAGLColorFormatRGB565 ? GL_RGB565 : GL_RGBA8_OES;
}

bool EAGLView::initWithFrame(const ViewRect& frame, const char* pixelFormat, std::uint32_t depthFormat,
                             bool preserveBackbuffer, void* sharegroup, bool multiSampling,
                             std::uint32_t numberOfSamples) {
    frame_ = frame;
    isUseUITextField_ = true;
    pixelformat_ = pixelFormat;
    depthFormat_ = depthFormat;
    multiSampling_ = multiSampling;
    requestedSamples_ = numberOfSamples;
    preserveBackbuffer_ = preserveBackbuffer;
    markedText_.reset();
    // The layer gets the screen's native pixel count from the start: its size is fixed once made.
    contentScaleFactor_ = gx::platform::currentDevice().scale;
    if (!setupSurfaceWithSharegroup(sharegroup)) {
        return false;
    }
    // Only a fully set-up view becomes the shared one.
    sharedView = this;
    originalRect_ = frame_;
    keyboardShowNotification_.reset();
    return true;
}

EAGLView::~EAGLView() {
    if (observesKeyboard_) {
        gx::platform::HostNotificationCenter::defaultCenter().removeObserver(this);
    }
    // Cleared only when this is the shared view, so destroying another view leaves a newer shared
    // one in place.
    if (sharedView == this) {
        sharedView = nullptr;
    }
    renderer_.reset();
}

bool EAGLView::setupSurfaceWithSharegroup(void* sharegroup) {
    const int pixelWidth = static_cast<int>(frame_.width * contentScaleFactor_);
    const int pixelHeight = static_cast<int>(frame_.height * contentScaleFactor_);
    if (useOffscreenLayers) {
        layer_ = std::make_unique<gx::platform::OffscreenLayer>(pixelWidth, pixelHeight);
    } else {
        layer_ = std::make_unique<gx::platform::WindowLayer>(kWindowTitle, pixelWidth, pixelHeight);
    }
    gx::platform::DrawableProperties properties;
    properties.retainedBacking = preserveBackbuffer_;
    properties.rgb565 = convertPixelFormat(pixelformat_) == GL_RGB565;
    layer_->setDrawableProperties(properties);
    renderer_ = GxES2Renderer::initWithDepthFormat(depthFormat_, convertPixelFormat(pixelformat_), sharegroup,
                                                   multiSampling_, requestedSamples_, *layer_);
    // Without a renderer the layer is dropped too, so a failed view holds neither.
    if (!renderer_) {
        layer_.reset();
        return false;
    }
    // Points into the renderer, so it is valid only while renderer_ is.
    context_ = &renderer_->context();
    checkGLError("EAGLView::setupSurfaceWithSharegroup", kCheckAfterSurfaceSetup);
    return true;
}

int EAGLView::getWidth() const {
    // Bounds in points times the scale, truncated toward zero: 333.3 points at scale 1.5 give 499.
    return static_cast<int>(bounds().width * contentScaleFactor_);
}

int EAGLView::getHeight() const {
    return static_cast<int>(bounds().height * contentScaleFactor_);
}

void EAGLView::setContentScaleFactor(double factor) {
    contentScaleFactor_ = factor;
    // The layer is not resized here; the next layoutIfNeeded does that.
    needsLayout_ = true;
}

void EAGLView::layoutSubviews() {
    needsLayout_ = false;
    // The buffers are resized first, so the recorded size and the size told to the hook are the
    // new ones, and the frame drawn last uses them.
    renderer_->resizeFromLayer(*layer_);
    size_ = ViewSize{static_cast<double>(renderer_->backingWidth()), static_cast<double>(renderer_->backingHeight())};
    if (layoutHook_) {
        layoutHook_(renderer_->backingWidth(), renderer_->backingHeight());
    }
    gx::GxDirector::sharedDirector()->drawScene();
}

void EAGLView::windowResized(int width, int height) {
    // Non-positive sizes are ignored, keeping the last usable frame.
    if (width <= 0 || height <= 0) {
        return;
    }
    // Pixels back to points: 960 × 640 at scale 2 give a 480 × 320 frame.
    frame_.width = width / contentScaleFactor_;
    frame_.height = height / contentScaleFactor_;
    needsLayout_ = true;
}

void EAGLView::layoutIfNeeded() {
    if (needsLayout_) {
        layoutSubviews();
    }
}

void EAGLView::swapBuffers() {
    // The director tears everything down at the start of the next frame: this one is the last.
    if (!captureBeforeEndPaths_.empty() && gx::GxDirector::sharedDirector()->isEnding()) {
        // Appended after any paths already queued for the next frame, so both kinds are written
        // from this same frame.
        pendingCapturePaths_.insert(pendingCapturePaths_.end(), captureBeforeEndPaths_.begin(),
                                    captureBeforeEndPaths_.end());
        captureBeforeEndPaths_.clear();
    }
    // The back buffer's content is undefined after presenting: a screenshot is read before.
    capturePendingFrames();
    layer_->present();
}

void EAGLView::capturePendingFrames() {
    if (pendingCapturePaths_.empty()) {
        return;
    }
    // The queue is emptied before writing, so every path queued up to now gets this frame and only
    // later requests wait for the next one.
    const std::vector<std::string> paths = std::move(pendingCapturePaths_);
    // A moved-from vector is only valid but unspecified, so it is cleared explicitly.
    pendingCapturePaths_.clear();
    // One read serves every path; the rows come bottom-up, as GL reads them.
    const std::vector<std::uint8_t> pixels = layer_->readPixels();
    for (const std::string& path : paths) {
        // A path captured again overwrites its earlier result.
        captureResults_[path] =
            gx::platform::writePngFromBottomUpRows(path, layer_->pixelWidth(), layer_->pixelHeight(), pixels);
    }
}

std::optional<bool> EAGLView::captureResult(const std::string& path) const {
    const auto found = captureResults_.find(path);
    if (found == captureResults_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void EAGLView::removeFromScreen() {
    layer_->hide();
    onScreen_ = false;
}

void EAGLView::setKeyboardOpen(bool open) {
    if (open) {
        becomeFirstResponder();
    } else {
        resignFirstResponder();
    }
}

EAGLView::SurfacePoint EAGLView::convertPointFromViewToSurface(double x, double y) const {
    const ViewRect area = bounds();
    // Maps points to surface pixels by proportion: in a 480 × 320-point view over a 960 × 640
    // surface, (240, 160) becomes (480, 320). Before the first layout the surface size is zero, so
    // every point maps to (0, 0).
    return SurfacePoint{(x - area.x) / area.width * size_.width, (y - area.y) / area.height * size_.height};
}

ViewRect EAGLView::convertRectFromViewToSurface(const ViewRect& rect) const {
    const ViewRect area = bounds();
    const SurfacePoint origin = convertPointFromViewToSurface(rect.x, rect.y);
    // Only the origin is offset; the width and height are scaled by the same ratios.
    return ViewRect{origin.x, origin.y, rect.width * size_.width / area.width, rect.height * size_.height / area.height};
}

void EAGLView::forwardTouches(const std::vector<PlatformTouch>& touches,
                              void (gx::GxEGLViewProtocol::*handler)(int, std::intptr_t[], float[], float[])) {
    std::intptr_t ids[kMaxTouchesPerEvent];
    float xs[kMaxTouchesPerEvent];
    float ys[kMaxTouchesPerEvent];
    // When a shared view exists, its scale is used instead of this view's own.
    const double scale = sharedView != nullptr ? sharedView->contentScaleFactor() : contentScaleFactor_;
    int count = 0;
    for (const PlatformTouch& touch : touches) {
        // Touches past the tenth are dropped.
        if (count == kMaxTouchesPerEvent) {
            break;
        }
        ids[count] = touch.id;
        // Points to pixels: (100, 50) at scale 2 becomes (200, 100).
        xs[count] = static_cast<float>(touch.x * scale);
        ys[count] = static_cast<float>(touch.y * scale);
        ++count;
    }
    (gx::GxEGLView::sharedOpenGLView()->*handler)(count, ids, xs, ys);
}

void EAGLView::touchesBegan(const std::vector<PlatformTouch>& touches) {
    // While the keyboard is shown, a new touch only dismisses it and reaches no scene; moves, ends
    // and cancels are dropped as well.
    if (isKeyboardShown_) {
        handleTouchesAfterKeyboardShow();
        return;
    }
    forwardTouches(touches, &gx::GxEGLViewProtocol::handleTouchesBegin);
}

void EAGLView::touchesMoved(const std::vector<PlatformTouch>& touches) {
    if (!isKeyboardShown_) {
        forwardTouches(touches, &gx::GxEGLViewProtocol::handleTouchesMove);
    }
}

void EAGLView::touchesEnded(const std::vector<PlatformTouch>& touches) {
    if (!isKeyboardShown_) {
        forwardTouches(touches, &gx::GxEGLViewProtocol::handleTouchesEnd);
    }
}

void EAGLView::touchesCancelled(const std::vector<PlatformTouch>& touches) {
    if (!isKeyboardShown_) {
        forwardTouches(touches, &gx::GxEGLViewProtocol::handleTouchesCancel);
    }
}

void EAGLView::handleTouchesAfterKeyboardShow() {
    for (EAGLSubviewTextField* textField : subviews_) {
        // Only the first field found holding the keyboard resigns.
        if (textField->isFirstResponder()) {
            textField->resignFirstResponder();
            return;
        }
    }
}

void EAGLView::addSubview(EAGLSubviewTextField* textField) {
    // Adding a field already present does nothing, so the list holds each field once.
    if (std::find(subviews_.begin(), subviews_.end(), textField) == subviews_.end()) {
        subviews_.push_back(textField);
    }
}

void EAGLView::removeSubview(EAGLSubviewTextField* textField) {
    // Erase-remove drops the field wherever it appears; a field not in the list leaves it
    // unchanged.
    subviews_.erase(std::remove(subviews_.begin(), subviews_.end(), textField), subviews_.end());
}
