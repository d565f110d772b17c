/*
 * Checks how NXApplicationContext turns the host's model name into a resolution class and a device
 * flag, both through the static classifier and at construction. It checks how setting a resolution
 * class rewrites the shared file utilities' search paths, resolution order and scale, and that the
 * context follows controller notifications only while it is alive. It also checks which scenes
 * plist the context reads for the language in LANGUAGE, and that it reads it only once. Each
 * context is created with new and ended with release, which also clears the shared context.
 */
#include "game/NXApplicationContext.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxString.h"
#include "game/ControllerNotification.h"
#include "platform/linux/HostDevice.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using noxvale::NXApplicationContext;

TEST(NXApplicationContextClass, ModelNamesGiveTheirDeviceClass) {
    struct Case {
        const char* model;
        int resolution;
        bool device;
    };
    // "desktop", "iPhone" and "iPad2,5,1" classify as devices of class 2, while the empty name and
    // ",5" are not devices and fall to class 1.
    const Case cases[] = {
        {"iPad2,5", 1, true},    {"iPad3,4", 2, true},   {"iPhone7,2", 2, true}, {"iPhone10,6", 2, true},
        {"iPhone4", 1, true},    {"iPod5,1", 1, true},   {"iPad1,1", 1, true},   {"iPhone4,1", 1, true},
        {"iPhone", 2, true},     {"desktop", 2, true},   {"iPad2,5,1", 2, true}, {"", 1, false},
        {",5", 1, false},
    };
    for (const Case& test : cases) {
        const NXApplicationContext::DeviceClass found = NXApplicationContext::classifyModelName(test.model);
        EXPECT_EQ(found.resolution, test.resolution) << test.model;
        EXPECT_EQ(found.device, test.device) << test.model;
    }
}

class NXApplicationContextTest : public game_test::GameFolderTest {};

TEST_F(NXApplicationContextTest, TheMachinesModelNameDecidesTheClassAtConstruction) {
    struct Case {
        const char* model;
        int resolution;
        bool device;
        float scale;
    };
    const Case cases[] = {{"", 1, false, 1.0f}, {"iPad2,5", 1, true, 1.0f}, {"iPad3,4", 2, true, 2.0f}};
    for (const Case& test : cases) {
        // Set before construction, because the context classifies the host's model name in its
        // constructor.
        gx::platform::currentDevice().modelName = test.model;
        auto* context = new NXApplicationContext();
        // Constructing the context makes it the shared one; releasing it clears that again, which
        // the loop checks each round.
        EXPECT_EQ(NXApplicationContext::sharedContext(), context);
        EXPECT_EQ(context->getResolution(), test.resolution) << test.model;
        EXPECT_EQ(context->isDevice(), test.device) << test.model;
        EXPECT_EQ(context->getScale(), test.scale) << test.model;
        EXPECT_EQ(context->isMobile(), test.device) << test.model;
        context->release();
        EXPECT_EQ(NXApplicationContext::sharedContext(), nullptr);
    }
}

TEST_F(NXApplicationContextTest, ResolutionClassesSetSearchPathsOrderAndScale) {
    struct Case {
        int resolution;
        std::vector<std::string> searchPaths;
        std::vector<std::string> resolutionsOrder;
        float scale;
    };
    // The resource root, and the files outside any resolution folder, are searched last.
    const Case cases[] = {
        {2, {"UI/", "hd/", ""}, {"resources-ipad/", ""}, 2.0f},
        {3, {"UI/", "ipadhd/", ""}, {"resources-ipadhd/", ""}, 4.0f},
        {1, {"UI/", "sd/", ""}, {"resources-iphone/", ""}, 1.0f},
        {7, {"UI/", ""}, {""}, 1.0f},
    };
    auto* context = new NXApplicationContext();
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    for (const Case& test : cases) {
        context->setResolution(test.resolution);
        EXPECT_EQ(context->getResolution(), test.resolution);
        EXPECT_EQ(fileUtils->getSearchPaths(), test.searchPaths) << test.resolution;
        EXPECT_EQ(fileUtils->getSearchResolutionsOrder(), test.resolutionsOrder) << test.resolution;
        EXPECT_EQ(context->getScale(), test.scale) << test.resolution << ": an unknown class keeps the scale";
    }
    // The search paths are now UI/, the root and extra. Setting the same class again must not
    // rebuild them, so the count stays at 3.
    fileUtils->addSearchPath("extra");
    context->setResolution(7);
    EXPECT_EQ(fileUtils->getSearchPaths().size(), 3u) << "the held class leaves the search paths alone";
    context->release();
}

TEST_F(NXApplicationContextTest, ControllerNotificationSetsTheFlag) {
    auto* context = new NXApplicationContext();
    EXPECT_FALSE(context->isControllerConnected());
    // The context reacts to the posted notification alone, with no call on the context in between.
    oruk::postControllerNotification(true);
    EXPECT_TRUE(context->isControllerConnected());
    oruk::postControllerNotification(false);
    EXPECT_FALSE(context->isControllerConnected());
    context->release();
    // After release the context must no longer observe, so this post must not reach it.
    oruk::postControllerNotification(true);  // no longer observed: nothing may reach the freed context
}

// Which scenes file a language reads: its own when it has "scenes", else "oruk.plist".
TEST_F(NXApplicationContextTest, ScenesFileOfTheLanguageFallsBackToTheDefault) {
    // The three states the French plist can be in for a case.
    enum class French { withScenes, withoutScenes, absent };
    struct Case {
        const char* language;
        French french;
        const char* expectedMarker;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", French::withScenes, "french"},
        {"fr_FR.UTF-8", French::withoutScenes, "default"},
        {"fr_FR.UTF-8", French::absent, "default"},
        {"en_GB.UTF-8", French::withScenes, "default"},
    };
    // Written once, before the loop; every fallback case must read this "default" marker.
    writeScenes(NXApplicationContext::kDefaultScenesFile, game_test::scenesDictionary("default", {}));
    game_test::LanguageApplication application;
    for (const Case& test : cases) {
        // Removed every round, so a file written by an earlier case cannot leak into the next one.
        std::filesystem::remove(resourcePath("oruk_fr.plist"));
        if (test.french == French::withScenes) {
            writeScenes("oruk_fr.plist", game_test::scenesDictionary("french", {}));
        } else if (test.french == French::withoutScenes) {
            gx::GxDictionary* noScenes = gx::GxDictionary::create();
            noScenes->setObject(gx::GxString::create("french"), "marker");
            writeScenes("oruk_fr.plist", noScenes);
        }
        // Cached file lookups are dropped, so a file just written or removed is looked up afresh.
        gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
        // The language comes from LANGUAGE. en_GB reads the default even while a French file with
        // scenes exists.
        setenv("LANGUAGE", test.language, 1);
        auto* context = new NXApplicationContext();
        gx::GxDictionary* scenes = context->scenesDictionary();
        ASSERT_NE(scenes, nullptr) << test.language;
        auto* entry = dynamic_cast<gx::GxDictionary*>(scenes->objectForKey("scenes"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->valueForKey("marker")->getString(), test.expectedMarker) << test.language;
        // A second call returns the same dictionary pointer, so the file is not read again.
        EXPECT_EQ(context->scenesDictionary(), scenes) << "read once";
        context->release();
    }
}

TEST_F(NXApplicationContextTest, WithoutAnyScenesFileTheDictionaryIsNull) {
    // No plist is written here, so neither a language file nor the default exists and the context
    // has nothing to read.
    game_test::LanguageApplication application;
    auto* context = new NXApplicationContext();
    EXPECT_EQ(context->scenesDictionary(), nullptr);
    context->release();
}

}  // namespace
