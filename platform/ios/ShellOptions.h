#pragma once

#include <optional>
#include <string>

// The program's command line.
struct ShellOptions {
    bool help = false;
    std::string resources;
    bool headless = false;
    // Frames to run before quitting; unset runs until the window is closed (or, headless, until the first
    // screen is drawn, or the input script's last line is played).
    std::optional<long> frames;
    // Seconds the engine's clock moves per frame, whatever the wall clock says.
    std::optional<double> timeStep;
    std::string screenshotPath;
    // Input script of scripted key presses and releases (see InputScript).
    std::optional<std::string> inputPath;
    // 1-based frame to capture; unset captures the last frame.
    std::optional<long> screenshotFrame;

    // Device facts.
    std::optional<float> scale;
    std::optional<std::string> idiom;
    std::optional<std::string> model;
    std::optional<std::string> systemVersion;
    std::optional<std::string> orientation;
    std::optional<std::string> language;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;

    std::optional<std::string> accelerometerAddress;
};

const char* shellUsage();

// False with a message for an unknown option, a missing value or a value out of range.
bool parseShellOptions(int argc, const char* const argv[], ShellOptions& options, std::string& error);
