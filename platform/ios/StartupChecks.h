#pragma once

#include <cstdint>
#include <string>

// Checks of what the program is given before it starts, each failing with one line for the user.

// The name of the folder of the game's resources beside the program.
constexpr const char* kBundleFolderName = "generated-resources";

// The bundle folder beside the program's executable (in the folder the host reports for it); "" when
// the host cannot tell where the executable is.
std::string defaultResourceFolder();

// The resource folder made absolute (so that later lookups do not depend on the working folder).
// False with the reason when it does not exist, is not a folder or is empty.
bool resolveResourceFolder(const std::string& folder, std::string& absoluteFolder, std::string& error);

// Loads the game's sound banks from the folder the way the game does, and lets them go again: the
// game cannot run without them. False with the reason (the file, and the kit's result for a damaged
// bank) when one is missing or cannot be loaded.
bool checkSoundBanks(const std::string& folder, std::string& error);

// The largest side in pixels of a drawing surface that the GL offers, asked of a headless context;
// 0 when no context can be made to ask.
int largestSurfaceSide();

// False when a surface of the size, in pixels, is wider or taller than `largestSide` (0: unknown,
// anything passes), with the reason: "WxH pixels, more than ...".
bool checkSurfaceSize(std::int64_t pixelWidth, std::int64_t pixelHeight, int largestSide, std::string& error);

// The complaint about a sound-kit output setting the kit does not know, naming the accepted values;
// empty when the setting is unset, empty or known.
std::string soundOutputComplaint(const char* value);
