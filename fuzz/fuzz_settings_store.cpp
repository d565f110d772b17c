// The settings store over arbitrary bytes read as its file: values are read, one is changed and the store
// is saved. An unreadable file is set aside by the store; both files are removed after each run.
#include "platform/linux/DefaultsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& storePath() {
    static const std::string path = [] {
        std::string folder = "/tmp/fuzz_settings_store_XXXXXX";
        if (!mkdtemp(folder.data())) {
            __builtin_trap();
        }
        return folder + "/UserDefaults.plist";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = storePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        __builtin_trap();
    }
    {
        gx::platform::DefaultsStore store(path);
        for (const char* key : {"", "music", "level", "score", "a"}) {
            store.boolForKey(key);
            store.integerForKey(key);
        }
        store.setInteger("level", static_cast<long long>(size) << 33);
        store.removeValue("music");
        store.synchronize();
    }
    gx::platform::DefaultsStore reloaded(path);
    reloaded.integerForKey("level");
    unlink(path.c_str());
    unlink((path + gx::platform::DefaultsStore::kUnreadableSuffix).c_str());
    return 0;
}
