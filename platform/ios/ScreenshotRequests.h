#pragma once

#include <string>
#include <vector>

class EAGLView;

// The pictures a run was asked to write, each of one frame counted from 1: the command line's (a
// chosen frame, or the run's last one) and the input script's. Asks the view for them as the frames
// come, and says after the run what became of each.
class ScreenshotRequests {
public:
    // A picture of the frame.
    void addFrame(const std::string& path, long frame);
    // A picture of the run's last frame: `lastFrame` when the run is known to stop there (0 when not),
    // else the frame in which the game ends the run, else the picture on screen when the run stops.
    void addLastFrame(const std::string& path, long lastFrame);

    // Before the run: the view is to take the last pictures in the frame the game ends the run in.
    void beforeRun(EAGLView& view) const;
    // Before the frame is drawn.
    void beforeFrame(long frame, EAGLView& view) const;
    // After the run: a last picture not taken yet is drawn now, unless the game ended the run, which
    // leaves nothing to draw.
    void afterRun(EAGLView& view) const;
    // One line for each request on what became of it, the run having drawn `framesDrawn` frames; false
    // when one was not written.
    bool report(const EAGLView& view, long framesDrawn) const;

private:
    struct Request {
        std::string path;
        long frame;
        bool lastOfRun;
    };
    std::vector<Request> requests_;
};
