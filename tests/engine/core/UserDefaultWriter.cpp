// A separate process for the settings tests: runs the given settings operations against the store in the
// given folders, as the game would in a later (or earlier) run.
//   UserDefaultWriter DOCUMENTS CACHES OPERATION...
//   OPERATION: setBool:KEY:0|1  setInteger:KEY:N  getBool:KEY  getInteger:KEY  flush
// get operations print "KEY=VALUE" lines.
#include "engine/core/GxUserDefault.h"
#include "platform/linux/PlatformDirectories.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    gx::platform::setDocumentsDirectoryOverride(argv[1]);
    gx::platform::setCachesDirectoryOverride(argv[2]);
    gx::GxUserDefault* settings = gx::GxUserDefault::sharedUserDefault();
    for (int index = 3; index < argc; ++index) {
        const std::string operation = argv[index];
        const std::size_t firstColon = operation.find(':');
        const std::size_t secondColon = operation.find(':', firstColon + 1);
        const std::string verb = operation.substr(0, firstColon);
        const std::string key = firstColon == std::string::npos ? "" : operation.substr(firstColon + 1, secondColon - firstColon - 1);
        const std::string value = secondColon == std::string::npos ? "" : operation.substr(secondColon + 1);
        if (verb == "setBool") {
            settings->setBoolForKey(key.c_str(), value == "1");
        } else if (verb == "setInteger") {
            settings->setIntegerForKey(key.c_str(), std::atoi(value.c_str()));
        } else if (verb == "getBool") {
            std::printf("%s=%d\n", key.c_str(), settings->getBoolForKey(key.c_str()) ? 1 : 0);
        } else if (verb == "getInteger") {
            std::printf("%s=%d\n", key.c_str(), settings->getIntegerForKey(key.c_str()));
        } else if (verb == "flush") {
            settings->flush();
        } else {
            return 2;
        }
    }
    gx::GxUserDefault::purgeSharedUserDefault();
    return 0;
}
