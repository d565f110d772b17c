#pragma once

#include "platform/ios/AppDelegate.h"
#include "platform/ios/ShellOptions.h"
#include "platform/linux/HostDevice.h"

// Exit statuses besides 0 and 1 (a failed run).
// A bad command line, resource folder or input script.
constexpr int kExitBadInput = 2;
// No window could be opened; a headless run would work.
constexpr int kExitNoWindow = 3;

// Runs the program: the host's window system (or the offscreen layer), the application delegate
// and controller with the application object `makeApplication` makes, the lifecycle notifications
// and the frames. The exit status.
int runShell(const ShellOptions& options, const AppDelegate::ApplicationFactory& makeApplication);

// The device facts with the command line's choices applied.
void applyDeviceOptions(const ShellOptions& options, gx::platform::DeviceFacts& facts);

// Tells the engine the screen scale and the device kind, before the application starts.
void tellEngineScreenTraits(const gx::platform::DeviceFacts& facts);
