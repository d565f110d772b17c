/*
 * Tests how a level sprite plays a sheet animation. The fixture builds a sprite from a JSON node
 * whose "AnimationsProperties" name an animation in the fixture's sheet document. A recorder
 * registers for the sprite's frame, ended and all-repetitions notifications and logs them in the
 * order they arrive. The parameterized steps drive update with half-second ticks, then compare
 * that log and the paused state. Other tests cover pausing through level settings, rewinding on a
 * second prepare, output for empty or missing animations, observers that stop the animation or
 * remove the sprite during a step, and a batched sprite that leaves its batch to play from another
 * sheet image.
 */
#include "levels/LVAnimationFrameInfo.h"
#include "levels/LVAnimationNode.h"
#include "levels/LVBatch.h"
#include "levels/LVLayer.h"
#include "levels/LVSprite.h"

#include "engine/core/GxNotificationCenter.h"
#include "platform/linux/Excerpt.h"
#include "tests/levels/LevelWorldFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Records the sprite's three animation notifications in the order they come.
class NotificationRecorder : public gx::GxObject {
public:
    // Registers the three member functions through the sprite. Nothing here unregisters them:
    // TearDown removes the recorder by notification name, so one recorder may watch several
    // sprites in one test.
    void watch(LVSprite* sprite) {
        sprite->registerAnimationFrameObserver(this, static_cast<gx::SEL_CallFuncO>(&NotificationRecorder::frame));
        sprite->registerAnimationHasEndedObserver(this, static_cast<gx::SEL_CallFuncO>(&NotificationRecorder::ended));
        sprite->registerAnimationHasEndedAllRepetitionsObserver(
            this, static_cast<gx::SEL_CallFuncO>(&NotificationRecorder::allEnded));
    }
    void frame(gx::GxObject*) { seen.push_back("frame"); }
    // The entry is recorded before onEnded runs. A callback that stops the animation or removes
    // the sprite still leaves "ended" as the last recorded step.
    void ended(gx::GxObject*) {
        seen.push_back("ended");
        if (onEnded) {
            onEnded();
        }
    }
    void allEnded(gx::GxObject*) { seen.push_back("all"); }

    std::vector<std::string> seen;
    // Empty unless a test sets it. Only ended calls it, so tests use it to act from inside the
    // end-of-pass notification.
    std::function<void()> onEnded;
};

class AnimationTest : public levels::test::LevelWorldFixture {
protected:
    // The shared notification center outlives the fixture, while the recorder is a member that is
    // destroyed with it. All three names are removed before the base TearDown, so no registration
    // still points at a destroyed object.
    void TearDown() override {
        gx::GxNotificationCenter::sharedNotificationCenter()->removeObserver(&recorder, LVSprite::kAnimationFrameNotification);
        gx::GxNotificationCenter::sharedNotificationCenter()->removeObserver(&recorder,
                                                                             LVSprite::kAnimationHasEndedNotification);
        gx::GxNotificationCenter::sharedNotificationCenter()->removeObserver(
            &recorder, LVSprite::kAnimationHasEndedAllRepetitionsNotification);
        LevelWorldFixture::TearDown();
    }

    // emplace adds "STScene" and "AnimAtStart" only when the caller has not set them, so a case
    // can override either one. With "AnimAtStart" true, the sprite has its animation as soon as it
    // is built, which the tests assert right after construction.
    json animated(const char* name, json animation) {
        json node = spriteNode(name, "crate", json::object(), nullptr);
        animation.emplace("STScene", documentPath());
        animation.emplace("AnimAtStart", true);
        node["AnimationsProperties"] = animation;
        return node;
    }

    // The recorder watches only a sprite that was actually made. A failed build leaves it
    // unregistered, and the caller's ASSERT_NE reports the failure.
    LVSprite* animatedSprite(json animation) {
        LVSprite* sprite = keep(LVSprite::spriteWithDictionary(dictionary(animated("animated", animation))));
        if (sprite != nullptr) {
            recorder.watch(sprite);
        }
        return sprite;
    }

    NotificationRecorder recorder;
};

// repetitions and loop go into "AnimRepetitions" and "AnimLoop". notifications is the exact
// expected sequence, and pausedAtEnd is the animation's paused state after the last update.
struct StepCase {
    const char* name;
    int repetitions;
    bool loop;
    int updates;  // of half a second each
    std::vector<std::string> notifications;
    bool pausedAtEnd;
};

void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.name;
}

class AnimationSteps : public AnimationTest, public ::testing::WithParamInterface<StepCase> {};

// "blink": frame 0 (the crate) for 1 unit, frame 1 (the glow, with notifications) for 2 units; a unit is
// half a second here, so with updates of half a second a pass takes three updates.
TEST_P(AnimationSteps, RepetitionsAndLoopsPostTheirNotificationsInOrder) {
    const StepCase& step = GetParam();
    LVSprite* sprite = animatedSprite(
        {{"AnimName", "blink"}, {"AnimRepetitions", step.repetitions}, {"AnimLoop", step.loop}, {"AnimSpeed", 0.5}});
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->animation(), nullptr);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 0);  // the first frame shows from the start
    // Each update advances the animation by 0.5 seconds, which is one unit of "blink" at
    // "AnimSpeed" 0.5.
    for (int update = 0; update < step.updates; ++update) {
        sprite->update(0.5f);
    }
    EXPECT_EQ(recorder.seen, step.notifications);
    EXPECT_EQ(sprite->animation()->isPaused(), step.pausedAtEnd);
}

// firstFrameChange: one 0.5 s update uses up frame 0's single unit, so only "frame" is posted.
// once and noRepetitionsRunsOnce: seven updates are more than one three-update pass, and a
// repetition count of 0 behaves like 1. twice: nine updates hold two passes, then "all".
// loopIgnoresRepetitions: nine updates are three full passes; each posts "frame" and "ended",
// "all" never comes, and the animation is not paused.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimationSteps,
    ::testing::Values(StepCase{"firstFrameChange", 1, false, 1, {"frame"}, false},
                      StepCase{"once", 1, false, 7, {"frame", "ended", "all"}, true},
                      StepCase{"noRepetitionsRunsOnce", 0, false, 7, {"frame", "ended", "all"}, true},
                      StepCase{"twice", 2, false, 9, {"frame", "ended", "frame", "ended", "all"}, true},
                      StepCase{"loopIgnoresRepetitions", 1, true, 9,
                               {"frame", "ended", "frame", "ended", "frame", "ended"}, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// While settings are paused, update(5.0) posts nothing. After unpausing, a single 0.5 s update
// lands on frame 1, whose sheet rectangle starts at x 59 and is 8 wide. Had the 5 seconds been
// counted, the one 1.5 s pass would already be over.
TEST_F(AnimationTest, FramesShowTheirSheetRectanglesAndPauseHoldsTime) {
    LVSprite* sprite = animatedSprite({{"AnimName", "blink"}, {"AnimRepetitions", 1}, {"AnimSpeed", 0.5}});
    ASSERT_NE(sprite, nullptr);
    settings->paused = true;
    sprite->update(5.0f);
    EXPECT_TRUE(recorder.seen.empty()) << "paused level settings freeze the animation";
    settings->paused = false;
    sprite->update(0.5f);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 59);  // the glow
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 8);

    // Preparing the same animation again only rewinds it.
    LVAnimationNode* node = sprite->animation();
    // Preparing with the same name and document keeps the same node object. It resets the frame
    // index to 0 and the texture rect back to the crate at x 0.
    sprite->prepareAnimationNamed("blink", documentPath());
    EXPECT_EQ(sprite->animation(), node);
    EXPECT_EQ(node->currentFrameIndex(), 0);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 0);
}

TEST_F(AnimationTest, AnAnimationWithoutFramesLogsItsErrorOnce) {
    LVSprite* sprite = animatedSprite({{"AnimName", "empty"}});
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->animation(), nullptr);
    // Capture starts after the sprite is built, so the message must come from update. The second
    // find starts one past the first match, which proves that three updates print it only once.
    testing::internal::CaptureStdout();
    for (int update = 0; update < 3; ++update) {
        sprite->update(0.1f);
    }
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string message = "ERROR: No active frame found in animation empty on sprite animated";
    const size_t first = output.find(message);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(output.find(message, first + 1), std::string::npos);
}

TEST_F(AnimationTest, AMissingAnimationLeavesTheSpriteAsItWas) {
    // Capture starts before the build because a missing animation is reported while the sprite is
    // made. The sprite survives with a null animation, and the message quotes the document through
    // pathExcerpt.
    testing::internal::CaptureStdout();
    LVSprite* sprite = animatedSprite({{"AnimName", "nowhere"}});
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->animation(), nullptr);
    EXPECT_NE(output.find("ERROR: SheetEditor document " + gx::platform::pathExcerpt(documentPath()) +
                          " for animation nowhere needs to be updated. Animation is canceled."),
              std::string::npos);
}

// Three updates finish the single pass and post "ended", and the callback then calls
// stopAnimation. "all" is never posted, even with one repetition, and the fourth update finds no
// animation and posts nothing.
TEST_F(AnimationTest, AnObserverStoppingTheAnimationEndsTheStepAtOnce) {
    LVSprite* sprite = animatedSprite({{"AnimName", "blink"}, {"AnimRepetitions", 1}, {"AnimSpeed", 0.5}});
    ASSERT_NE(sprite, nullptr);
    recorder.onEnded = [sprite] { sprite->stopAnimation(); };
    for (int update = 0; update < 4; ++update) {
        sprite->update(0.5f);
    }
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"frame", "ended"}));
    EXPECT_EQ(sprite->animation(), nullptr);
}

TEST_F(AnimationTest, AnObserverLettingTheSpriteGoDoesNotFreeItUnderTheStep) {
    LVLayer* layer = keep(LVLayer::layerWithDictionary(dictionary(
        {{"NodeType", "LVLayer"},
         {"Children", json::array({animated("animated", {{"AnimName", "blink"}, {"AnimSpeed", 0.5},
                                                         {"AnimRepetitions", 2}})})}})));
    LVSprite* sprite = layer->spriteWithUniqueName("animated");
    ASSERT_NE(sprite, nullptr);
    recorder.watch(sprite);
    gx::GxPoolManager::sharedPoolManager()->pop();  // the layer and the scheduler are its only owners
    // The callback removes the sprite with cleanup from inside the "ended" notification on the
    // third update. The test checks that the rest of that step runs without the sprite being
    // freed: with two repetitions, no second pass starts, and the layer ends with no children.
    recorder.onEnded = [sprite] { sprite->removeFromParentAndCleanup(true); };
    for (int update = 0; update < 3; ++update) {
        sprite->update(0.5f);
    }
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"frame", "ended"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// "sparkle" lives in another sheet image: a batched sprite leaves its batch to play it.
class AnimationParentsTest : public AnimationTest {
protected:
    // The sprite is declared inside a batch over the "items" sheet of imagePath(). Its "sparkle"
    // animation restores the original frame after one pass at speed 1. The next test shows that
    // once built, the sprite already sits under the layer with sheet "effects", and the batch is
    // empty.
    LVLayer* layerWithBatchedSprite() {
        json sprite = animated("moving", {{"AnimName", "sparkle"}, {"AnimRestoreOriginalFrame", true},
                                          {"AnimRepetitions", 1}, {"AnimSpeed", 1}});
        json batch = {{"NodeType", "LVBatch"}, {"SheetImage", imagePath()}, {"SheetName", "items"},
                      {"ZOrder", 3}, {"Children", json::array({sprite})}};
        return keep(LVLayer::layerWithDictionary(dictionary({{"NodeType", "LVLayer"}, {"Children", json::array({batch})}})));
    }
};

TEST_F(AnimationParentsTest, ABatchedSpriteLeavesItsBatchForTheAnimationAndComesBackAtTheEnd) {
    LVLayer* layer = layerWithBatchedSprite();
    auto* batch = dynamic_cast<LVBatch*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(batch, nullptr);
    LVSprite* sprite = layer->spriteWithUniqueName("moving");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->shSheetName(), "effects");
    EXPECT_EQ(batch->getChildrenCount(), 0u);

    // Two 1 s updates end the single pass. "AnimRestoreOriginalFrame" then returns the sprite to
    // its batch and to the 32-wide crate rectangle at x 0.
    for (int update = 0; update < 2; ++update) {
        sprite->update(1.0f);
    }
    EXPECT_EQ(sprite->getParent(), batch) << "the restore puts it back into its batch";
    EXPECT_EQ(sprite->getBatchNode(), batch);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 0);  // the crate again
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 32);
}

TEST_F(AnimationParentsTest, ASpriteMovedOutOfItsBatchSurvivesWithNoOtherOwner) {
    LVLayer* layer = layerWithBatchedSprite();
    auto* batch = dynamic_cast<LVBatch*>(layer->getChildren()->objectAtIndex(0));
    LVSprite* sprite = layer->spriteWithUniqueName("moving");
    ASSERT_NE(sprite, nullptr);
    // Back into the batch, unscheduled: the batch is the sprite's only owner when it moves again.
    sprite->stopAnimation();
    ASSERT_EQ(sprite->getParent(), batch);
    sprite->unscheduleAllSelectors();
    gx::GxPoolManager::sharedPoolManager()->pop();
    sprite->prepareAnimationNamed("sparkle", documentPath());
    ASSERT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->uniqueName(), "moving");
    EXPECT_EQ(layer->spriteWithUniqueName("moving"), sprite);
}

TEST_F(AnimationParentsTest, ADyingSpriteIsNeverPutBackIntoItsOldBatch) {
    LVLayer* layer = layerWithBatchedSprite();
    auto* batch = dynamic_cast<LVBatch*>(layer->getChildren()->objectAtIndex(0));
    LVSprite* sprite = layer->spriteWithUniqueName("moving");
    ASSERT_EQ(sprite->getParent(), layer);
    // Draining the pool leaves ownership with the nodes. The batch is retained so it outlives its
    // removal from the layer. Removing the sprite afterwards must not put it back into that
    // detached batch, which stays empty; release balances the retain.
    gx::GxPoolManager::sharedPoolManager()->pop();
    // The batch goes first; the animation still remembers it.
    batch->retain();
    layer->removeChild(batch, true);
    sprite->removeFromParentAndCleanup(true);
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    batch->release();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
