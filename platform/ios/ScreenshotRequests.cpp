/*
 * Keeps the run's screenshot requests in the order they were added and passes them to the view at
 * fixed points. beforeRun arms the last-of-run pictures. beforeFrame arms the pictures asked for
 * that frame. afterRun draws one extra frame for any last picture still untaken. report prints
 * each outcome.
 */
#include "platform/ios/ScreenshotRequests.h"

#include "engine/scene/GxDirector.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/Excerpt.h"

#include <cstdio>

void ScreenshotRequests::addFrame(const std::string& path, long frame) {
    requests_.push_back(Request{path, frame, false});
}

void ScreenshotRequests::addLastFrame(const std::string& path, long lastFrame) {
    requests_.push_back(Request{path, lastFrame, true});
}

void ScreenshotRequests::beforeRun(EAGLView& view) const {
    for (const Request& request : requests_) {
        if (request.lastOfRun) {
            view.captureFrameBeforeEnd(request.path);
        }
    }
}

void ScreenshotRequests::beforeFrame(long frame, EAGLView& view) const {
    for (const Request& request : requests_) {
        // Each request for the frame is armed on its own, so two files asking for frame 20 both
        // get that frame.
        if (request.frame == frame) {
            view.captureNextFrame(request.path);
        }
    }
}

void ScreenshotRequests::afterRun(EAGLView& view) const {
    // Once the game has ended the run, the director and its scenes are gone.
    if (!view.isOnScreen()) {
        return;
    }
    bool drawAgain = false;
    for (const Request& request : requests_) {
        // An empty result means no capture happened; a false result means one was attempted, so it
        // is not retried.
        if (request.lastOfRun && !view.captureResult(request.path)) {
            view.captureNextFrame(request.path);
            drawAgain = true;
        }
    }
    // A single extra draw serves every last picture armed in the loop above.
    if (drawAgain) {
        gx::GxDirector::sharedDirector()->drawScene();
    }
}

bool ScreenshotRequests::report(const EAGLView& view, long framesDrawn) const {
    bool allWritten = true;
    for (const Request& request : requests_) {
        const std::optional<bool> written = view.captureResult(request.path);
        // Three cases: written, attempted but failed, or never taken. For example, a request for
        // frame 90 in a run that drew 60 frames lands in the last case.
        if (written.value_or(false)) {
            std::printf("oruk: screenshot written to %s\n", gx::platform::pathExcerpt(request.path).c_str());
        } else if (written) {
            std::fprintf(stderr, "oruk: the screenshot %s could not be written\n",
                         gx::platform::pathExcerpt(request.path).c_str());
            allWritten = false;
        } else {
            std::fprintf(stderr, "oruk: the screenshot %s of frame %ld was not taken: the run ended after frame %ld\n",
                         gx::platform::pathExcerpt(request.path).c_str(), request.frame, framesDrawn);
            allWritten = false;
        }
    }
    return allWritten;
}
