// The legacy settings file over arbitrary bytes: keys are read (moving them into the settings store and
// out of the file) and written. Both folders live in a private temporary folder, emptied after each run.
#include "engine/core/GxUserDefault.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& folder() {
    static const std::string path = [] {
        std::string created = "/tmp/fuzz_legacy_settings_XXXXXX";
        if (!mkdtemp(created.data())) {
            __builtin_trap();
        }
        gx::platform::setCachesDirectoryOverride(created);
        gx::platform::setDocumentsDirectoryOverride(created);
        return created;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& base = folder();
    gx::GxUserDefault* settings = gx::GxUserDefault::sharedUserDefault();
    const std::string& legacyPath = gx::GxUserDefault::getXMLFilePath();
    FILE* file = std::fopen(legacyPath.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        __builtin_trap();
    }
    for (const char* key : {"a", "level", "music", "b"}) {
        settings->getBoolForKey(key, true);
        settings->getIntegerForKey(key, 7);
    }
    settings->setIntegerForKey("score", static_cast<int>(size));
    settings->flush();

    gx::GxUserDefault::purgeSharedUserDefault();
    gx::platform::DefaultsStore::resetStandard();
    unlink(legacyPath.c_str());
    const std::string store = base + "/" + gx::platform::DefaultsStore::kStoreFileName;
    unlink(store.c_str());
    unlink((store + gx::platform::DefaultsStore::kUnreadableSuffix).c_str());
    return 0;
}
