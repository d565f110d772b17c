/*
 * Supplies the Linux subclass behind the shared GxFileUtils instance. Absolute paths are checked
 * directly on disk, relative ones through the resource bundle, and property lists are parsed from
 * bytes read by getFileData.
 */
#include "engine/core/GxFileUtilsLinux.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/ResourceBundle.h"

#include <memory>

namespace gx {

namespace {

// Created on the first sharedFileUtils call and deleted by purgeFileUtils.
GxFileUtils* sharedInstance = nullptr;

struct FileBytes {
    std::unique_ptr<unsigned char[]> bytes;
    unsigned long size = 0;
};

// Wraps getFileData so its new[] buffer is freed once parsing is done; a failed read gives a null
// buffer and size 0.
FileBytes readWholeFile(GxFileUtils& fileUtils, const std::string& fileName) {
    FileBytes file;
    file.bytes.reset(fileUtils.getFileData(fileName.c_str(), "rb", &file.size));
    return file;
}

}  // namespace

GxFileUtils* GxFileUtils::sharedFileUtils() {
    if (!sharedInstance) {
        // init runs once after construction, seeding the default search path and resolution
        // directory.
        sharedInstance = new GxFileUtilsLinux();
        sharedInstance->init();
    }
    return sharedInstance;
}

void GxFileUtils::purgeFileUtils() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

std::string GxFileUtilsLinux::getWritablePath() {
    return platform::documentsDirectory() + "/";
}

bool GxFileUtilsLinux::isFileExist(const std::string& filePath) {
    if (filePath.empty()) {
        return false;
    }
    if (isAbsolutePath(filePath)) {
        return platform::fileExistsAtPath(filePath);
    }
    const std::string directory = directoryPart(filePath);
    // A relative path splits into folder and file as getPathForFilename does, and exists when the
    // resource bundle resolves it to a non-empty path.
    return !platform::pathForResource(filePath.substr(directory.size()), directory).empty();
}

std::string GxFileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                                 const std::string& fileName) {
    // A directory starting with "/" is an on-disk path; anything else goes to the resource bundle.
    if (!directory.empty() && directory[0] == '/') {
        const std::string candidate = directory + fileName;
        return platform::fileExistsAtPath(candidate) ? candidate : std::string();
    }
    return platform::pathForResource(fileName, directory);
}

GxDictionary* GxFileUtilsLinux::createGxDictionaryWithContentsOfFile(const std::string& fileName) {
    const FileBytes file = readWholeFile(*this, fileName);
    // getFileData resolves fileName through the search paths, so relative names work here; the
    // parsed dictionary goes to the caller.
    return file.bytes ? GxPropertyList::createDictionaryWithData(file.bytes.get(), file.size) : nullptr;
}

bool GxFileUtilsLinux::writeToFile(GxDictionary* dictionary, const std::string& fullPath) {
    return GxPropertyList::writeDictionaryToFile(dictionary, fullPath);
}

GxArray* GxFileUtilsLinux::createGxArrayWithContentsOfFile(const std::string& fileName) {
    const FileBytes file = readWholeFile(*this, fileName);
    GxArray* array = file.bytes ? GxPropertyList::createArrayWithData(file.bytes.get(), file.size) : nullptr;
    // Never null: a read or parse failure gives a new empty array owned by the caller.
    return array ? array : new GxArray();
}

}  // namespace gx
