#pragma once

#include <map>
#include <optional>
#include <string>

namespace gx::platform {

// The per-user settings store: booleans and integers under text keys, kept in memory and written to a
// property-list file by synchronize (atomically: temporary file, then rename).
class DefaultsStore {
public:
    // The file in the documents folder that the shared store keeps.
    static constexpr const char* kStoreFileName = "UserDefaults.plist";

    // The process-wide store, loaded from documentsDirectory()/kStoreFileName on first use.
    static DefaultsStore& standard();
    // Forgets the process-wide store (unsaved changes are lost); the next standard() loads the file anew,
    // as a new process would.
    static void resetStandard();

    explicit DefaultsStore(std::string filePath);

    // Stored value as a truth value (integers: non-zero) or as an integer (booleans: 1 or 0); nothing when
    // the key is absent.
    std::optional<bool> boolForKey(const std::string& key);
    std::optional<long long> integerForKey(const std::string& key);

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, long long value);
    void removeValue(const std::string& key);

    // Writes pending changes to the file; true when there was nothing to write or the write succeeded.
    bool synchronize();

    const std::string& filePath() const { return filePath_; }

private:
    struct Value {
        bool isBool;
        long long number;
    };

    void loadOnce();

    std::string filePath_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace gx::platform
