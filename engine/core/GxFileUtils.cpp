/*
 * Resolves resource names to full paths and reads whole files and zip entries. findFullPath
 * renames a name through the lookup dictionary, then tries each search path with each resolution
 * directory through getPathForFilename, refusing any combination that climbs out of the search
 * path. It caches the first hit under the name as asked. The setters for search paths, resolution
 * directories and the lookup dictionary clear that cache. getFileData and fileDataProblem share
 * openRegularFile and resourceLength, so a read and the explanation of its failure apply the same
 * checks.
 */
#include "engine/core/GxFileUtils.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/core/ZipUtils.h"

#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace gx {

namespace {

// Hashed once by getClassTypeInfo into the class tag.
constexpr const char* kTypeName = "N2gx11GxFileUtilsE";
// Keys of a lookup file: the top-level "metadata" dictionary holds "version", which must equal
// kLookupFileVersion before the "filenames" dictionary is installed.
constexpr const char* kLookupMetadataKey = "metadata";
constexpr const char* kLookupVersionKey = "version";
constexpr const char* kLookupFilenamesKey = "filenames";
constexpr int kLookupFileVersion = 1;
// Entry-name buffer handed to the archive reader.
constexpr std::size_t kZipEntryNameSize = 260;
// Deflate cannot expand data by more than about 1032:1.
constexpr unsigned long long kMaxDeflateRatio = 1032;
// Zip method code for an entry stored without compression; its two sizes must then match.
constexpr unsigned long kZipMethodStored = 0;

// Process-wide flag behind setPopupNotify and isPopupNotify; it lives outside any instance, so
// purgeFileUtils leaves it as set.
bool popupNotify = true;

// True when the relative path never climbs above the folder it starts in ("a/../b" stays, "a/../../b" leaves).
bool staysInsideFolder(const std::string& relativePath) {
    // Depth counts folders entered and each ".." leaves one; empty segments (from "//" or a
    // leading "/") and "." leave it unchanged. Trace "x/./../../y": x gives 1, "." keeps 1, ".."
    // gives 0, ".." gives -1, so the result is false.
    int depth = 0;
    std::size_t start = 0;
    // The <= lets the segment after the last "/" be checked too; start then passes the size and
    // ends the loop.
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string::npos) {
            end = relativePath.size();
        }
        const std::string segment = relativePath.substr(start, end - start);
        if (segment == "..") {
            if (--depth < 0) {
                return false;
            }
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

// What follows a file's name when it is refused for its size, or cannot be opened.
std::string sizeProblem(long long length) {
    // With kMaxResourceFileSize at 32 << 20, shifting right by 20 prints 32.
    return "is " + std::to_string(length) + " bytes, larger than any resource may be (" +
           std::to_string(GxFileUtils::kMaxResourceFileSize >> 20) + " MiB)";
}

std::string openProblem(int error) {
    // ENOTDIR, a path whose folder part is a plain file, is reported as missing too.
    if (error == ENOENT || error == ENOTDIR) {
        return "is missing";
    }
    return std::string("cannot be opened (") + std::strerror(error) + ")";
}

// Opens without blocking (a FIFO would wait for a writer) and keeps only regular files: folders, FIFOs and
// devices have no length to read. Null, with what is wrong, otherwise.
FILE* openRegularFile(const std::string& path, const char* mode, std::string& problem) {
    // O_NONBLOCK matters only for the open itself, which for a FIFO with no writer would otherwise
    // wait; O_CLOEXEC keeps the descriptor out of child processes.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        problem = openProblem(errno);
        return nullptr;
    }
    struct stat status {};
    // fstat on the descriptor checks the very file that was opened, not whatever the path names by
    // then.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = "is not a regular file";
        close(descriptor);
        return nullptr;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    // Blocking mode is restored so the stream reads like one opened normally.
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        problem = openProblem(errno);
        close(descriptor);
        return nullptr;
    }
    // On success the FILE owns the descriptor and fclose closes it; only on failure is it closed
    // here.
    FILE* file = fdopen(descriptor, mode);
    if (!file) {
        problem = openProblem(errno);
        close(descriptor);
    }
    return file;
}

// The length of the opened file, at most a resource's; -1 with what is wrong otherwise. Leaves the file
// at its start.
long resourceLength(FILE* file, std::string& problem) {
    // The length is the size when the end is sought; getFileData reports the bytes it actually
    // reads.
    if (std::fseek(file, 0, SEEK_END) != 0) {
        problem = "cannot be read";
        return -1;
    }
    const long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        problem = "cannot be read";
        return -1;
    }
    // A negative length was rejected above, so the unsigned cast cannot wrap.
    if (static_cast<unsigned long>(length) > GxFileUtils::kMaxResourceFileSize) {
        problem = sizeProblem(length);
        return -1;
    }
    return length;
}

// Closes the file on every way out of getFileData.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct ZipArchive {
    // A null handle means the archive could not be opened; the destructor then closes nothing, and
    // otherwise closes the archive on every return.
    explicit ZipArchive(const char* path) : handle(unzOpen(path)) {}
    ~ZipArchive() {
        if (handle) {
            unzClose(handle);
        }
    }
    unzFile handle;
};

// The claimed size of an entry must be one its stored bytes can really produce.
bool plausibleEntrySize(const unz_file_info& info) {
    // The size cap is checked first, so nothing later is sized from an unbounded claim.
    if (info.uncompressed_size > ZipUtils::kMaxInflatedSize) {
        return false;
    }
    if (info.compression_method == kZipMethodStored) {
        return info.uncompressed_size == info.compressed_size;
    }
    // Trace: 100 compressed bytes allow up to 100 * 1032 + 64 = 103264 uncompressed bytes; the
    // product is taken in unsigned long long.
    return info.uncompressed_size <= static_cast<unsigned long long>(info.compressed_size) * kMaxDeflateRatio + 64;
}

}  // namespace

GxFileUtils::GxFileUtils() = default;

std::string GxFileUtils::directoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

GxFileUtils::~GxFileUtils() {
    // Drops the hold taken by setFilenameLookupDictionary.
    gxReleaseIfHeld(filenameLookupDictionary_);
}

uint32_t GxFileUtils::getClassTypeInfo() {
    // The hash of kTypeName is computed on the first call only and then shared by every instance.
    static const uint32_t typeTag = getHashCodeByString(kTypeName);
    return typeTag;
}

bool GxFileUtils::init() {
    // Seeds the resource root as the one search path and the empty resolution directory, so a
    // fresh instance looks for names as given under the root.
    searchPaths_.push_back(defaultResourceRootPath_);
    searchResolutionsOrder_.push_back("");
    return true;
}

void GxFileUtils::purgeCachedEntries() {
    fullPathCache_.clear();
}

unsigned char* GxFileUtils::getFileData(const char* fileName, const char* mode, unsigned long* size) {
    // size is cleared first so every failure leaves it 0 when one is given.
    if (size) {
        *size = 0;
    }
    if (!fileName || !mode || !size) {
        return nullptr;
    }
    // A relative name is a resource: when no search path holds it, it is not read from the working folder.
    std::string fullPath = fileName;
    // Absolute paths skip both the rename and the search.
    if (!isAbsolutePath(fullPath) && !findFullPath(fileName, fullPath)) {
        GxLog("Get data from file(%s) failed!", fileName);
        return nullptr;
    }
    std::string problem;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(fullPath, mode, problem));
    if (!file) {
        return nullptr;
    }
    const long length = resourceLength(file.get(), problem);
    if (length < 0) {
        GxLog("GxFileUtils: %s %s", fullPath.c_str(), problem.c_str());
        return nullptr;
    }
    // An empty file still gets a 1-byte buffer, so the result is non-null; nothrow turns an
    // allocation failure into a null return.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length == 0 ? 1 : length]);
    if (!buffer) {
        return nullptr;
    }
    // read can fall short of length if the file shrank after resourceLength; size reports what was
    // read, and only a stream error fails.
    const std::size_t read = std::fread(buffer.get(), 1, static_cast<std::size_t>(length), file.get());
    if (std::ferror(file.get())) {
        return nullptr;
    }
    *size = read;
    return buffer.release();
}

std::string GxFileUtils::fileDataProblem(const char* fileName) {
    if (!fileName) {
        return "is missing";
    }
    std::string fullPath = fileName;
    // Runs the same lookup and checks as getFileData without reading, so its message matches why
    // getFileData returned null; a hit also fills the path cache.
    if (!isAbsolutePath(fullPath) && !findFullPath(fileName, fullPath)) {
        return "is missing";
    }
    std::string problem;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(fullPath, "rb", problem));
    // When the open failed, problem already holds its reason; otherwise resourceLength adds a seek
    // or size problem or leaves it empty.
    if (file) {
        resourceLength(file.get(), problem);
    }
    return problem;
}

unsigned char* GxFileUtils::getFileDataFromZip(const char* zipFilePath, const char* fileName, unsigned long* size) {
    if (size) {
        *size = 0;
    }
    if (!zipFilePath || !fileName || !size || zipFilePath[0] == '\0') {
        return nullptr;
    }
    ZipArchive archive(zipFilePath);
    // The argument 1 asks for a case-sensitive name match.
    if (!archive.handle || unzLocateFile(archive.handle, fileName, 1) != UNZ_OK) {
        return nullptr;
    }
    char entryName[kZipEntryNameSize];
    unz_file_info info{};
    // The size check runs before the entry is opened, so a refused entry is never inflated.
    if (unzGetCurrentFileInfo(archive.handle, &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) != UNZ_OK ||
        !plausibleEntrySize(info) || unzOpenCurrentFile(archive.handle) != UNZ_OK) {
        return nullptr;
    }
    const unsigned long entrySize = info.uncompressed_size;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[entrySize == 0 ? 1 : entrySize]);
    unsigned long received = 0;
    // Reads in chunks until the claimed size is reached; 0 (end of data) or a negative error stops
    // early, which the check below turns into a failure. With no buffer the loop is skipped but
    // the entry is still closed.
    while (buffer && received < entrySize) {
        const int got = unzReadCurrentFile(archive.handle, buffer.get() + received,
                                           static_cast<unsigned>(entrySize - received));
        if (got <= 0) {
            break;
        }
        received += static_cast<unsigned long>(got);
    }
    // Closing checks the CRC once the whole entry was read; a short read or a bad CRC is a failure.
    const int closeResult = unzCloseCurrentFile(archive.handle);
    if (!buffer || received != entrySize || closeResult != UNZ_OK) {
        return nullptr;
    }
    *size = entrySize;
    return buffer.release();
}

std::string GxFileUtils::getNewFilename(const char* fileName) {
    if (!fileName) {
        return std::string();
    }
    if (filenameLookupDictionary_) {
        // A value that is not a string, or an empty one, falls back to the name itself.
        auto* replacement = dynamic_cast<GxString*>(filenameLookupDictionary_->objectForKey(std::string(fileName)));
        if (replacement && replacement->length() > 0) {
            return replacement->getString();
        }
    }
    return fileName;
}

std::string GxFileUtils::getPathForFilename(const std::string& fileName, const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
    // Trace: "ui/btn.png" with resolution "hd/" and search path "/res/" splits into "ui/" and
    // "btn.png", checks "ui/hd/btn.png", then asks for "btn.png" in "/res/ui/hd/".
    const std::string folder = directoryPart(fileName);
    const std::string file = fileName.substr(folder.size());
    // Whatever a document names, the lookup stays inside the search path.
    if (!staysInsideFolder(folder + resolutionDirectory + file)) {
        return std::string();
    }
    return getFullPathForDirectoryAndFilename(searchPath + folder + resolutionDirectory, file);
}

std::string GxFileUtils::fullPathForFilename(const char* fileName) {
    if (!fileName) {
        return std::string();
    }
    // Absolute names bypass the cache, the rename and the search.
    if (isAbsolutePath(fileName)) {
        return fileName;
    }
    std::string fullPath = fileName;
    // On a miss fullPath keeps the name as asked, since findFullPath leaves it untouched.
    findFullPath(fileName, fullPath);
    return fullPath;
}

bool GxFileUtils::findFullPath(const char* fileName, std::string& found) {
    // The cache is keyed by the name before renaming, so a new lookup dictionary has to clear it,
    // as setFilenameLookupDictionary does.
    const auto cached = fullPathCache_.find(fileName);
    if (cached != fullPathCache_.end()) {
        found = cached->second;
        return true;
    }
    const std::string searchedName = getNewFilename(fileName);
    // Search paths are the outer loop, so any resolution directory in an earlier search path wins
    // over every one in a later path.
    for (const std::string& searchPath : searchPaths_) {
        for (const std::string& resolutionDirectory : searchResolutionsOrder_) {
            const std::string fullPath = getPathForFilename(searchedName, resolutionDirectory, searchPath);
            if (!fullPath.empty()) {
                fullPathCache_[fileName] = fullPath;
                found = fullPath;
                return true;
            }
        }
    }
    return false;
}

const char* GxFileUtils::fullPathFromRelativeFile(const char* fileName, const char* relativeFile) {
    // A null relative file counts as having no folder. Trace: "maps/level1.tmx" with "tiles.png"
    // gives "maps/tiles.png"; nothing is searched or checked for existence.
    const std::string folder = directoryPart(relativeFile ? relativeFile : "");
    return GxString::create(folder + getNewFilename(fileName))->getCString();
}

void GxFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    fullPathCache_.clear();
    searchResolutionsOrder_.clear();
    bool hasEmptyEntry = false;
    // Each entry is copied so a "/" can be added: {"hd", "sd/"} becomes {"hd/", "sd/", ""}, the
    // empty entry appended last so the name's own folder is tried after every resolution
    // directory.
    for (std::string directory : searchResolutionsOrder) {
        if (directory.empty()) {
            hasEmptyEntry = true;
        } else if (directory.back() != '/') {
            directory += '/';
        }
        searchResolutionsOrder_.push_back(directory);
    }
    if (!hasEmptyEntry) {
        searchResolutionsOrder_.push_back("");
    }
}

void GxFileUtils::addSearchResolutionsOrder(const char* order) {
    // Appended as given, with no "/" added.
    searchResolutionsOrder_.push_back(order ? order : "");
}

const std::vector<std::string>& GxFileUtils::getSearchResolutionsOrder() {
    return searchResolutionsOrder_;
}

std::string GxFileUtils::normalizedSearchPath(const std::string& path) {
    // Relative paths are taken under the resource root; an empty result stays empty rather than
    // becoming "/".
    std::string normalized = isAbsolutePath(path) ? path : defaultResourceRootPath_ + path;
    if (!normalized.empty() && normalized.back() != '/') {
        normalized += '/';
    }
    return normalized;
}

void GxFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    fullPathCache_.clear();
    searchPaths_.clear();
    // The resource root is appended last when no given path normalizes to it, so it stays a
    // fallback.
    bool hasDefaultRoot = false;
    for (const std::string& path : searchPaths) {
        const std::string normalized = normalizedSearchPath(path);
        hasDefaultRoot = hasDefaultRoot || normalized == defaultResourceRootPath_;
        searchPaths_.push_back(normalized);
    }
    if (!hasDefaultRoot) {
        searchPaths_.push_back(defaultResourceRootPath_);
    }
}

void GxFileUtils::addSearchPath(const char* path) {
    searchPaths_.push_back(normalizedSearchPath(path ? path : ""));
}

void GxFileUtils::removeSearchPath(const char* path) {
    const std::string normalized = normalizedSearchPath(path ? path : "");
    // Only the first equal entry is removed, compared after the same normalization addSearchPath
    // applies.
    for (auto entry = searchPaths_.begin(); entry != searchPaths_.end(); ++entry) {
        if (*entry == normalized) {
            searchPaths_.erase(entry);
            return;
        }
    }
}

const std::vector<std::string>& GxFileUtils::getSearchPaths() {
    return searchPaths_;
}

void GxFileUtils::setFilenameLookupDictionary(GxDictionary* filenameLookupDictionary) {
    // Cached paths were found under the old renames, so they are dropped first.
    fullPathCache_.clear();
    gxReplaceRetained(filenameLookupDictionary_, filenameLookupDictionary);
}

void GxFileUtils::loadFilenameLookupDictionaryFromFile(const char* fileName) {
    const std::string fullPath = fullPathForFilename(fileName);
    if (fullPath.empty()) {
        return;
    }
    // The dictionary comes back owned by this call; autorelease hands it to the pool, while
    // setFilenameLookupDictionary retains the "filenames" table on its own.
    GxDictionary* contents = createGxDictionaryWithContentsOfFile(fullPath);
    if (!contents) {
        return;
    }
    contents->autorelease();
    auto* metadata = dynamic_cast<GxDictionary*>(contents->objectForKey(std::string(kLookupMetadataKey)));
    auto* version = metadata ? dynamic_cast<GxString*>(metadata->objectForKey(std::string(kLookupVersionKey))) : nullptr;
    // version is stored as a string and compared by its integer value; any other file leaves the
    // current lookup in place.
    if (!version || version->intValue() != kLookupFileVersion) {
        return;
    }
    // When "filenames" is absent or not a dictionary, null is passed.
    setFilenameLookupDictionary(dynamic_cast<GxDictionary*>(contents->objectForKey(std::string(kLookupFilenamesKey))));
}

bool GxFileUtils::isAbsolutePath(const std::string& path) {
    // Only a leading "/" marks an absolute path.
    return !path.empty() && path[0] == '/';
}

void GxFileUtils::setPopupNotify(bool notify) {
    popupNotify = notify;
}

bool GxFileUtils::isPopupNotify() {
    return popupNotify;
}

std::string GxFileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                            const std::string& fileName) {
    const std::string candidate = directory + fileName;
    // The base class checks existence only; the platform subclass replaces this with its own
    // lookup.
    return isFileExist(candidate) ? candidate : std::string();
}

// The base versions read and write nothing; the platform subclass supplies the property-list code.
GxDictionary* GxFileUtils::createGxDictionaryWithContentsOfFile(const std::string&) {
    return nullptr;
}

bool GxFileUtils::writeToFile(GxDictionary*, const std::string&) {
    return false;
}

GxArray* GxFileUtils::createGxArrayWithContentsOfFile(const std::string&) {
    return nullptr;
}

}  // namespace gx
