#pragma once

#include "engine/core/GxFileUtils.h"

namespace gx {

// The file utilities on a Linux host: relative names are looked up among the program's resources under the
// resource root, absolute ones on disk; property lists are read and written through the property-list
// library.
class GxFileUtilsLinux : public GxFileUtils {
public:
    std::string getWritablePath() override;
    bool isFileExist(const std::string& filePath) override;
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& fileName) override;

    GxDictionary* createGxDictionaryWithContentsOfFile(const std::string& fileName) override;
    bool writeToFile(GxDictionary* dictionary, const std::string& fullPath) override;
    GxArray* createGxArrayWithContentsOfFile(const std::string& fileName) override;

private:
    friend class GxFileUtils;
    GxFileUtilsLinux() = default;
};

}  // namespace gx
