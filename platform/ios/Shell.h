#pragma once

#include "game/AudioKitFailure.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/ShellOptions.h"
#include "platform/linux/HostDevice.h"

#include <string>

// The program's exit statuses, listed in its usage text.
constexpr int kExitDone = 0;
// The run failed otherwise: no GL surface, or the screenshot could not be written.
constexpr int kExitFailed = 1;
// A bad command line or input script, or a size beyond what the GL surface can hold.
constexpr int kExitBadInput = 2;
// No window could be opened; a headless run would work.
constexpr int kExitNoWindow = 3;
// The resource folder is missing or empty, or a file in it the game needs is missing, damaged or too large.
constexpr int kExitBadResources = 4;
// The sound recording asked for could not be opened or written.
constexpr int kExitRecordingFailed = 5;
// The sound kit failed a call the game relies on.
constexpr int kExitSoundKitFailed = 6;
// The game's sound stops the process with the program's statuses.
static_assert(noxvale::kExitStatusSoundBank == kExitBadResources);
static_assert(noxvale::kExitStatusSoundKit == kExitSoundKitFailed);

// Runs the program: the host's window system (or the offscreen layer), the application delegate
// and controller with the application object `makeApplication` makes, the lifecycle notifications
// and the frames. The exit status.
int runShell(const ShellOptions& options, const AppDelegate::ApplicationFactory& makeApplication);

// The device facts with the command line's choices applied.
void applyDeviceOptions(const ShellOptions& options, gx::platform::DeviceFacts& facts);

// False with the reason when the screen, in pixels, is larger than the GL's drawing surface can be.
bool checkScreenFitsTheSurface(const gx::platform::DeviceFacts& facts, std::string& error);

// Tells the engine the screen scale and the device kind, before the application starts.
void tellEngineScreenTraits(const gx::platform::DeviceFacts& facts);
