#pragma once

#include "engine/core/GxTypeInfo.h"

#include <map>
#include <string>
#include <vector>

namespace gx {

class GxArray;
class GxDictionary;

// Turns the short resource names used by the engine and the game into full paths, crossing the search paths
// (outer loop) with the resolution directories (inner loop) after an optional rename through the lookup
// dictionary; caches every hit under the name asked for. Also reads whole files and zip entries, and
// carries the property-list reader and writer. One shared instance of the platform subclass serves the
// process.
class GxFileUtils : public TypeInfo {
public:
    static GxFileUtils* sharedFileUtils();
    // Deletes the shared instance: search paths, resolution directories and the cache start afresh.
    static void purgeFileUtils();

    ~GxFileUtils() override;

    // Tag of the type name "N2gx11GxFileUtilsE"; subclasses answer the same tag.
    uint32_t getClassTypeInfo() override;

    virtual void purgeCachedEntries();

    // The largest file getFileData reads: many times the game's largest resource (under 1 MiB), and far
    // below what a damaged or hostile file would make it hold in memory.
    static constexpr unsigned long kMaxResourceFileSize = 32UL << 20;

    // The whole file found for the name, in a new[] buffer the caller deletes; null (size 0) for a missing
    // file, a folder, a file larger than kMaxResourceFileSize or a read error. An empty file gives a
    // non-null buffer and size 0.
    virtual unsigned char* getFileData(const char* fileName, const char* mode, unsigned long* size);
    // Why getFileData gives nothing for the name, to follow the file's name in a message ("is missing",
    // "is 40000000 bytes, larger than any resource may be (32 MiB)", ...); empty when it can be opened.
    std::string fileDataProblem(const char* fileName);
    // One entry of a zip archive (case-sensitive name), in a new[] buffer; null (size 0) unless the whole
    // entry was read and checked.
    virtual unsigned char* getFileDataFromZip(const char* zipFilePath, const char* fileName, unsigned long* size);

    // Absolute names come back unchanged; a name found nowhere comes back as asked (and is not cached).
    virtual std::string fullPathForFilename(const char* fileName);

    // Installs the "filenames" table of a lookup file whose "metadata" has "version" 1.
    virtual void loadFilenameLookupDictionaryFromFile(const char* fileName);
    virtual void setFilenameLookupDictionary(GxDictionary* filenameLookupDictionary);

    // The relative file's folder followed by the (renamed) name; valid until the current autorelease pool
    // drains.
    virtual const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();

    // The user's documents folder, ending in "/".
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& filePath) = 0;
    virtual bool isAbsolutePath(const std::string& path);

    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify();

    virtual bool init();

    // The lookup dictionary's replacement for the name, or the name itself.
    virtual std::string getNewFilename(const char* fileName);
    // One search step: searchPath + the name's folder + resolutionDirectory, then the platform lookup.
    virtual std::string getPathForFilename(const std::string& fileName, const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    // directory + fileName when that file exists, else "".
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& fileName);

    // Property lists (XML or binary); the base class reads and writes nothing.
    // New dictionary owned by the caller, or null.
    virtual GxDictionary* createGxDictionaryWithContentsOfFile(const std::string& fileName);
    // True only when the file was written.
    virtual bool writeToFile(GxDictionary* dictionary, const std::string& fullPath);
    // New array owned by the caller; empty when the file cannot be read.
    virtual GxArray* createGxArrayWithContentsOfFile(const std::string& fileName);

protected:
    GxFileUtils();

    // The path through its last "/", or "" when it has none: how a name splits into folder and file.
    static std::string directoryPart(const std::string& path);

    GxDictionary* filenameLookupDictionary_ = nullptr;  // retained
    std::vector<std::string> searchResolutionsOrder_;
    std::vector<std::string> searchPaths_;
    // Prefix of relative search paths; nothing sets it on this platform.
    std::string defaultResourceRootPath_;
    std::map<std::string, std::string> fullPathCache_;

private:
    // Prefixes the root to a relative path and ends a non-empty result with "/".
    std::string normalizedSearchPath(const std::string& path);
    // The search of fullPathForFilename; false (and `found` untouched) when no search step finds the name.
    bool findFullPath(const char* fileName, std::string& found);
};

}  // namespace gx
