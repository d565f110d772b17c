/*
 * Resolves a sound file path: absolute paths pass through, and relative ones are looked up as a
 * bundle resource by directory and name.
 */
#include "engine/sound/SNUtilities.h"

#include "platform/linux/ResourceBundle.h"

std::string SNUtilities::fullPathFromRelativePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    const std::string::size_type lastSlash = path.rfind('/');
    // For example, "sfx/hit.wav" gives directory "sfx/" and name "hit.wav"; "hit.wav" gives "" and
    // "hit.wav".
    const std::string directory = lastSlash == std::string::npos ? "" : path.substr(0, lastSlash + 1);
    const std::string name = lastSlash == std::string::npos ? path : path.substr(lastSlash + 1);
    const std::string found = gx::platform::pathForResource(name, directory);
    return found.empty() ? path : found;
}
