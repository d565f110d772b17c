#pragma once

#include "engine/scene/GxApplication.h"
#include "engine/scene/GxScene.h"
#include "game/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gx {
class GxDictionary;
}

namespace game_test {

// One stage of a scenes file: its level document, music, name and time limit ("" leaves a key out).
struct StageEntry {
    std::string filename;
    std::string background;
    std::string name;
    std::string time;
};

struct WorldEntry {
    std::string name;
    std::string badges;
    std::vector<StageEntry> stages;
};

// A scenes dictionary with a "scenes" entry holding `marker` under "marker", and the worlds.
gx::GxDictionary* scenesDictionary(const std::string& marker, const std::vector<WorldEntry>& worlds);
void writeDictionary(gx::GxDictionary* dictionary, const std::string& path);

// The game's application for tests: it draws through the program's GL view, its registered first
// scene is a plain engine scene, and going to the background and back changes nothing.
class TestApplication : public oruk::application {
public:
    TestApplication();
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// An engine application that answers only the user's language, for what needs no sound.
class LanguageApplication : public gx::GxApplication {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Every test gets its own folder: the resources (the game's banks unless asked otherwise, and
// the scenes files it writes), the user's documents and caches, a fresh user-defaults store and
// fresh file utilities. The sound kit runs silent unless a test records it.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string resourcePath(const std::string& name) const { return resources + "/" + name; }
    void writeGameBanks();
    void writeScenes(const std::string& fileName, gx::GxDictionary* dictionary) {
        writeDictionary(dictionary, resourcePath(fileName));
    }

    std::string folder;
    std::string resources;
};

// The game's application over the generated banks, made after the folder is ready. Each test's
// autorelease pool is drained (as after a frame) before the application and its kit go.
class GameApplicationTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Ends the current application (if any) and makes a new one, as a new process would.
    TestApplication& startApplication();
    void endApplication();
    static void drainPool();

    std::unique_ptr<TestApplication> application;
};

}  // namespace game_test
