/*
 * Feeds the same bytes two ways: split into lines as the program's arguments after a fixed program
 * name, and as an input script. Refused options must come with an error text, and accepted ones
 * must be positive and finite before they are applied to device facts. A refused script must name
 * a line in its error. An accepted one must list its events in non-decreasing frame order from 1,
 * and delivering its last frame must reach every event.
 */
#include "platform/ios/InputScript.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the program is given from outside: any bytes as its arguments, one a line, and as an input
// script. Whatever is accepted must hold the values the rest of the program relies on.
void checkOptions(const std::string& text) {
    std::vector<std::string> arguments{"oruk"};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Cut at the first NUL, since the C strings handed on as argv end there anyway.
        arguments.push_back(line.substr(0, line.find('\0')));
    }
    // The pointers point into arguments, so that vector must stay unchanged while argv is in use.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    ShellOptions options;
    std::string error;
    if (!parseShellOptions(static_cast<int>(argv.size()), argv.data(), options, error)) {
        if (error.empty()) {
            std::abort();
        }
        return;
    }
    const bool valid = (!options.frames || *options.frames > 0) &&
                       (!options.screenshotFrame || *options.screenshotFrame > 0) &&
                       (!options.timeStep || (std::isfinite(*options.timeStep) && *options.timeStep > 0)) &&
                       (!options.scale || (std::isfinite(*options.scale) && *options.scale > 0)) &&
                       (!options.screenWidth || (*options.screenWidth > 0 && *options.screenHeight > 0));
    if (!valid) {
        std::abort();
    }
    gx::platform::DeviceFacts facts;
    applyDeviceOptions(options, facts);
}

void checkInputScript(const std::string& text) {
    InputScript script;
    std::string error;
    if (!InputScript::parse(text, script, error)) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();
        }
        return;
    }
    // Starting at 1 makes any event at frame 0 or below fail the order check.
    long previous = 1;
    for (const InputScript::Event& event : script.events()) {
        if (event.frame < previous) {
            std::abort();
        }
        previous = event.frame;
    }
    std::size_t delivered = 0;
    // previous now holds the last event's frame, or 1 with no events, so this one call must call
    // back once per event.
    script.deliverFrame(previous, [&delivered](std::uint32_t, bool) { ++delivered; });
    if (delivered != script.events().size()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkOptions(text);
    checkInputScript(text);
    return 0;
}
