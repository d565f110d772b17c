#include "platform/linux/DefaultsStore.h"

#include "platform/linux/AtomicFile.h"
#include "platform/linux/PlatformDirectories.h"

#include <plist/plist.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace gx::platform {

namespace {

// The settings file is small; anything larger is not ours and is not loaded.
constexpr std::size_t kMaxStoreFileSize = 16 * 1024 * 1024;

std::unique_ptr<DefaultsStore>& standardStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

}  // namespace

DefaultsStore& DefaultsStore::standard() {
    std::unique_ptr<DefaultsStore>& store = standardStore();
    if (!store) {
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
    loaded_ = true;
    std::ifstream file(filePath_, std::ios::binary);
    if (!file) {
        return;
    }
    std::vector<char> bytes;
    bytes.reserve(4096);
    std::istreambuf_iterator<char> begin(file), end;
    for (; begin != end && bytes.size() <= kMaxStoreFileSize; ++begin) {
        bytes.push_back(*begin);
    }
    if (bytes.empty() || bytes.size() > kMaxStoreFileSize) {
        return;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistHolder holder(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        return;
    }
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(root, iterator, &key, &item);
        if (!key) {
            break;
        }
        if (plist_get_node_type(item) == PLIST_BOOLEAN) {
            uint8_t flag = 0;
            plist_get_bool_val(item, &flag);
            values_[key] = Value{true, flag ? 1 : 0};
        } else if (plist_get_node_type(item) == PLIST_UINT) {
            uint64_t number = 0;
            plist_get_uint_val(item, &number);
            values_[key] = Value{false, static_cast<long long>(number)};
        }
        free(key);
    }
    free(iterator);
}

std::optional<bool> DefaultsStore::boolForKey(const std::string& key) {
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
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
    dirty_ = values_.erase(key) > 0 || dirty_;
}

bool DefaultsStore::synchronize() {
    if (!dirty_) {
        return true;
    }
    PlistHolder root(plist_new_dict());
    for (const auto& [key, value] : values_) {
        plist_t item = value.isBool ? plist_new_bool(value.number != 0)
                                    : plist_new_uint(static_cast<uint64_t>(value.number));
        plist_dict_set_item(static_cast<plist_t>(root.get()), key.c_str(), item);
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    if (!xml) {
        return false;
    }
    const std::size_t slash = filePath_.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        makeDirectories(filePath_.substr(0, slash));
    }
    const bool written = writeFileAtomically(filePath_, xml, length);
    plist_to_xml_free(xml);
    if (written) {
        dirty_ = false;
    }
    return written;
}

}  // namespace gx::platform
