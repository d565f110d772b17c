// The game's own stages as the level screen plays them, entered from the welcome screen as a stage tile
// enters them: on each stage's winning road every notice reads whole where the hero meets it, inside the
// window and clear of the counters, the pause button and the on-screen pad.
#include "engine/core/GxArray.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/NXLeveleditorNode.h"
#include "game/Notice.h"
#include "game/PlayContext.h"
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

std::string scriptPath(int stageId) {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/resources/stages/scripts/stage" + std::to_string(stageId) +
           ".input";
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

class StageNoticesTest : public LevelScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    // The stage entered from the welcome screen, as a stage tile enters it.
    NXLevelLayer* enterFromTheMenus() {
        launchOnWelcome();
        return enterStage(GetParam());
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

private:
    // The level's frames count from the frame the level screen came on stage.
    long levelFrame_ = 1;
};

TEST_P(StageNoticesTest, EveryNoticeReadsWholeWhereTheHeroMeetsIt) {
    NXLevelLayer* level = enterFromTheMenus();
    ASSERT_NE(level, nullptr);
    std::vector<gx::GxRect> covers;
    collectShownBoxes(level->getNodeInformations(), covers);
    collectShownBoxes(level->getNodeController(), covers);
    collectShownBoxes(level->getButtonDebug(), covers);
    ASSERT_FALSE(covers.empty());

    noxvale::NXLeveleditorNode* stage = level->getNodeLeveleditor();
    std::vector<LVSprite*> notices;
    for (gx::GxObject* object : *stage->getLoader()->spritesWithTag(oruk::sprites::notice::kTag)) {
        notices.push_back(static_cast<LVSprite*>(object));
    }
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

INSTANTIATE_TEST_SUITE_P(Bundle, StageNoticesTest, ::testing::ValuesIn(kStageIds),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace screens_test
