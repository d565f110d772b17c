#pragma once

#include <string>
#include <vector>

namespace gx::platform {

// Interface orientations as the status bar reports them.
enum InterfaceOrientation : int {
    kOrientationPortrait = 1,
    kOrientationPortraitUpsideDown = 2,
    kOrientationLandscapeRight = 3,
    kOrientationLandscapeLeft = 4,
};

enum DeviceIdiom : int {
    kIdiomPhone = 0,
    kIdiomTablet = 1,
};

// The environment setting that gives the device model name ("iPad2,5"), as the command line's
// --model does.
constexpr const char* kDeviceModelSetting = "GX_DEVICE_MODEL";

// What the program knows about the device it runs on. A desktop has no device model, so the
// model name stays empty unless the setting or the command line gives one.
struct DeviceFacts {
    DeviceIdiom idiom = kIdiomPhone;
    // Pixels per point of the main screen.
    float scale = 1.0f;
    std::string systemVersion;
    InterfaceOrientation statusBarOrientation = kOrientationLandscapeRight;
    // Language codes, most preferred first ("fr-FR", "en").
    std::vector<std::string> preferredLanguages;
    std::string modelName;
    // The main screen's bounds in points, landscape.
    int screenWidth = 480;
    int screenHeight = 320;
};

// The facts of this host: the kernel release as the system version, the preferred languages
// from LANGUAGE or the locale variables and the model name from the setting. The scale stays 1: the
// shell takes it from the display once its window system runs.
DeviceFacts detectHostDevice();

// The facts the shell runs with: detected once, then adjusted by the command line.
DeviceFacts& currentDevice();

// A host locale name ("pt_BR.UTF-8", "zh-Hans") as a language code ("pt-BR", "zh-Hans").
std::string languageCodeFromLocaleName(const std::string& localeName);

}  // namespace gx::platform
