// The game's own stages as the level screen plays them, entered from the welcome screen as a stage tile
// enters them: on each stage's winning road every notice reads whole where the hero meets it, inside the
// window and clear of the counters, the pause button and the on-screen pad; and wherever the hero stands
// still on that road, or on the second stage's road into its spike pit, once the camera has settled no
// notice in sight sits under the counters or the pause button or is cut at the window's top or bottom.
// A notice is a sign in the world: it may pass under them while the camera moves.
#include "engine/core/GxArray.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/CharacterNotifications.h"
#include "game/NXLeveleditorNode.h"
#include "game/Notice.h"
#include "game/PlayContext.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "platform/ios/InputScript.h"
#include "screens/NXControllerNode.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXPauseNode.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

using noxvale::NXLevelLayer;

constexpr int kStageIds[] = {101, 102, 103, 201, 202, 203};
// Longer than any scripted win.
constexpr int kFrameLimit = 3600;
constexpr float kWindowWidth = 480.0f;
constexpr float kWindowHeight = 320.0f;
// Frames for the camera to settle once the hero stops: its slowest easing takes about a hundred.
constexpr int kSettleFrames = 240;
// Points: a notice that moved less than this since the last frame stands still in the window.
constexpr float kSettled = 0.01f;

// A stage's scripted road: its winning script, or with a suffix the one that ends in a death.
struct Road {
    const char* name;
    int stageId;
    const char* suffix;
};

const Road kRoads[] = {{"Stage101", 101, ""},
                       {"Stage102", 102, ""},
                       {"Stage102IntoTheSpikes", 102, "-death"},
                       {"Stage103", 103, ""},
                       {"Stage201", 201, ""},
                       {"Stage202", 202, ""},
                       {"Stage203", 203, ""}};

std::string scriptPath(int stageId, const std::string& suffix = "") {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/resources/stages/scripts/stage" + std::to_string(stageId) +
           suffix + ".input";
}

oruk::context& playContext() {
    return *oruk::application::sharedContext();
}

// The node's box in the window's points.
gx::GxRect windowBox(gx::GxNode* node) {
    const gx::GxRect box = node->boundingBox();
    const gx::GxPoint lower = node->getParent()->convertToWorldSpace(box.origin);
    const gx::GxPoint upper =
        node->getParent()->convertToWorldSpace(gx::GxPoint(box.getMaxX(), box.getMaxY()));
    return gx::GxRect(std::min(lower.x, upper.x), std::min(lower.y, upper.y), std::fabs(upper.x - lower.x),
                      std::fabs(upper.y - lower.y));
}

// The boxes of what the node shows: each visible picture, label and button under it.
void collectShownBoxes(gx::GxNode* node, std::vector<gx::GxRect>& boxes) {
    if (!node->isVisible()) {
        return;
    }
    gx::GxArray* children = node->getChildren();
    const bool drawnWhole = dynamic_cast<gx::extension::GxControlButton*>(node) != nullptr ||
                            dynamic_cast<gx::extension::GxScale9Sprite*>(node) != nullptr;
    if (drawnWhole || children == nullptr || children->count() == 0) {
        boxes.push_back(windowBox(node));
        return;
    }
    for (unsigned index = 0; index < children->count(); ++index) {
        collectShownBoxes(static_cast<gx::GxNode*>(children->objectAtIndex(index)), boxes);
    }
}

std::string describe(const gx::GxRect& box) {
    std::ostringstream text;
    text << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY()
         << ")";
    return text.str();
}

bool sameBox(const gx::GxRect& a, const gx::GxRect& b) {
    return std::fabs(a.getMinX() - b.getMinX()) < kSettled && std::fabs(a.getMinY() - b.getMinY()) < kSettled &&
           std::fabs(a.getMaxX() - b.getMaxX()) < kSettled && std::fabs(a.getMaxY() - b.getMaxY()) < kSettled;
}

// How a road ends, as the game posts it: the hero's win or his death.
class RoadEnd : public gx::GxObject {
public:
    RoadEnd() {
        oruk::addCharacterWinObserver(this, static_cast<gx::SEL_CallFuncO>(&RoadEnd::onEnd));
        oruk::addCharacterDieObserver(this, static_cast<gx::SEL_CallFuncO>(&RoadEnd::onEnd));
    }
    ~RoadEnd() override {
        oruk::removeCharacterWinObserver(this);
        oruk::removeCharacterDieObserver(this);
    }
    RoadEnd(const RoadEnd&) = delete;
    RoadEnd& operator=(const RoadEnd&) = delete;

    void onEnd(gx::GxObject*) { ended = true; }

    bool ended = false;
};

class StageNoticesFixture : public LevelScreenFixture {
protected:
    // The stage entered from the welcome screen, as a stage tile enters it.
    NXLevelLayer* enterFromTheMenus(int stageId) {
        launchOnWelcome();
        return enterStage(stageId);
    }

    // What covers the stage: the counters, the pause button and the on-screen pad, in the window's points.
    static std::vector<gx::GxRect> coveringBoxes(NXLevelLayer* level) {
        std::vector<gx::GxRect> covers;
        collectShownBoxes(level->getNodeInformations(), covers);
        collectShownBoxes(level->getNodeController(), covers);
        collectShownBoxes(level->getButtonDebug(), covers);
        return covers;
    }

    static std::vector<LVSprite*> stageNotices(NXLevelLayer* level) {
        std::vector<LVSprite*> notices;
        for (gx::GxObject* object :
             *level->getNodeLeveleditor()->getLoader()->spritesWithTag(oruk::sprites::notice::kTag)) {
            notices.push_back(static_cast<LVSprite*>(object));
        }
        return notices;
    }

    // One frame of the level screen; while the level runs, the script's events of the level's next
    // frame come first, as the keyboard gives them.
    void playFrame(InputScript& script) {
        if (playContext().levelRunning) {
            script.deliverFrame(levelFrame_ + 1,
                                [this](std::uint32_t code, bool pressed) { keys->gxKeyUpdate(code, pressed); });
        }
        runFrames(1);
        if (playContext().levelRunning) {
            ++levelFrame_;
        }
    }

    // Holds the stage where it is, as the pause holds it but with the counters in sight: the world, the
    // hero and the machines keep still while the camera settles, as it does around a hero who stops
    // there. Whether the notices came to rest in the window.
    bool holdStill(const std::vector<LVSprite*>& notices) {
        playContext().levelRunning = false;
        LevelLoader::setPaused(true);
        std::vector<gx::GxRect> shown = windowBoxes(notices);
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            runFrames(1);
            const std::vector<gx::GxRect> now = windowBoxes(notices);
            if (std::equal(now.begin(), now.end(), shown.begin(), sameBox)) {
                return true;
            }
            shown = now;
        }
        return false;
    }

    // The stage goes on from where it was held, as after the pause.
    static void goOn() {
        LevelLoader::setPaused(false);
        playContext().levelRunning = true;
    }

    long levelFrame() const { return levelFrame_; }

private:
    static std::vector<gx::GxRect> windowBoxes(const std::vector<LVSprite*>& notices) {
        std::vector<gx::GxRect> boxes;
        for (LVSprite* notice : notices) {
            boxes.push_back(windowBox(notice));
        }
        return boxes;
    }

    // The level's frames count from the frame the level screen came on stage.
    long levelFrame_ = 1;
};

class StageNoticesTest : public StageNoticesFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StageNoticesTest, EveryNoticeReadsWholeWhereTheHeroMeetsIt) {
    NXLevelLayer* level = enterFromTheMenus(GetParam());
    ASSERT_NE(level, nullptr);
    const std::vector<gx::GxRect> covers = coveringBoxes(level);
    ASSERT_FALSE(covers.empty());
    noxvale::NXLeveleditorNode* stage = level->getNodeLeveleditor();
    const std::vector<LVSprite*> notices = stageNotices(level);
    ASSERT_FALSE(notices.empty());

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scriptPath(GetParam()), script, error)) << error;
    std::vector<bool> met(notices.size(), false);
    for (int frame = 0; frame < kFrameLimit && std::count(met.begin(), met.end(), false) > 0 &&
                        !level->getNodePause()->isVisible();
         ++frame) {
        playFrame(script);
        oruk::sprites::character* hero = stage->getHero();
        if (hero == nullptr || !hero->isVisible()) {
            continue;
        }
        for (std::size_t index = 0; index < notices.size(); ++index) {
            LVSprite* notice = notices[index];
            if (met[index] ||
                std::fabs(hero->getPositionX() - notice->getPositionX()) > notice->boundingBox().size.width / 2) {
                continue;
            }
            met[index] = true;
            const gx::GxRect box = windowBox(notice);
            SCOPED_TRACE(notice->uniqueName() + " met at frame " + std::to_string(frame) + ", shown at " +
                         describe(box));
            EXPECT_TRUE(box.getMinX() >= 0.0f && box.getMinY() >= 0.0f && box.getMaxX() <= kWindowWidth &&
                        box.getMaxY() <= kWindowHeight)
                << "cut by the window's edge";
            for (const gx::GxRect& cover : covers) {
                EXPECT_FALSE(box.intersectsRect(cover)) << "under " << describe(cover);
            }
        }
    }
    for (std::size_t index = 0; index < notices.size(); ++index) {
        EXPECT_TRUE(met[index]) << notices[index]->uniqueName() << " never met on the winning road";
    }
}

class StageNoticeStopsTest : public StageNoticesFixture, public ::testing::WithParamInterface<Road> {};

// The hero stops on every frame he stands on ground along the road, the stage held there until the
// camera settles; then the road goes on from the same frame.
TEST_P(StageNoticeStopsTest, NoNoticeInSightIsCoveredOrCutWhereverTheHeroStops) {
    NXLevelLayer* level = enterFromTheMenus(GetParam().stageId);
    ASSERT_NE(level, nullptr);
    // The counters and the pause button, which stay in sight while the stage runs.
    std::vector<gx::GxRect> covers;
    collectShownBoxes(level->getNodeInformations(), covers);
    ASSERT_FALSE(covers.empty());
    noxvale::NXLeveleditorNode* stage = level->getNodeLeveleditor();
    const std::vector<LVSprite*> notices = stageNotices(level);
    ASSERT_FALSE(notices.empty());

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scriptPath(GetParam().stageId, GetParam().suffix), script, error)) << error;
    RoadEnd end;
    // Each notice's first fault, by its name.
    std::map<std::string, std::string> faults;
    int stops = 0;
    for (int frame = 0; frame < kFrameLimit && !end.ended; ++frame) {
        playFrame(script);
        oruk::sprites::character* hero = stage->getHero();
        if (!playContext().levelRunning || hero == nullptr || !hero->isVisible() || !hero->jumpObserver().onGround) {
            continue;
        }
        ASSERT_TRUE(holdStill(notices)) << "the camera settles around the hero stopped at frame " << levelFrame();
        ++stops;
        for (LVSprite* notice : notices) {
            const gx::GxRect box = windowBox(notice);
            const float middleX = (box.getMinX() + box.getMaxX()) / 2;
            const float middleY = (box.getMinY() + box.getMaxY()) / 2;
            if (middleX < 0.0f || middleX > kWindowWidth || middleY < 0.0f || middleY > kWindowHeight ||
                faults.count(notice->uniqueName()) != 0) {
                continue;
            }
            std::string fault;
            if (box.getMinY() < 0.0f || box.getMaxY() > kWindowHeight) {
                fault = "cut by the window's top or bottom";
            }
            for (const gx::GxRect& cover : covers) {
                if (box.intersectsRect(cover)) {
                    fault = "under " + describe(cover);
                }
            }
            if (!fault.empty()) {
                std::ostringstream text;
                text << fault << ", shown at " << describe(box) << " with the hero stopped at frame " << levelFrame()
                     << " at " << hero->getPositionX() << " points";
                faults[notice->uniqueName()] = text.str();
            }
        }
        goOn();
    }
    EXPECT_TRUE(end.ended) << "the road ends within " << kFrameLimit << " frames";
    EXPECT_GT(stops, 0);
    for (const auto& [name, fault] : faults) {
        ADD_FAILURE() << name << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Bundle, StageNoticesTest, ::testing::ValuesIn(kStageIds),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Bundle, StageNoticeStopsTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
