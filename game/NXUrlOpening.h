#pragma once

namespace noxvale {

// Asks the host to open the web address (the desktop's browser or store takes over); the game
// stays where it is. Whether the opener was started.
bool openURL(const char* url);

}  // namespace noxvale
