/*
 * Builds stages with decoration objects through StageWorld and checks what the level loader makes
 * of them: a notice panel's wrapped label, a particle sprite's z-order and position type, and
 * whether a sound emitter starts its loop for a given event path. Built sprites are found by
 * unique name and cast to the class each test expects.
 */
#include "tests/game/StageWorld.h"

#include "engine/content/GxLabelTTF.h"
#include "engine/core/GxArray.h"
#include "game/Character.h"
#include "game/NXLeveleditorNode.h"
#include "game/ParticleSprite.h"
#include "game/SoundEmitter.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <limits>
#include <string>

namespace game_test {
namespace {

using nlohmann::json;

class LevelDecorationsTest : public StageWorld {
protected:
    // Null both when no sprite has the name and when the sprite was built as another class.
    template <typename Sprite>
    Sprite* built(const std::string& name) {
        return dynamic_cast<Sprite*>(node->getLoader()->spriteWithUniqueName(name));
    }
};

TEST_F(LevelDecorationsTest, NoticeWrapsTheStageTextInsideItsScaledPanel) {
    json panel = objectNode("panel", 7, 240.0f, 200.0f, "LVNoticeInfo",
                            {{"message", kNoticeKey}, {"fontName", "Orbitron"}, {"fontSize", 12}});
    // The scale stretches the panel to the 200 × 100 points the text-area checks below depend on.
    panel["TextureProperties"]["Scale"] = json::array({6.25, 3.125});
    // Its message key has no text, so it shows how a notice behaves without a string.
    json silent = objectNode("silent", 7, 100.0f, 100.0f, "LVNoticeInfo",
                             {{"message", "missing"}, {"fontName", "Orbitron"}, {"fontSize", 12}});
    writeStage({heroNode(0.0f, 0.0f), panel, silent});
    ASSERT_NE(startStage(), nullptr);
    gx::GxNode* panelSprite = node->getLoader()->spriteWithUniqueName("panel");
    ASSERT_NE(panelSprite, nullptr);

    std::vector<gx::GxLabelTTF*> labels;
    // A notice label sits alone in its own layer beside the panel, so each one-child layer holding
    // a label is a notice's text; two notices give two.
    for (gx::GxObject* child : *panelSprite->getParent()->getChildren()) {
        auto* layer = dynamic_cast<gx::GxLayer*>(child);
        if (layer == nullptr || layer->getChildrenCount() != 1) {
            continue;
        }
        auto* label = dynamic_cast<gx::GxLabelTTF*>(layer->getChildren()->objectAtIndex(0));
        if (label != nullptr) {
            labels.push_back(label);
        }
    }
    ASSERT_EQ(labels.size(), 2u);
    // The first label found is the scaled panel's, as it comes first among the stage's nodes.
    gx::GxLabelTTF* label = labels[0];
    gx::GxNode* area = label->getParent();
    // 200 × 100 points of panel give a 160 × 80 text area centred on it.
    EXPECT_FLOAT_EQ(area->getContentSize().width, 160.0f);
    EXPECT_FLOAT_EQ(area->getContentSize().height, 80.0f);
    // The area's origin is half its size below and left of the panel's centre, and the label sits
    // at the area's centre (80, 40).
    EXPECT_FLOAT_EQ(area->getPositionX(), panelSprite->getPositionX() - 80.0f);
    EXPECT_FLOAT_EQ(area->getPositionY(), panelSprite->getPositionY() - 40.0f);
    EXPECT_STREQ(label->getString(), kNoticeText);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 160.0f);
    EXPECT_EQ(label->getVerticalAlignment(), gx::kGxVerticalTextAlignmentTop);
    EXPECT_EQ(label->getHorizontalAlignment(), gx::kGxTextAlignmentCenter);
    EXPECT_FLOAT_EQ(label->getPositionX(), 80.0f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 40.0f);
    EXPECT_STREQ(labels[1]->getString(), "") << "a key without text shows an empty label";
}

TEST_F(LevelDecorationsTest, ParticleSpriteTruncatesItsZOrderTowardZeroWithinTheIntRange) {
    // Fractions are cut toward zero (-1.7 gives -1, not -2), and values beyond the int range stop
    // at its ends.
    const std::pair<float, int> cases[] = {{-1.7f, -1},
                                           {2.9f, 2},
                                           {0.4f, 0},
                                           {1e20f, std::numeric_limits<int>::max()},
                                           {-1e20f, std::numeric_limits<int>::min()}};
    std::vector<json> nodes = {heroNode(0.0f, 0.0f)};
    for (const auto& [zOrder, expected] : cases) {
        // Each expected z-order differs, so the names made from them are unique.
        nodes.push_back(objectNode("glow" + std::to_string(expected), 5, 50.0f, 50.0f, "LVParticleInfo",
                                   {{"name", ""}, {"type", "free"}, {"zOrder", zOrder}}));
    }
    writeStage(nodes);
    ASSERT_NE(startStage(), nullptr);
    for (const auto& [zOrder, expected] : cases) {
        auto* glow = built<oruk::sprites::particle>("glow" + std::to_string(expected));
        ASSERT_NE(glow, nullptr) << zOrder;
        EXPECT_EQ(glow->particleZOrder(), expected) << zOrder;
        EXPECT_EQ(glow->particlePositionType(), "free");
    }
}

// The event path to loop, the motor name, and whether a loop id is expected once the stage has
// run.
struct EmitterCase {
    const char* name;
    const char* eventPath;
    const char* motor;
    bool plays;
};

class SoundEmitterTest : public LevelDecorationsTest, public ::testing::WithParamInterface<EmitterCase> {};

TEST_P(SoundEmitterTest, PlaysItsLoopOnlyWhenTheBanksHoldIt) {
    json emitter = objectNode("mill", 17, 100.0f, 100.0f, "LVSoundEmitterInfo",
                              {{"name", GetParam().eventPath}, {"motor", GetParam().motor}}, 1, false);
    // A turning body gives the emitter a motion its motor can read.
    emitter["PhysicProperties"]["AngularVelocity"] = -3;
    writeStage({heroNode(0.0f, 0.0f), emitter});
    ASSERT_NE(startStage(), nullptr);
    auto* mill = built<oruk::sprites::sound_emitter>("mill");
    ASSERT_NE(mill, nullptr);
    // The audio node is set after the stage is built, so the loop can start only in the ticks that
    // follow.
    mill->setAudioNode(audioNode);
    tick(3);
    // The path is kept even when the banks lack it and nothing plays; a loop id of 0 means no loop
    // is playing.
    EXPECT_EQ(mill->loopSound(), GetParam().eventPath);
    EXPECT_EQ(mill->loopId() != 0, GetParam().plays);
}

// Each case's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Loops, SoundEmitterTest,
    ::testing::Values(EmitterCase{"KnownLoopWithMotor", "/Oruk/Oruk_run", "Volume", true},
                      EmitterCase{"KnownLoopUnknownMotor", "/Oruk/Oruk_run", "Speed", true},
                      EmitterCase{"UnknownLoop", "/Nowhere/mill", "Speed", false},
                      EmitterCase{"NoLoop", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
