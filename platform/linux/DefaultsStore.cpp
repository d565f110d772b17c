/*
 * Keeps the user settings in a std::map that is loaded lazily from a property-list file and
 * written back whole on synchronize. Every accessor and mutator first calls loadOnce, which reads
 * the file at most once per store. A missing file leaves the map empty. A file that parses but is
 * not a plist dict is renamed aside so a new one may be written. A file that cannot be opened or
 * read whole turns saving off. Mutators only mark the store dirty, and synchronize serialises the
 * whole map with tinyxml2 and hands it to writeFileAtomically.
 */
#include "platform/linux/DefaultsStore.h"

#include "platform/linux/AtomicFile.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/PlatformLog.h"
#include "platform/linux/RegularFile.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace gx::platform {

namespace {

// The store is a property list: a dict of <true/>, <false/> and <integer> values.
constexpr const char* kXmlDeclaration = R"(xml version="1.0" encoding="UTF-8")";
constexpr const char* kDocumentType =
    R"(DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

// A function-local static, so the shared store is created by the first standard() call and can be
// destroyed and recreated through resetStandard.
std::unique_ptr<DefaultsStore>& standardStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

bool named(const tinyxml2::XMLElement* element, const char* name) {
    return std::strcmp(element->Name(), name) == 0;
}

}  // namespace

DefaultsStore& DefaultsStore::standard() {
    std::unique_ptr<DefaultsStore>& store = standardStore();
    if (!store) {
        // The path is fixed when the store is created. After resetStandard, the next call builds a
        // new store that reads the file again.
        store = std::make_unique<DefaultsStore>(documentsDirectory() + "/" + kStoreFileName);
    }
    return *store;
}

void DefaultsStore::resetStandard() {
    standardStore().reset();
}

DefaultsStore::DefaultsStore(std::string filePath) : filePath_(std::move(filePath)) {}

void DefaultsStore::loadOnce() {
    if (loaded_) {
        return;
    }
    // Set before reading, so a failed read is not retried on each access; whatever values_ holds
    // afterwards is what this run uses.
    loaded_ = true;
    removeStaleTemporaryFiles(filePath_, kStaleTemporaryAgeSeconds);
    struct stat status {};
    // lstat does not follow symlinks. Only a missing file or a missing directory on the path means
    // there is no store yet: the map stays empty and writing stays allowed. Any other lstat
    // failure goes on to readFile, which reports the reason.
    if (lstat(filePath_.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return;
    }
    std::string reason;
    switch (readFile(reason)) {
    case Reading::read:
        return;
    case Reading::notAStore:
        // The run starts from defaults. mayWrite_ stays true only if the damaged file was moved
        // out of the way, so a save can never overwrite it.
        values_.clear();
        mayWrite_ = setUnreadableFileAside();
        return;
    case Reading::notOpened:
        // Nothing says the file is damaged: the player's progress may be whole in it, so it stays as it is.
        mayWrite_ = false;
        platformLog(
            "settings store %s cannot be opened (%s); it is left as it is: this run starts from the "
            "default settings and saves none",
            pathExcerpt(filePath_).c_str(), reason.c_str());
        return;
    }
}

DefaultsStore::Reading DefaultsStore::readFile(std::string& reason) {
    // A FIFO in the store's place must not stop the start: it is refused without waiting.
    const int descriptor = openRegularFileForReading(filePath_, reason);
    if (descriptor < 0) {
        return Reading::notOpened;
    }
    // Once fdopen succeeds, the FILE owns the descriptor and fclose closes it. When fdopen fails,
    // the descriptor is closed by hand.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(descriptor, "rb"), &std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        close(descriptor);
        return Reading::notOpened;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError loaded = document.LoadFile(file.get());
    // A read error counts as "not opened" rather than damaged, so the file is kept in place
    // instead of being moved aside.
    if (loaded == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        reason = "it could not be read whole";
        return Reading::notOpened;
    }
    if (loaded != tinyxml2::XML_SUCCESS) {
        return Reading::notAStore;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The root must be <plist>, and its first <dict> child is the one used.
    const tinyxml2::XMLElement* dictionary = root && named(root, "plist") ? root->FirstChildElement("dict") : nullptr;
    if (!dictionary) {
        return Reading::notAStore;
    }
    // Each <key> is paired with the next sibling element. A value of any other type is skipped
    // because the loop moves on to the next <key>. A repeated key keeps its last readable value,
    // and a key with no element after it ends the loop.
    for (const tinyxml2::XMLElement* key = dictionary->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        const char* name = key->GetText() ? key->GetText() : "";
        if (!value) {
            break;
        }
        if (named(value, "true") || named(value, "false")) {
            values_[name] = Value{true, named(value, "true") ? 1 : 0};
        } else if (named(value, "integer") && value->GetText()) {
            char* end = nullptr;
            // errno is cleared so that an out-of-range number (ERANGE from this call) is rejected.
            // Text with no leading digits leaves end at the start and is skipped, while "12abc" is
            // accepted as 12.
            errno = 0;
            const long long number = std::strtoll(value->GetText(), &end, 10);
            if (end != value->GetText() && errno == 0) {
                values_[name] = Value{false, number};
            }
        }
    }
    return Reading::read;
}

bool DefaultsStore::setUnreadableFileAside() {
    std::string aside = filePath_ + kUnreadableSuffix;
    struct stat status {};
    // If X.unreadable and X.unreadable.1 both exist, the loop stops at X.unreadable.2.
    for (int attempt = 1; lstat(aside.c_str(), &status) == 0; ++attempt) {
        aside = filePath_ + kUnreadableSuffix + "." + std::to_string(attempt);
    }
    // When rename fails, the damaged file stays in place and writing stays off.
    if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
        platformLog("settings store %s cannot be read nor moved aside (%s); it will not be overwritten",
                    pathExcerpt(filePath_).c_str(), std::strerror(errno));
        return false;
    }
    platformLog("settings store %s cannot be read; kept as %s, settings start from their defaults",
                pathExcerpt(filePath_).c_str(), pathExcerpt(aside).c_str());
    return true;
}

std::optional<bool> DefaultsStore::boolForKey(const std::string& key) {
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    // An integer read as a boolean is true for any non-zero value; 7 gives true.
    return found->second.number != 0;
}

std::optional<long long> DefaultsStore::integerForKey(const std::string& key) {
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second.number;
}

void DefaultsStore::setBool(const std::string& key, bool value) {
    loadOnce();
    values_[key] = Value{true, value ? 1 : 0};
    dirty_ = true;
}

void DefaultsStore::setInteger(const std::string& key, long long value) {
    loadOnce();
    values_[key] = Value{false, value};
    dirty_ = true;
}

void DefaultsStore::removeValue(const std::string& key) {
    loadOnce();
    // Removing a key that is not there leaves dirty_ as it was, so it does not cause a write.
    dirty_ = values_.erase(key) > 0 || dirty_;
}

bool DefaultsStore::synchronize() {
    // With nothing pending this returns true without touching the file, even when writing is off.
    if (!dirty_) {
        return true;
    }
    // The file in the way was named when the store was opened.
    if (!mayWrite_) {
        return false;
    }
    // Prints to memory (no FILE) in indented rather than compact form.
    tinyxml2::XMLPrinter printer(nullptr, false);
    printer.PushDeclaration(kXmlDeclaration);
    printer.PushUnknown(kDocumentType);
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    printer.OpenElement("dict");
    for (const auto& [key, value] : values_) {
        printer.OpenElement("key");
        printer.PushText(key.c_str());
        printer.CloseElement();
        if (value.isBool) {
            printer.OpenElement(value.number != 0 ? "true" : "false");
        } else {
            printer.OpenElement("integer");
            printer.PushText(static_cast<int64_t>(value.number));
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    printer.CloseElement();
    const std::size_t slash = filePath_.rfind('/');
    // The parent directory is created first. A path with no slash, or a file directly under the
    // root (slash at 0), skips this step.
    if (slash != std::string::npos && slash > 0) {
        makeDirectories(filePath_.substr(0, slash));
    }
    const bool written =
        writeFileAtomically(filePath_, printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1),
                            FileReaders::ownerOnly);
    if (!written) {
        // Every change is saved at once: a folder that stays unwritable is said once, not at each change.
        if (!saveFailureSaid_) {
            platformLog("settings not saved: cannot write %s", pathExcerpt(filePath_).c_str());
            saveFailureSaid_ = true;
        }
        return false;
    }
    // A successful write re-arms the one-time log, so a later failure is logged again.
    saveFailureSaid_ = false;
    dirty_ = false;
    return true;
}

}  // namespace gx::platform
