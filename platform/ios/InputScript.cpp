/*
 * Reads a text script of timed input and hands it out frame by frame. Each non-blank, non-comment
 * line names a frame from 1 and then either a key press or release by name, a tap at a point, or a
 * screenshot to a file. Frames must never decrease, and the three kinds go into separate lists
 * that are replayed by cursors. parse or load must succeed before delivery; a failed parse leaves
 * the script as it was and gives an error naming the line. deliverFrame and deliverTaps expect
 * growing frame numbers, since their cursors only move forward.
 */
#include "platform/ios/InputScript.h"

#include "platform/linux/Excerpt.h"
#include "platform/linux/SdlEvents.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace {

using namespace gx::platform;

// Pad buttons by the key code that feeds them, then the keys themselves.
constexpr std::pair<const char*, std::uint32_t> kNames[] = {
    {"left", kKeyCodeLeftArrow},       {"right", kKeyCodeRightArrow},      {"up", kKeyCodeUpArrow},
    {"down", kKeyCodeDownArrow},       {"jump", kKeyCodeSpace},            {"validate", kKeyCodeReturn},
    {"restart", kKeyCodeR},            {"back", kKeyCodeEscape},           {"left-arrow", kKeyCodeLeftArrow},
    {"right-arrow", kKeyCodeRightArrow}, {"up-arrow", kKeyCodeUpArrow},    {"down-arrow", kKeyCodeDownArrow},
    {"space", kKeyCodeSpace},          {"return", kKeyCodeReturn},         {"r", kKeyCodeR},
    {"escape", kKeyCodeEscape},
};

// Names are joined with ", " in table order; a name that appears twice in the table would be
// listed twice.
std::string acceptedNames() {
    std::string names;
    for (const auto& [name, keyCode] : kNames) {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

bool parseFrame(const std::string& text, long& frame) {
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // strtol alone would accept a sign, so a leading sign is rejected here. Rejected: "", "+3",
    // "12a", "0" and values out of range (errno set); "007" is accepted as 7.
    if (text.empty() || text[0] == '-' || text[0] == '+' || *end != '\0' || errno != 0 || parsed <= 0) {
        return false;
    }
    frame = parsed;
    return true;
}

constexpr const char* kScreenshotWord = "screenshot";
constexpr const char* kTapWord = "tap";
constexpr const char* kExpectedForms =
    "expected \"FRAME press|release NAME\", \"FRAME tap X Y\" or \"FRAME screenshot FILE\"";

// "X Y": two finite numbers of points from the top left corner, neither negative.
bool parseTap(const std::string& rest, InputScript::Tap& tap, std::string& reason) {
    std::istringstream words(rest);
    std::string x;
    std::string y;
    std::string extra;
    // Exactly two words are needed; a third word or a missing one gives the generic form message.
    if (!(words >> x >> y) || (words >> extra)) {
        reason = kExpectedForms;
        return false;
    }
    for (const auto& [text, value] : {std::pair<const std::string&, float&>{x, tap.x}, {y, tap.y}}) {
        char* end = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.c_str(), &end);
        // The whole word must parse: "1e3" gives 1000, while "nan", "inf", "-1" and "3px" are
        // refused, and the reason quotes both words.
        if (*end != '\0' || errno != 0 || !std::isfinite(parsed) || parsed < 0.0) {
            reason = "the point '" + excerpt(x + " " + y) + "' is not two numbers of points from 0";
            return false;
        }
        value = static_cast<float>(parsed);
    }
    return true;
}

bool parseKeyEvent(const std::string& action, const std::string& rest, InputScript::Event& event, std::string& reason) {
    // The action is checked first, so a misspelt action gets a message naming all four actions
    // rather than the form message.
    if (action != "press" && action != "release") {
        reason = "'" + excerpt(action) + "' is neither press, release, tap nor screenshot";
        return false;
    }
    std::istringstream words(rest);
    std::string name;
    std::string extra;
    if (!(words >> name) || (words >> extra)) {
        reason = kExpectedForms;
        return false;
    }
    event.pressed = action == "press";
    // The first matching table entry wins; names are case-sensitive, so "Left" is unknown.
    for (const auto& [known, keyCode] : kNames) {
        if (name == known) {
            event.keyCode = keyCode;
            return true;
        }
    }
    reason = "unknown button or key '" + excerpt(name) + "' (known: " + acceptedNames() + ")";
    return false;
}

std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) {
        return "";
    }
    // Strips spaces, tabs and carriage returns at both ends, so a CRLF file does not leave a stray
    // CR in the file name.
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// One line: a key event, a tap or a screenshot, at its frame; false with the reason.
bool parseLine(const std::string& line, long& frame, std::optional<InputScript::Event>& event,
               std::optional<InputScript::Tap>& tap, std::optional<InputScript::Screenshot>& screenshot,
               std::string& reason) {
    std::istringstream words(line);
    std::string frameText;
    std::string action;
    if (!(words >> frameText >> action)) {
        reason = kExpectedForms;
        return false;
    }
    // The frame is checked before the action, so a bad frame is reported even when the action is
    // bad too.
    if (!parseFrame(frameText, frame)) {
        reason = "the frame '" + excerpt(frameText) + "' is not a whole number from 1";
        return false;
    }
    std::string rest;
    // The rest keeps its leading space; the tap and key parsers skip it as they read words, and
    // the screenshot name is trimmed.
    std::getline(words, rest);
    if (action == kScreenshotWord) {
        // The file name is the rest of the line, so it may hold spaces.
        const std::string path = trimmed(rest);
        if (path.empty()) {
            reason = "a screenshot needs a file name";
            return false;
        }
        screenshot = InputScript::Screenshot{frame, path};
        return true;
    }
    if (action == kTapWord) {
        InputScript::Tap parsed;
        if (!parseTap(rest, parsed, reason)) {
            return false;
        }
        parsed.frame = frame;
        tap = parsed;
        return true;
    }
    InputScript::Event keyEvent;
    if (!parseKeyEvent(action, rest, keyEvent, reason)) {
        return false;
    }
    keyEvent.frame = frame;
    event = keyEvent;
    return true;
}

}  // namespace

bool InputScript::parse(const std::string& text, InputScript& script, std::string& error) {
    std::vector<Event> events;
    std::vector<Tap> taps;
    std::vector<Screenshot> screenshots;
    std::istringstream lines(text);
    std::string line;
    long lastFrame = 0;
    // The number counts every line, including blank and comment lines, so errors name the line as
    // it stands in the file.
    for (long number = 1; std::getline(lines, line); ++number) {
        // A script is text: the bytes after a NUL would be cut from any line that quotes the script.
        const std::size_t nul = line.find('\0');
        if (nul != std::string::npos) {
            error = "line " + std::to_string(number) + ": byte " + std::to_string(nul + 1) +
                    " is a NUL byte, which a text script never holds";
            return false;
        }
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        long frame = 0;
        std::optional<Event> event;
        std::optional<Tap> tap;
        std::optional<Screenshot> screenshot;
        std::string reason;
        if (!parseLine(line, frame, event, tap, screenshot, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        // Equal frames are allowed; lines that share a frame keep their order within each list.
        if (frame < lastFrame) {
            error = "line " + std::to_string(number) + ": frame " + std::to_string(frame) + " comes after frame " +
                    std::to_string(lastFrame);
            return false;
        }
        lastFrame = frame;
        if (event) {
            events.push_back(*event);
        } else if (tap) {
            taps.push_back(*tap);
        } else {
            // A successful parseLine fills exactly one of the three, so reaching here means a
            // screenshot.
            screenshots.push_back(*screenshot);
        }
    }
    // The script is changed only here, after every line has parsed, so a failure leaves its old
    // contents and cursors in place.
    script.events_ = std::move(events);
    script.taps_ = std::move(taps);
    script.screenshots_ = std::move(screenshots);
    script.next_ = 0;
    script.nextTap_ = 0;
    script.lastFrame_ = lastFrame;
    return true;
}

bool InputScript::load(const std::string& path, InputScript& script, std::string& error) {
    // Only a regular file: a FIFO would block the start and a folder reads as nothing.
    std::error_code ignored;
    std::ifstream file;
    // The error_code overload does not throw; a path that is missing or unreadable just leaves the
    // file closed.
    if (std::filesystem::is_regular_file(path, ignored)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        error = "the input script " + gx::platform::pathExcerpt(path) + " is not a readable file";
        return false;
    }
    // Read one byte past the bound, so a file that grew after it was looked at is still refused.
    std::string text(InputScript::kLargestFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as failure: a file shorter than the buffer hits end of file, which sets
    // failbit, and is expected.
    if (file.bad()) {
        error = "the input script " + gx::platform::pathExcerpt(path) + " could not be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    // Exactly kLargestFileBytes bytes is accepted; one byte more is refused.
    if (text.size() > InputScript::kLargestFileBytes) {
        error = "the input script " + gx::platform::pathExcerpt(path) + " is larger than " +
                std::to_string(InputScript::kLargestFileBytes) + " bytes";
        return false;
    }
    if (!parse(text, script, error)) {
        error = gx::platform::pathExcerpt(path) + ": " + error;
        return false;
    }
    return true;
}

// Every event due at or before the frame is delivered in script order. Example: events at frames
// 3, 5 and 5 with a call for frame 5 deliver all three; a frame that was skipped is delivered late
// at the next call.
void InputScript::deliverFrame(long frame, const std::function<void(std::uint32_t, bool)>& deliver) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event event = events_[next_++];
        deliver(event.keyCode, event.pressed);
    }
}

// Taps have their own cursor, so delivering taps and key events in either order gives the same
// result.
void InputScript::deliverTaps(long frame, const std::function<void(float, float)>& deliver) {
    while (nextTap_ < taps_.size() && taps_[nextTap_].frame <= frame) {
        const Tap tap = taps_[nextTap_++];
        deliver(tap.x, tap.y);
    }
}
