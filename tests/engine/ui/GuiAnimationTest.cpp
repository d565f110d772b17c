/*
 * Checks how sequence timelines in UI documents animate nodes once the root joins the running
 * scene: interpolation, easing, visibility, chaining, unknown ids, tweens, and callback and sound
 * keyframes. Each test builds a JSON document with the builders below and those of the document
 * test support, reads it through show, and advances the headless director with runFor. It then
 * checks node properties or the GuiAnimationManager found as the root's user object. runFor
 * converts seconds to ticks at 60 per second, so timing checks leave a frame or two of slack.
 */
#include "engine/content/GxSprite.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxFileUtils.h"
#include "engine/sound/SNBufferManager.h"
#include "engine/sound/SimpleAudioEngine.h"
#include "engine/ui/GuiAnimationManager.h"
#include "tests/engine/sound/SoundFixtures.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

namespace gx::test {
namespace {

using extension::GuiAnimationManager;

// An easing of 1 behaves as linear in the easing cases below.
json keyframe(float time, const json& value, int easing = 1) {
    return json{{"time", time}, {"value", value}, {"easing", easing}};
}

json animated(const std::string& name, const std::string& type, const std::vector<json>& keyframes) {
    return json{{"name", name}, {"type", type}, {"keyframes", keyframes}};
}

json timeline(int sequence, const std::vector<json>& properties) {
    return json{{"sequence", sequence}, {"properties", properties}};
}

// chainedId −1 chains nothing; passing a sequence's own id makes it repeat.
json sequence(int id, const std::string& name, float duration, int chainedId = -1) {
    return json{{"id", id}, {"name", name}, {"duration", duration}, {"chainedId", chainedId}};
}

// Counts the completions the manager reports, by name.
class CompletionCounter : public extension::GuiAnimationManagerDelegate {
public:
    // The name is copied into a std::string so it outlives the manager's pointer.
    void completedAnimationSequenceNamed(const char* name) override { completed.push_back(name); }
    std::vector<std::string> completed;
};

class AnimationTest : public GuiDocumentTest {
protected:
    void TearDown() override {
        // The shared audio engine is ended after every test so one started by a sound keyframe
        // does not carry over into the next test.
        SimpleAudioEngine::end();
        GuiDocumentTest::TearDown();
    }

    // The root joins the running scene so its actions run on the director's frames.
    GxNode* show(const json& description) {
        GxNode* root = read(description);
        // EXPECT rather than ASSERT lets the helper return; callers assert on the null root
        // themselves.
        EXPECT_NE(root, nullptr);
        if (root != nullptr) {
            scene->addChild(root);
        }
        return root;
    }

    // For example, 0.5 s becomes 30 ticks and 1.25 s becomes 75 ticks.
    void runFor(float seconds) { ticks(static_cast<int>(std::lround(seconds * 60))); }

    // The documents here give the root exactly one child.
    static GxNode* child(GxNode* node) { return static_cast<GxNode*>(node->getChildren()->objectAtIndex(0)); }
    static GuiAnimationManager* managerOf(GxNode* root) {
        // dynamic_cast yields null if the root carries no manager.
        return dynamic_cast<GuiAnimationManager*>(root->getUserObject());
    }
};

// A sprite moved from (0, 0) to (100, 50) and faded out during the first second, and turned from
// 350 back through 180 to 10 during the second.
TEST_F(AnimationTest, AutoPlayMovesRotatesAndFadesNodes) {
    json sprite = guiNode("GxSprite", {guiProperty("Position", "position", {0, 0, 0}),
                                       guiProperty("Degrees", "rotation", 0), guiProperty("Byte", "opacity", 255)});
    sprite["timelines"] = json::array(
        {timeline(0, {animated("position", "Position", {keyframe(0, {0, 0}), keyframe(1, {100, 50})}),
                      animated("rotation", "Degrees", {keyframe(1, 350), keyframe(2, 10)}),
                      animated("opacity", "Byte", {keyframe(0, 255), keyframe(1, 0)})})});
    GxNode* root = show(guiDocument(guiNode("GxLayer", {}, {sprite}), {sequence(0, "intro", 2)}, 0));
    ASSERT_NE(root, nullptr);
    auto* node = dynamic_cast<GxSprite*>(child(root));
    ASSERT_NE(node, nullptr);
    // Auto-play applies the first keyframes at once, so rotation already shows 350 rather than the
    // document's 0.
    EXPECT_EQ(node->getRotation(), 350);

    runFor(0.5f);
    EXPECT_NEAR(node->getPosition().x, 50, 2);
    EXPECT_NEAR(node->getPosition().y, 25, 1);
    EXPECT_NEAR(node->getOpacity(), 128, 5);
    EXPECT_EQ(node->getRotation(), 350);

    runFor(1.0f);
    EXPECT_EQ(node->getPosition().x, 100);
    EXPECT_EQ(node->getOpacity(), 0);
    // 350 + (10 − 350) × 0.5 = 180: degrees interpolate as plain numbers the long way round, not
    // across 0/360.
    EXPECT_NEAR(node->getRotation(), 180, 6);

    runFor(0.6f);
    // 2.1 s have passed, beyond the 2 s sequence, so the last keyframe holds and the sequence has
    // completed.
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(managerOf(root)->getLastCompletedSequenceName(), "intro");
}

struct EasingCase {
    int easing;
    float option;
    float rotationAfterAQuarter;  // of the second segment, within the frame the segment starts late
};

class EasingTest : public AnimationTest, public testing::WithParamInterface<EasingCase> {};

// The segment runs from 1 s to 2 s, going from 0 to 100. At 1.25 s a quarter of it has passed:
// linear gives 25, t² gives 6.25, √t gives 0.5 and so 50, and instant jumps to 100.
TEST_P(EasingTest, FirstKeyframesEasingShapesTheSegment) {
    json node = guiNode("GxNode", {guiProperty("Degrees", "rotation", 0)});
    json first = keyframe(1, 0, GetParam().easing);
    // For easings 2 and 3 the option carries the rate.
    first["option"] = GetParam().option;
    node["timelines"] = json::array({timeline(0, {animated("rotation", "Degrees", {first, keyframe(2, 100)})})});
    GxNode* root = show(guiDocument(guiNode("GxNode", {}, {node}), {sequence(0, "ease", 2)}, 0));
    ASSERT_NE(root, nullptr);
    runFor(1.25f);
    EXPECT_NEAR(child(root)->getRotation(), GetParam().rotationAfterAQuarter, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Easings, EasingTest,
                         testing::Values(EasingCase{0, 0, 100},     // instant: the end at the first step
                                         EasingCase{1, 0, 25},      // linear
                                         EasingCase{2, 2, 6.25f},   // ease in, rate 2: t²
                                         EasingCase{3, 2, 50},      // ease out, rate 2: √t
                                         EasingCase{15, 0, 25}),    // unknown: linear
                         [](const auto& info) { return "Easing" + std::to_string(info.param.easing); });

TEST_F(AnimationTest, VisibilitySwitchesAtTheEndOfItsSegmentWhateverTheEasing) {
    json node = guiNode("GxNode", {guiProperty("Check", "visible", true)});
    node["timelines"] = json::array(
        {timeline(0, {animated("visible", "Check", {keyframe(0, true, 0), keyframe(0.5, false)})})});
    GxNode* root = show(guiDocument(guiNode("GxNode", {}, {node}), {sequence(0, "blink", 1)}, 0));
    ASSERT_NE(root, nullptr);
    runFor(0.4f);
    EXPECT_TRUE(child(root)->isVisible());
    runFor(0.2f);
    EXPECT_FALSE(child(root)->isVisible());
}

TEST_F(AnimationTest, SequenceChainedToItselfRepeatsAndUnchainedStopsOnce) {
    json spinning = guiNode("GxNode", {guiProperty("Degrees", "rotation", 0)});
    spinning["timelines"] = json::array(
        {timeline(0, {animated("rotation", "Degrees", {keyframe(0, 0), keyframe(0.5, 90)})})});
    GxNode* looping = show(guiDocument(guiNode("GxNode", {}, {spinning}), {sequence(0, "loop", 0.5f, 0)}, 0));
    GxNode* once = show(guiDocument(guiNode("GxNode", {}, {spinning}), {sequence(0, "once", 0.5f)}, 0));
    ASSERT_TRUE(looping != nullptr && once != nullptr);
    CompletionCounter loopCount;
    CompletionCounter onceCount;
    managerOf(looping)->setDelegate(&loopCount);
    managerOf(once)->setDelegate(&onceCount);

    // Each 0.5 s run ends around 0.5, 1.0 and 1.5 s, so three completions are reported. The
    // unchained copy reports one and rests at 90°.
    runFor(1.75f);
    EXPECT_EQ(loopCount.completed, (std::vector<std::string>{"loop", "loop", "loop"}));
    EXPECT_EQ(onceCount.completed, std::vector<std::string>{"once"});
    // Turning in its fourth run (each run starts a frame or two after the last one ended).
    EXPECT_GT(child(looping)->getRotation(), 10);
    EXPECT_LT(child(looping)->getRotation(), 80);
    EXPECT_EQ(child(once)->getRotation(), 90);
    // The counters are locals, so the managers are cleared of them before the counters go out of
    // scope.
    managerOf(looping)->setDelegate(nullptr);
    managerOf(once)->setDelegate(nullptr);
}

// Sequence ids that name nothing run nothing: an auto-play id, a requested id and a chained id.
TEST_F(AnimationTest, SequenceIdsTheDocumentDoesNotHoldRunNothing) {
    json spinning = guiNode("GxNode", {guiProperty("Degrees", "rotation", 5)});
    spinning["timelines"] = json::array(
        {timeline(0, {animated("rotation", "Degrees", {keyframe(0, 0), keyframe(1, 90)})})});
    // Auto-play id 7 and chained id 9 name no sequence.
    GxNode* root = show(guiDocument(guiNode("GxNode", {}, {spinning}), {sequence(0, "spin", 1, 9)}, 7));
    ASSERT_NE(root, nullptr);
    runFor(0.5f);
    EXPECT_EQ(child(root)->getRotation(), 5);
    EXPECT_EQ(managerOf(root)->getRunningSequenceName(), "");

    managerOf(root)->runAnimationsForSequenceIdTweenDuration(0, 0);
    runFor(0.5f);
    // An unknown id does not interrupt the running "spin".
    managerOf(root)->runAnimationsForSequenceIdTweenDuration(99, 0);
    EXPECT_EQ(managerOf(root)->getRunningSequenceName(), "spin");
    // By 1.2 s "spin" has ended; its chain to 9 starts nothing, so no sequence is running.
    runFor(0.7f);
    EXPECT_EQ(child(root)->getRotation(), 90);
    EXPECT_EQ(managerOf(root)->getLastCompletedSequenceName(), "spin");
    EXPECT_EQ(managerOf(root)->getRunningSequenceName(), "");
}

TEST_F(AnimationTest, PropertyAnimatedOnlyByAnotherSequenceReturnsToItsDocumentValue) {
    json node = guiNode("GxNode", {guiProperty("Degrees", "rotation", 5)});
    node["timelines"] = json::array({timeline(0, {animated("rotation", "Degrees", {keyframe(0, 40)})})});
    // Sequence 0 auto-plays and its single keyframe sets 40. Only sequence 0 animates rotation, so
    // running "b" restores the document's 5.
    GxNode* root = show(guiDocument(guiNode("GxNode", {}, {node}), {sequence(0, "a", 1), sequence(1, "b", 1)}, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(child(root)->getRotation(), 40);
    managerOf(root)->runAnimationsForSequenceIdTweenDuration(1, 0);
    EXPECT_EQ(child(root)->getRotation(), 5);
}

// A tween of 0.3 s first moves each property linearly to its first frame and shifts the keyframes
// and the completion by as much; callback keyframes keep their own times.
TEST_F(AnimationTest, TweenLeadsIntoTheFirstFramesAndDelaysTheKeyframesButNotTheCallbacks) {
    // The root must be a BindingNode so "onCue" resolves and its calls are recorded.
    library->registerGxNodeLoader("BindingNode", extension::autoreleasedLoader<BindingNodeLoader>());
    json node = guiNode("GxNode", {guiProperty("Degrees", "rotation", 0)});
    node["timelines"] = json::array(
        {timeline(0, {animated("rotation", "Degrees", {keyframe(0, 100), keyframe(1, 200)})})});
    json tweened = sequence(0, "tweened", 1);
    tweened["callbacks"] = json::array({json{{"time", 0.1}, {"selector", "onCue"}, {"target", "root"}}});
    auto* root = dynamic_cast<BindingNode*>(show(guiDocument(guiNode("BindingNode", {}, {node}), {tweened})));
    ASSERT_NE(root, nullptr);
    // The rotation first tweens linearly from 0 to the first frame's 100 over 0.3 s, so 0.15 s
    // lands near 50.
    managerOf(root)->runAnimationsForSequenceIdTweenDuration(0, 0.3f);
    runFor(0.15f);
    EXPECT_NEAR(child(root)->getRotation(), 50, 6);
    runFor(0.05f);
    // The callback at 0.1 s keeps its own time, so it has fired by 0.2 s although the keyframes
    // start at 0.3 s.
    EXPECT_EQ(root->calls, std::vector<std::string>{"cue"});
    runFor(0.6f);
    // At 0.8 s the sequence time is 0.5 s after the tween, so 100 + 0.5 × 100 = 150.
    EXPECT_NEAR(child(root)->getRotation(), 150, 4);
    runFor(0.4f);
    // Completion moves to 1.0 + 0.3 = 1.3 s, so it has not happened at 1.2 s but has by 1.35 s.
    EXPECT_EQ(managerOf(root)->getLastCompletedSequenceName(), "");
    runFor(0.15f);
    EXPECT_EQ(managerOf(root)->getLastCompletedSequenceName(), "tweened");
}

TEST_F(AnimationTest, CallbackKeyframesCallTheResolvedHandlerOnTime) {
    library->registerGxNodeLoader("BindingNode", extension::autoreleasedLoader<BindingNodeLoader>());
    json cues = sequence(0, "cued", 1);
    cues["callbacks"] = {json{{"time", 0.25}, {"selector", "onCue"}, {"target", "root"}},
                         json{{"time", 0.3}, {"selector", "nobody"}, {"target", "root"}},
                         json{{"time", 0.5}, {"selector", "onCue"}, {"target", "owner"}}};
    // The document is read without an owner, so the "owner" cue at 0.5 s calls nothing, and
    // "nobody" resolves to no handler.
    auto* root = dynamic_cast<BindingNode*>(show(guiDocument(guiNode("BindingNode"), {cues}, 0)));
    ASSERT_NE(root, nullptr);
    runFor(0.2f);
    EXPECT_TRUE(root->calls.empty());
    runFor(0.5f);
    // Only the root's onCue at 0.25 s ran.
    EXPECT_EQ(root->calls, std::vector<std::string>{"cue"});
}

TEST_F(AnimationTest, SoundKeyframesPlayTheirEffectOnTime) {
    const std::string effect = std::string(GUI_TEST_FOLDER) + "/cue.wav";
    ASSERT_TRUE(sound_test::writeSoundFile(effect, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050,
                                           sound_test::squareWave(22050, 0.1, 440, 8000)));
    json sounds = sequence(0, "sounds", 1);
    sounds["sounds"] = json::array({json{{"time", 0.25}, {"file", effect}, {"pitch", 1}, {"pan", 0}, {"gain", 1}}});
    GxNode* root = show(guiDocument(guiNode("GxNode"), {sounds}, 0));
    ASSERT_NE(root, nullptr);
    SNBufferManager& buffers = SimpleAudioEngine::sharedEngine()->bufferManager();
    runFor(0.2f);
    // No buffer exists for the file before its 0.25 s keyframe.
    EXPECT_EQ(buffers.bufferForFile(effect, false), SNBufferNone);
    runFor(0.1f);
    // After the keyframe fires, the buffer exists. This shows the effect was played without
    // listening to any output.
    EXPECT_NE(buffers.bufferForFile(effect, false), SNBufferNone);
}

}  // namespace
}  // namespace gx::test
