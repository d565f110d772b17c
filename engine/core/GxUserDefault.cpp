/*
 * Keeps one shared settings object whose reads and writes go to the platform defaults store,
 * moving any key still found in the legacy XML file into the store first. A getter loads and
 * parses the whole legacy file and takes the element named by the key. It then writes that
 * element's value to the store, and only after the store synchronizes removes the element and
 * rewrites the file atomically. Setters drop the legacy element before storing. The file's path
 * and the refused-file flag are process-wide; sharedUserDefault computes the path before any
 * instance exists, and the file checks rely on that.
 */
#include "engine/core/GxUserDefault.h"

#include "engine/core/GxFileUtils.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/PlatformLog.h"
#include "platform/linux/RegularFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace gx {

namespace {

constexpr const char* kTrueText = "true";

// Created by the first sharedUserDefault call and deleted by purgeSharedUserDefault; the call
// after a purge makes a fresh one.
GxUserDefault* sharedInstance = nullptr;
std::string legacyFilePath;
bool legacyFilePathComputed = false;
// Set when something in the legacy file's place cannot be opened as a file: said once, then passed by
// until the instance is purged.
bool legacyFileRefused = false;

platform::DefaultsStore& store() {
    return platform::DefaultsStore::standard();
}

// Integers are ints to the game: a larger stored or legacy value saturates rather than wrapping around.
int clampedToInt(long long value) {
    // For example a stored 3000000000 comes back as 2147483647, and -3000000000 as INT_MIN.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The legacy file's integers were written as decimal text and read by their leading digits.
int legacyInteger(const char* text) {
    // strtoll stops at the first non-digit, so "42abc" gives 42 and text with no leading number
    // gives 0.
    return clampedToInt(std::strtoll(text, nullptr, 10));
}

}  // namespace

GxUserDefault* GxUserDefault::sharedUserDefault() {
    initXMLFilePath();
    if (!sharedInstance) {
        sharedInstance = new GxUserDefault();
    }
    return sharedInstance;
}

void GxUserDefault::purgeSharedUserDefault() {
    // The instance holds nothing; deleting it rather than dropping the pointer keeps the process leak-free.
    delete sharedInstance;
    sharedInstance = nullptr;
    // Clearing the flag lets the next instance look at the legacy file's place again, and log once
    // more if it is still unreadable.
    legacyFileRefused = false;
}

void GxUserDefault::initXMLFilePath() {
    if (!legacyFilePathComputed) {
        legacyFilePath = platform::cachesDirectory() + "/" + kLegacyFileName;
        legacyFilePathComputed = true;
    }
}

const std::string& GxUserDefault::getXMLFilePath() {
    initXMLFilePath();
    return legacyFilePath;
}

bool GxUserDefault::isXMLFileExist() {
    if (legacyFileRefused) {
        return false;
    }
    struct stat status {};
    // Only a missing path, or a missing folder on the way, counts as no file; any other lstat
    // failure goes on to the open so that its reason is logged.
    if (lstat(legacyFilePath.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return false;
    }
    // Opened without waiting: a FIFO there would hold the start until a writer came.
    std::string reason;
    const int descriptor = platform::openRegularFileForReading(legacyFilePath, reason);
    if (descriptor < 0) {
        // Nothing says what it holds is lost: it stays as it is, and the store answers every key.
        legacyFileRefused = true;
        platform::platformLog("legacy settings file %s cannot be opened (%s); it is left as it is and not read",
                              legacyFilePath.c_str(), reason.c_str());
        return false;
    }
    close(descriptor);
    return true;
}

tinyxml2::XMLElement* GxUserDefault::getXMLNodeForKey(const char* key, tinyxml2::XMLDocument** document) {
    *document = nullptr;
    if (!key || !isXMLFileExist()) {
        return nullptr;
    }
    // Whitespace is kept so that values are compared and rewritten exactly as stored.
    auto xml = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        GxFileUtils::sharedFileUtils()->getFileData(legacyFilePath.c_str(), "rb", &size));
    if (!bytes) {
        platform::platformLog("can not read xml file");
        return nullptr;
    }
    xml->Parse(reinterpret_cast<const char*>(bytes.get()), size);
    bytes.reset();
    tinyxml2::XMLElement* root = xml->FirstChildElement();
    if (!root) {
        platform::platformLog("read root node error");
        return nullptr;
    }
    tinyxml2::XMLElement* first = root->FirstChildElement();
    // A root with no elements left means every key has moved to the store, so the emptied file
    // itself is removed.
    if (!first) {
        std::remove(legacyFilePath.c_str());
        return nullptr;
    }
    for (tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement()) {
        if (std::strcmp(element->Name(), key) == 0) {
            *document = xml.release();
            return element;
        }
    }
    return nullptr;
}

void GxUserDefault::deleteNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node) {
    // Taking ownership first means the document is deleted on every path, including a null node.
    std::unique_ptr<tinyxml2::XMLDocument> owned(document);
    if (!document || !node) {
        return;
    }
    node->Parent()->DeleteChild(node);
    tinyxml2::XMLPrinter printer(nullptr, false);
    document->Print(&printer);
    // Written atomically so that a crash mid-save cannot tear the keys still waiting in the file.
    platform::writeFileAtomically(legacyFilePath, printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1),
                                  platform::FileReaders::ownerOnly);
}

void GxUserDefault::finishMigration(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node) {
    // If the store cannot be saved, the legacy element is kept, so the value is migrated again on
    // a later read instead of being lost.
    if (store().synchronize()) {
        deleteNode(document, node);
    } else {
        delete document;
    }
}

bool GxUserDefault::getBoolForKey(const char* key) {
    return getBoolForKey(key, false);
}

bool GxUserDefault::getBoolForKey(const char* key, bool defaultValue) {
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(key, &document);
    if (node && node->FirstChild()) {
        // Only the exact text "true" reads as true; "TRUE", "1" or any other text migrates as
        // false.
        const bool value = std::strcmp(node->FirstChild()->Value(), kTrueText) == 0;
        store().setBool(key, value);
        finishMigration(document, node);
        return value;
    }
    // Either no element matched (node and document both null) or the element had no text; an empty
    // element is removed and the file saved, so it is not looked up again.
    deleteNode(document, node);
    if (!key) {
        return defaultValue;
    }
    const std::optional<bool> stored = store().boolForKey(key);
    return stored ? *stored : defaultValue;
}

int GxUserDefault::getIntegerForKey(const char* key) {
    return getIntegerForKey(key, 0);
}

int GxUserDefault::getIntegerForKey(const char* key, int defaultValue) {
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(key, &document);
    if (node && node->FirstChild()) {
        // The legacy text is clamped to an int before it is stored, so the store and the returned
        // value agree.
        const int value = legacyInteger(node->FirstChild()->Value());
        store().setInteger(key, value);
        finishMigration(document, node);
        return value;
    }
    deleteNode(document, node);
    if (!key) {
        return defaultValue;
    }
    const std::optional<long long> stored = store().integerForKey(key);
    return stored ? clampedToInt(*stored) : defaultValue;
}

void GxUserDefault::removeLegacyKey(const char* key) {
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(key, &document);
    deleteNode(document, node);
}

void GxUserDefault::setBoolForKey(const char* key, bool value) {
    // The legacy element goes first; otherwise a later read would find it and migrate its old
    // value over the one set here.
    removeLegacyKey(key);
    if (key) {
        store().setBool(key, value);
    }
}

void GxUserDefault::setIntegerForKey(const char* key, int value) {
    removeLegacyKey(key);
    if (key) {
        store().setInteger(key, value);
    }
}

void GxUserDefault::flush() {
    // Writes the store's pending values to disk; whether that succeeded is not passed on to the
    // caller.
    store().synchronize();
}

}  // namespace gx
