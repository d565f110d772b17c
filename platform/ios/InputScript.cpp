#include "platform/ios/InputScript.h"

#include "platform/linux/SdlEvents.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    if (text.empty() || text[0] == '-' || text[0] == '+' || *end != '\0' || errno != 0 || parsed <= 0) {
        return false;
    }
    frame = parsed;
    return true;
}

// One line's event; false with the reason.
bool parseLine(const std::string& line, InputScript::Event& event, std::string& reason) {
    std::istringstream words(line);
    std::string frame;
    std::string action;
    std::string name;
    std::string extra;
    if (!(words >> frame >> action >> name) || (words >> extra)) {
        reason = "expected \"FRAME press|release NAME\"";
        return false;
    }
    if (!parseFrame(frame, event.frame)) {
        reason = "the frame '" + frame + "' is not a whole number from 1";
        return false;
    }
    if (action != "press" && action != "release") {
        reason = "'" + action + "' is neither press nor release";
        return false;
    }
    event.pressed = action == "press";
    for (const auto& [known, keyCode] : kNames) {
        if (name == known) {
            event.keyCode = keyCode;
            return true;
        }
    }
    reason = "unknown button or key '" + name + "' (known: " + acceptedNames() + ")";
    return false;
}

}  // namespace

bool InputScript::parse(const std::string& text, InputScript& script, std::string& error) {
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    for (long number = 1; std::getline(lines, line); ++number) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        Event event;
        std::string reason;
        if (!parseLine(line, event, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        if (!events.empty() && event.frame < events.back().frame) {
            error = "line " + std::to_string(number) + ": frame " + std::to_string(event.frame) +
                    " comes after frame " + std::to_string(events.back().frame);
            return false;
        }
        events.push_back(event);
    }
    script.events_ = std::move(events);
    script.next_ = 0;
    return true;
}

bool InputScript::load(const std::string& path, InputScript& script, std::string& error) {
    // Only a regular file: a FIFO would block the start and a folder reads as nothing.
    std::error_code ignored;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ignored)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        error = "the input script " + path + " is not a readable file";
        return false;
    }
    // Read one byte past the bound, so a file that grew after it was looked at is still refused.
    std::string text(InputScript::kLargestFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        error = "the input script " + path + " could not be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > InputScript::kLargestFileBytes) {
        error = "the input script " + path + " is larger than " + std::to_string(InputScript::kLargestFileBytes) +
                " bytes";
        return false;
    }
    if (!parse(text, script, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void InputScript::deliverFrame(long frame, const std::function<void(std::uint32_t, bool)>& deliver) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event event = events_[next_++];
        deliver(event.keyCode, event.pressed);
    }
}
