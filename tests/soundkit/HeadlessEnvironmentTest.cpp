#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Setting {
    std::string name;
    std::string value;
};

// The harness's settings as the build knows them: "NAME=value" entries separated by commas.
std::vector<Setting> harnessSettings() {
    std::vector<Setting> settings;
    std::istringstream entries(GX_TEST_ENVIRONMENT_ENTRIES);
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::size_t equals = entry.find('=');
        settings.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return settings;
}

// Each test process must get every setting of the harness, not the first alone: without
// ALSOFT_DRIVERS=null the sound kit's tests open the machine's sound card.
TEST(HeadlessEnvironment, EveryHarnessSettingReachesTheTest) {
    const std::vector<Setting> settings = harnessSettings();
    ASSERT_FALSE(settings.empty());
    int present = 0;
    for (const Setting& setting : settings) {
        const char* value = std::getenv(setting.name.c_str());
        present += value != nullptr && setting.value == value ? 1 : 0;
    }
    if (present == 0) {
        GTEST_SKIP() << "run by hand, outside the test harness";
    }
    for (const Setting& setting : settings) {
        const char* value = std::getenv(setting.name.c_str());
        EXPECT_STREQ(value, setting.value.c_str()) << setting.name;
    }
}

}  // namespace
