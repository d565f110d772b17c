#pragma once

#include <string>

// Checks of what the program is given before it starts, each failing with one line for the user.

// The resource folder made absolute (so that later lookups do not depend on the working folder).
// False with the reason when it does not exist, is not a folder or is empty.
bool resolveResourceFolder(const std::string& folder, std::string& absoluteFolder, std::string& error);

// The complaint about a sound-kit output setting the kit does not know, naming the accepted values;
// empty when the setting is unset, empty or known.
std::string soundOutputComplaint(const char* value);
