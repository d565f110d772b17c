#pragma once

#include "platform/ios/ShellOptions.h"
#include "platform/linux/HostDevice.h"

// Runs the program: the host's window system (or the offscreen layer), the application delegate
// and controller, the lifecycle notifications and the frame loop. The exit status.
int runShell(const ShellOptions& options);

// The device facts with the command line's choices applied.
void applyDeviceOptions(const ShellOptions& options, gx::platform::DeviceFacts& facts);

// Tells the engine the screen scale and the device kind, before the application starts.
void tellEngineScreenTraits(const gx::platform::DeviceFacts& facts);
