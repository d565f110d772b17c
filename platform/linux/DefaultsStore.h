#pragma once

#include <map>
#include <optional>
#include <string>

namespace gx::platform {

// The per-user settings store: booleans and integers under text keys, kept in memory and written to a
// property-list file by synchronize (atomically: temporary file, then rename), readable by its owner only. A
// store file that was read and is not a store is never overwritten: it is moved aside under kUnreadableSuffix
// (logged) before a new one is written. One that cannot be opened (no permission, not a regular file) is
// left as it is and nothing is saved over it (logged once).
class DefaultsStore {
public:
    // The file in the documents folder that the shared store keeps.
    static constexpr const char* kStoreFileName = "UserDefaults.plist";
    // Added to the name of a store file that could not be read when it is moved aside (then ".1", ".2"...
    // when that name is taken).
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // Temporary files of killed writes older than this are removed when the store opens.
    static constexpr long kStaleTemporaryAgeSeconds = 60;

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

    // Writes pending changes to the file; true when there was nothing to write or the write succeeded. A
    // failed write is logged, unless the write before it failed too.
    bool synchronize();

    const std::string& filePath() const { return filePath_; }

private:
    struct Value {
        bool isBool;
        long long number;
    };

    enum class Reading {
        read,
        // Read, and not a store: damaged.
        notAStore,
        // Not opened or not read whole; `reason` says why.
        notOpened,
    };

    void loadOnce();
    Reading readFile(std::string& reason);
    // Moves an unreadable store file out of the way; false when it could not be moved.
    bool setUnreadableFileAside();

    std::string filePath_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // Cleared when a file that cannot be opened, or a damaged one that could not be moved aside, is in the
    // store's place: saving would destroy it.
    bool mayWrite_ = true;
    // Set by a failed write once it is logged; cleared by a write that succeeds.
    bool saveFailureSaid_ = false;
};

}  // namespace gx::platform
