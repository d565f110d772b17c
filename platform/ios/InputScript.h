#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Input of a headless run, read from a small text file: one event a line, "FRAME press|release NAME",
// where FRAME counts the run's frames from 1 and NAME is a pad button (left, right, up, down, jump,
// validate, restart, back) or a key (left-arrow, right-arrow, up-arrow, down-arrow, space, return, r,
// escape). Blank lines and lines starting with '#' are skipped. The events reach the game as key codes,
// through the same key map as the keyboard and the controllers.
class InputScript {
public:
    struct Event {
        long frame = 0;
        std::uint32_t keyCode = 0;
        bool pressed = false;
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

    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};
