#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Input of a headless run, read from a small text file: one event a line, "FRAME press|release NAME",
// where FRAME counts the run's frames from 1 and NAME is a pad button (left, right, up, down, jump,
// validate, restart, back) or a key (left-arrow, right-arrow, up-arrow, down-arrow, space, return, r,
// escape); "FRAME tap X Y", a finger put down and lifted at once at X, Y points from the screen's
// top left corner (as the mouse's click); or "FRAME screenshot FILE", which writes the picture of
// that frame to a PNG file (the rest of the line, relative to the working folder). Blank lines and
// lines starting with '#' are skipped. The key events reach the game as key codes, through the same
// key map as the keyboard and the controllers; a frame's taps come after its keys.
class InputScript {
public:
    struct Event {
        long frame = 0;
        std::uint32_t keyCode = 0;
        bool pressed = false;
    };
    struct Tap {
        long frame = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    struct Screenshot {
        long frame = 0;
        std::string path;
    };

    // False with "line N: ..." for the first bad line; frames may repeat but never go back.
    static bool parse(const std::string& text, InputScript& script, std::string& error);
    // The largest script read: far beyond any run's key presses, small enough to read at once.
    static constexpr std::uintmax_t kLargestFileBytes = 1024 * 1024;

    // False with a message naming the file when it cannot be read, is larger than kLargestFileBytes
    // or holds a bad line.
    static bool load(const std::string& path, InputScript& script, std::string& error);

    // Hands the frame's events, in the script's order, to `deliver`; earlier frames must come first.
    void deliverFrame(long frame, const std::function<void(std::uint32_t keyCode, bool pressed)>& deliver);
    // Hands the frame's taps, in the script's order, to `deliver`; earlier frames must come first.
    void deliverTaps(long frame, const std::function<void(float x, float y)>& deliver);

    const std::vector<Event>& events() const { return events_; }
    const std::vector<Tap>& taps() const { return taps_; }
    const std::vector<Screenshot>& screenshots() const { return screenshots_; }
    // The frame of the script's last event, tap or screenshot; 0 for a script without any.
    long lastFrame() const { return lastFrame_; }

private:
    std::vector<Event> events_;
    std::vector<Tap> taps_;
    std::vector<Screenshot> screenshots_;
    std::size_t next_ = 0;
    std::size_t nextTap_ = 0;
    long lastFrame_ = 0;
};
