#pragma once

#include <string>

// Where the program's files live on a Linux host: the read-only resources it ships with, the user's
// documents (writable, kept) and caches (writable, may be wiped). Stands in for the phone's bundle and
// its per-application documents and caches folders.
namespace gx::platform {

// Name of the per-user folder under the XDG data and cache homes.
void setApplicationName(const std::string& name);
const std::string& applicationName();

// Resource root: the path given by setResourceRoot (the program gives its bundle folder), else
// $GX_RESOURCE_ROOT (for tests and tools that set none), else "", where no resource is found.
void setResourceRoot(const std::string& path);
std::string resourceRoot();

// Takes "--resources PATH" or "--resources=PATH" from the program's arguments; false when the option is
// present without a path.
bool applyCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/<app> (default ~/.local/share/<app>) and $XDG_CACHE_HOME/<app> (default ~/.cache/<app>),
// created on first use; no trailing "/". An override (tests) replaces the computed folder; "" clears it.
std::string documentsDirectory();
std::string cachesDirectory();
void setDocumentsDirectoryOverride(const std::string& path);
void setCachesDirectoryOverride(const std::string& path);

// Creates a folder and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace gx::platform
