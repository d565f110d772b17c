#pragma once

#include "engine/gl/GxEGLViewProtocol.h"
#include "platform/ios/GxES2Renderer.h"
#include "platform/linux/DrawingSurface.h"
#include "platform/linux/GLLayer.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Colour format names of the view's layer.
constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";
// GL_DEPTH_COMPONENT16: the view's depth buffer format.
constexpr std::uint32_t kDepthFormat16 = 33189;

using ViewRect = gx::platform::HostRect;

struct ViewSize {
    double width = 0.0;
    double height = 0.0;
};

// One platform touch: its identity and its location in the view's points (top-left origin).
struct PlatformTouch {
    std::intptr_t id;
    double x;
    double y;
};

// A text field placed over the GL view (the edit box's), which may hold the keyboard.
class EAGLSubviewTextField {
public:
    virtual ~EAGLSubviewTextField() = default;
    virtual bool isFirstResponder() const = 0;
    virtual void resignFirstResponder() = 0;
};

// The platform's GL view: the drawing surface behind the engine's shared GL view, the source of
// raw touches, and the text-input view of the keyboard. The last view initialised is the shared one.
class EAGLView : public gx::platform::DrawingSurface {
public:
    // Touches of one event beyond this many are not forwarded.
    static constexpr int kMaxTouchesPerEvent = 10;
    // The host's small system font size, in points: the caret sits this far above the keyboard.
    static constexpr double kSmallSystemFontSize = 12.0;

    // Makes the view's layer (a window or, headless, an offscreen framebuffer) and its renderer;
    // null when no GL context can be had.
    static std::unique_ptr<EAGLView> viewWithFrame(const ViewRect& frame, const char* pixelFormat = kEAGLColorFormatRGB565,
                                                   std::uint32_t depthFormat = 0, bool preserveBackbuffer = false,
                                                   void* sharegroup = nullptr, bool multiSampling = false,
                                                   std::uint32_t numberOfSamples = 0);
    static EAGLView* sharedEGLView();
    // GL_RGB565 for the 16-bit colour format name, else GL_RGBA8_OES.
    static std::uint32_t convertPixelFormat(const std::string& pixelFormat);
    // Whether views get offscreen layers (headless runs and tests) instead of windows.
    static void setUseOffscreenLayers(bool offscreen);

    ~EAGLView() override;

    // The shared GL view's surface.
    int getWidth() const override;
    int getHeight() const override;
    void swapBuffers() override;
    void setNeedsLayout() override { needsLayout_ = true; }
    void setKeyboardOpen(bool open) override;
    void removeFromScreen() override;

    bool setupSurfaceWithSharegroup(void* sharegroup);
    // Resizes the buffers to the layer, tells the layout hook and draws a frame at once.
    void layoutSubviews();
    // Told the surface's size in pixels by every layout, before the frame it draws.
    void setLayoutHook(std::function<void(int pixelWidth, int pixelHeight)> hook) { layoutHook_ = std::move(hook); }
    // The window now measures `width` × `height` in the window system's coordinates (pixels): the frame
    // follows, in points, and the surface is laid out again before the next frame.
    void windowResized(int width, int height);
    void layoutIfNeeded();
    void didMoveToWindow();

    ViewSize surfaceSize() const { return size_; }
    const std::string& pixelFormat() const { return pixelformat_; }
    std::uint32_t depthFormat() const { return depthFormat_; }
    gx::platform::GLLayer* context() const { return context_; }
    bool multiSampling() const { return multiSampling_; }
    void setMultiSampling(bool multiSampling) { multiSampling_ = multiSampling; }
    bool isKeyboardShown() const { return isKeyboardShown_; }
    const std::optional<gx::platform::HostNotification>& keyboardShowNotification() const {
        return keyboardShowNotification_;
    }
    void setKeyboardShowNotification(const gx::platform::HostNotification& notification) {
        keyboardShowNotification_ = notification;
    }

    const ViewRect& frame() const { return frame_; }
    void setFrame(const ViewRect& frame) { frame_ = frame; }
    ViewRect bounds() const { return ViewRect{0.0, 0.0, frame_.width, frame_.height}; }
    double contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(double factor);
    bool isOnScreen() const { return onScreen_; }

    struct SurfacePoint {
        double x;
        double y;
    };
    SurfacePoint convertPointFromViewToSurface(double x, double y) const;
    ViewRect convertRectFromViewToSurface(const ViewRect& rect) const;

    // Platform touches, in the view's points.
    void touchesBegan(const std::vector<PlatformTouch>& touches);
    void touchesMoved(const std::vector<PlatformTouch>& touches);
    void touchesEnded(const std::vector<PlatformTouch>& touches);
    void touchesCancelled(const std::vector<PlatformTouch>& touches);
    void handleTouchesAfterKeyboardShow();
    void addSubview(EAGLSubviewTextField* textField);
    void removeSubview(EAGLSubviewTextField* textField);

    // Text input.
    bool canBecomeFirstResponder();
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }
    bool isUseUITextField() const { return isUseUITextField_; }
    void insertText(const std::string& text);
    void deleteBackward();
    void setMarkedText(const std::string& text);
    void unmarkText();
    bool hasText() const { return false; }
    const std::optional<std::string>& markedText() const { return markedText_; }
    ViewRect caretRectForPosition() const { return caretRect_; }
    // Told when the view takes or gives up the keyboard, so the host starts or stops text input.
    void setTextInputHook(std::function<void(bool active)> hook) { textInputHook_ = std::move(hook); }

    // Keyboard.
    void onUIKeyboardNotification(const gx::platform::HostNotification& notification);
    void doAnimationWhenKeyboardMoveWithDuration(double duration, double distance);
    void doAnimationWhenAnotherEditBeClicked();

    // Writes the next presented frame to a PNG file; several files may take the same frame.
    void captureNextFrame(const std::string& path) { pendingCapturePaths_.push_back(path); }
    // Writes the frame presented while the director is ending (the run's last picture when the game
    // ends it) to a PNG file.
    void captureFrameBeforeEnd(const std::string& path) { captureBeforeEndPaths_.push_back(path); }
    bool hasPendingCapture() const { return !pendingCapturePaths_.empty(); }
    // Whether the file was written; nothing while no frame was captured into it.
    std::optional<bool> captureResult(const std::string& path) const;

private:
    EAGLView() = default;
    bool initWithFrame(const ViewRect& frame, const char* pixelFormat, std::uint32_t depthFormat, bool preserveBackbuffer,
                       void* sharegroup, bool multiSampling, std::uint32_t numberOfSamples);
    void forwardTouches(const std::vector<PlatformTouch>& touches,
                        void (gx::GxEGLViewProtocol::*handler)(int, std::intptr_t[], float[], float[]));
    void capturePendingFrames();

    // Member order: the layer outlives the renderer that draws into it.
    std::unique_ptr<gx::platform::GLLayer> layer_;
    std::unique_ptr<GxES2Renderer> renderer_;
    gx::platform::GLLayer* context_ = nullptr;
    std::string pixelformat_;
    std::uint32_t depthFormat_ = 0;
    bool preserveBackbuffer_ = false;
    ViewSize size_;
    std::uint32_t requestedSamples_ = 0;
    bool isUseUITextField_ = true;
    std::optional<std::string> markedText_;
    ViewRect caretRect_;
    ViewRect originalRect_;
    std::optional<gx::platform::HostNotification> keyboardShowNotification_;
    bool isKeyboardShown_ = false;
    bool multiSampling_ = false;

    ViewRect frame_;
    double contentScaleFactor_ = 1.0;
    bool needsLayout_ = true;
    bool onScreen_ = true;
    bool firstResponder_ = false;
    bool observesKeyboard_ = false;
    std::vector<EAGLSubviewTextField*> subviews_;
    std::function<void(bool)> textInputHook_;
    std::function<void(int, int)> layoutHook_;
    std::vector<std::string> pendingCapturePaths_;
    std::vector<std::string> captureBeforeEndPaths_;
    std::map<std::string, bool> captureResults_;
};
