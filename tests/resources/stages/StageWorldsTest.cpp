// The worlds list of the scenes files as the game reads it: two worlds of three stages with their
// level documents, music, names and time limits, the badges that open each next world, and every
// notice text the stages' notices ask for, in English and in French.
#include "tests/resources/stages/StageFixture.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "game/ProgressStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace stages_test {
namespace {

constexpr int kNoticeTag = 7;
// A stage's badges: its atoms, its time, its molecule.
constexpr std::size_t kBadgesPerStage = 3;

class Walk : public oruk::user::visitor {
public:
    void visitStage(const oruk::user::stage_record& record) override { stages.push_back(record); }
    void visitWorld(const oruk::user::world_record& record) override { worlds.push_back(record); }

    std::vector<oruk::user::stage_record> stages;
    std::vector<oruk::user::world_record> worlds;
};

gx::GxDictionary* readBundleDictionary(const std::string& name) {
    return gx::GxDictionary::createWithContentsOfFile((std::string(GX_BUNDLE_DIR) + "/" + name).c_str());
}

template <typename Container>
Container* child(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dynamic_cast<Container*>(dictionary->objectForKey(key)) : nullptr;
}

// The "message" of every notice sprite of a level document's node tree.
void collectNoticeKeys(gx::GxArray* nodes, std::set<std::string>& keys) {
    if (nodes == nullptr) {
        return;
    }
    for (gx::GxObject* element : *nodes) {
        auto* node = dynamic_cast<gx::GxDictionary*>(element);
        if (child<gx::GxDictionary>(node, "TextureProperties") != nullptr &&
            child<gx::GxDictionary>(node, "TextureProperties")->valueForKey("Tag")->intValue() == kNoticeTag) {
            keys.insert(child<gx::GxDictionary>(child<gx::GxDictionary>(node, "CustomClassInfo"), "ClassRepresentation")
                            ->valueForKey("message")
                            ->getString());
        }
        collectNoticeKeys(child<gx::GxArray>(node, "Children"), keys);
    }
}

class StageWorlds : public BundleStageTest {};

TEST_F(StageWorlds, TwoWorldsOfThreeStagesWithTheirDocumentsMusicNamesAndTimes) {
    Walk walk;
    oruk::user::sharedUser().visit(walk);
    ASSERT_EQ(walk.worlds.size(), 2u);
    // A world's count opens the world after it and is counted over it and the worlds before: some
    // badges, more for each world, and no more than its stages and theirs can give.
    int previousNeeded = 0;
    std::size_t stagesSoFar = 0;
    for (const oruk::user::world_record& world : walk.worlds) {
        SCOPED_TRACE(world.id);
        EXPECT_FALSE(world.name.empty());
        stagesSoFar += static_cast<std::size_t>(std::count_if(
            walk.stages.begin(), walk.stages.end(),
            [&world](const oruk::user::stage_record& stage) { return stage.world == world.id; }));
        EXPECT_GT(world.badgesNeeded, previousNeeded);
        EXPECT_LE(static_cast<std::size_t>(world.badgesNeeded), kBadgesPerStage * stagesSoFar);
        previousNeeded = world.badgesNeeded;
    }
    ASSERT_EQ(application->eventDescription("/Music/NoSuchMusic"), nullptr) << "the banks tell a missing event";
    std::vector<int> ids;
    for (const oruk::user::stage_record& stage : walk.stages) {
        SCOPED_TRACE(stage.id);
        ids.push_back(stage.id);
        EXPECT_EQ(stage.filename, "stage" + std::to_string(stage.id) + ".plist");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(GX_BUNDLE_DIR) + "/" + stage.filename));
        EXPECT_NE(application->eventDescription(stage.background), nullptr) << stage.background;
        EXPECT_FALSE(stage.name.empty());
        EXPECT_GT(stage.timeLimit, 0);
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 201, 202, 203}));
}

TEST_F(StageWorlds, EveryNoticeOfEveryStageHasItsTextInEachLanguage) {
    for (const char* scenesFile : {"oruk.plist", "oruk_fr.plist"}) {
        SCOPED_TRACE(scenesFile);
        gx::GxArray* worlds = child<gx::GxArray>(readBundleDictionary(scenesFile), "worlds");
        ASSERT_NE(worlds, nullptr);
        for (gx::GxObject* world : *worlds) {
            gx::GxArray* stages = child<gx::GxArray>(dynamic_cast<gx::GxDictionary*>(world), "stages");
            ASSERT_NE(stages, nullptr);
            for (gx::GxObject* element : *stages) {
                auto* stage = dynamic_cast<gx::GxDictionary*>(element);
                const std::string file = stage->valueForKey("filename")->getString();
                SCOPED_TRACE(file);
                std::set<std::string> keys;
                gx::GxArray* layers = child<gx::GxArray>(readBundleDictionary(file), "NODES_INFO");
                collectNoticeKeys(layers, keys);
                EXPECT_FALSE(keys.empty()) << "every stage explains something";
                auto* notices = child<gx::GxDictionary>(stage, "notices");
                ASSERT_NE(notices, nullptr);
                EXPECT_EQ(notices->count(), keys.size()) << "no text without its notice";
                for (const std::string& key : keys) {
                    EXPECT_FALSE(notices->valueForKey(key)->getString().empty()) << key;
                }
            }
        }
    }
}

}  // namespace
}  // namespace stages_test
