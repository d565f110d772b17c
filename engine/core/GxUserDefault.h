#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace gx {

// The engine's persistent settings: booleans and integers under text keys, kept in the platform's defaults
// store. An older form of the store kept the same keys in "UserDefault.xml" in the caches folder; every read
// or write of a key first moves that key out of the file, which empties itself key by key and is finally
// removed.
class GxUserDefault {
public:
    static constexpr const char* kLegacyFileName = "UserDefault.xml";

    static GxUserDefault* sharedUserDefault();
    static void purgeSharedUserDefault();

    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);

    // Not written to disk until flush.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void flush();

    // Caches folder + "/UserDefault.xml", computed once per process.
    static const std::string& getXMLFilePath();

private:
    GxUserDefault() = default;

    static void initXMLFilePath();
    // True when a regular file is there to read. Anything else there (a folder, a FIFO, a file without
    // permissions) is left as it is, said in one line and passed by.
    static bool isXMLFileExist();
    // The legacy element named `key`, and the document holding it (the caller deletes the document).
    static tinyxml2::XMLElement* getXMLNodeForKey(const char* key, tinyxml2::XMLDocument** document);
    // Removes the element (when there is one) and saves the legacy file; deletes the document.
    static void deleteNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node);
    // Takes the key out of the legacy file, when the file still holds it.
    static void removeLegacyKey(const char* key);
    // Saves the store holding a migrated value, then removes the value from the legacy file; a failed save
    // (logged by the store) leaves the legacy file as it was. Deletes the document.
    static void finishMigration(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node);
};

}  // namespace gx
