#pragma once

#include <functional>
#include <string>

namespace gx::platform {

// The desktop's opener of web addresses.
constexpr const char* kDesktopUrlOpener = "xdg-open";

// Starts `program` (looked up in PATH) with the URL as its one argument, never through a shell,
// and does not wait for it. False when the URL is empty or starts with '-' (it would read as an
// option), or when the program could not be started.
bool startUrlOpener(const char* program, const std::string& url);

// Takes the addresses the game opens in place of the desktop's opener, so a test sees them and no
// browser starts. An empty one puts the opener back.
using UrlRecorder = std::function<void(const std::string& url)>;
void setUrlRecorder(UrlRecorder recorder);

// The game's way to open a web address: the desktop's opener, or the recorder while one is set.
// False when the address is refused or the opener could not be started.
bool openUrl(const std::string& url);

}  // namespace gx::platform
