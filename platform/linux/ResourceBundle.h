#pragma once

#include <string>

// The program's read-only resources, found under the resource root (see PlatformDirectories.h).
namespace gx::platform {

// Full path of the regular file `file` in the resource subfolder `directory` ("" or ending in "/"), or ""
// when there is none. Names that step out of the resource root ("..") find nothing, and without a
// resource root nothing is found.
std::string pathForResource(const std::string& file, const std::string& directory);

// True when something (file or folder) exists at the absolute path.
bool fileExistsAtPath(const std::string& path);

// True when a regular file exists at the path.
bool isRegularFile(const std::string& path);

}  // namespace gx::platform
