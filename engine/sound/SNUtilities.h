#pragma once

#include <string>

class SNUtilities {
public:
    // An absolute path stays as it is; a relative one becomes the path of that resource in the
    // program's bundle when it is there, else it is returned unchanged.
    static std::string fullPathFromRelativePath(const std::string& path);
};
