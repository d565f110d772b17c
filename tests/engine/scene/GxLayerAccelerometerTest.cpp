#include "engine/input/GxAccelerometer.h"
#include "engine/scene/GxLayer.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gx::test {
namespace {

// Stands where the platform's dispatcher is: remembers the delegate and the interval it is given
// and hands samples to the delegate as the dispatcher would.
class RecordingAccelerometerSource : public GxAccelerometerSource {
public:
    void addDelegate(GxAccelerometerDelegate* newDelegate) override {
        delegate = newDelegate;
        delegateCalls.push_back(newDelegate);
    }
    void setAccelerometerInterval(float seconds) override { intervals.push_back(seconds); }

    void deliver(double x, double y, double z, double timestamp) {
        GxAcceleration sample{x, y, z, timestamp};
        if (delegate != nullptr) {
            delegate->didAccelerate(&sample);
        }
    }

    GxAccelerometerDelegate* delegate = nullptr;
    std::vector<GxAccelerometerDelegate*> delegateCalls;
    std::vector<float> intervals;
};

// Keeps every sample it receives.
class TiltLayer : public GxLayer {
public:
    TiltLayer() { init(); }
    void didAccelerate(GxAcceleration* acceleration) override { samples.push_back(*acceleration); }

    GxAccelerometerDelegate* asDelegate() { return this; }

    std::vector<GxAcceleration> samples;
};

class LayerAccelerometerTest : public RunningSceneFixture {
protected:
    // The director's accelerometer asks for the source only when it is used, so setting it first is safe.
    void SetUp() override {
        GxAccelerometerSource::setSharedSource(&source);
        RunningSceneFixture::SetUp();
    }

    void TearDown() override {
        RunningSceneFixture::TearDown();
        GxAccelerometerSource::setSharedSource(nullptr);
    }

    RecordingAccelerometerSource source;
};

TEST_F(LayerAccelerometerTest, AnEnabledLayerOnStageReceivesTheSourcesSamples) {
    auto* layer = new TiltLayer();
    EXPECT_FALSE(layer->isAccelerometerEnabled());
    layer->setAccelerometerEnabled(true);
    // Off stage the flag is only stored.
    EXPECT_TRUE(source.delegateCalls.empty());
    source.deliver(1, 2, 3, 4);
    EXPECT_TRUE(layer->samples.empty());

    scene->addChild(layer);
    ASSERT_EQ(source.delegate, layer->asDelegate());
    source.deliver(0.25, -0.5, 0.98, 12.5);
    ASSERT_EQ(layer->samples.size(), 1u);
    EXPECT_DOUBLE_EQ(layer->samples[0].x, 0.25);
    EXPECT_DOUBLE_EQ(layer->samples[0].y, -0.5);
    EXPECT_DOUBLE_EQ(layer->samples[0].z, 0.98);
    EXPECT_DOUBLE_EQ(layer->samples[0].timestamp, 12.5);

    // Disabling on stage detaches at once; enabling again attaches at once.
    layer->setAccelerometerEnabled(false);
    EXPECT_EQ(source.delegate, nullptr);
    source.deliver(1, 1, 1, 13);
    EXPECT_EQ(layer->samples.size(), 1u);
    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(source.delegate, layer->asDelegate());

    // Leaving the stage detaches but keeps the flag, so the next entry attaches again.
    layer->removeFromParent();
    EXPECT_EQ(source.delegate, nullptr);
    EXPECT_TRUE(layer->isAccelerometerEnabled());
    scene->addChild(layer);
    EXPECT_EQ(source.delegate, layer->asDelegate());
    layer->release();
}

TEST_F(LayerAccelerometerTest, TheIntervalReachesTheSourceOnlyFromAnEnabledLayerOnStage) {
    auto* layer = new TiltLayer();
    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(0.1);  // off stage
    scene->addChild(layer);
    layer->setAccelerometerInterval(1.0 / 30);
    layer->setAccelerometerEnabled(false);
    layer->setAccelerometerInterval(0.5);  // disabled
    EXPECT_EQ(source.intervals, std::vector<float>{1.0f / 30});
    layer->release();
}

TEST_F(LayerAccelerometerTest, ASceneSwitchHandsTheAccelerometerFromTheOldLayerToTheNew) {
    auto* outgoing = new TiltLayer();
    outgoing->setAccelerometerEnabled(true);
    scene->addChild(outgoing);

    auto* incomingScene = new GxScene();
    incomingScene->init();
    auto* parent = new TiltLayer();
    auto* child = new TiltLayer();
    parent->setAccelerometerEnabled(true);
    child->setAccelerometerEnabled(true);
    parent->addChild(child);
    incomingScene->addChild(parent);

    source.delegateCalls.clear();
    director->replaceScene(incomingScene);
    tick();
    // The old layer lets go first. Entering, the child attaches inside its parent's entry and the
    // parent after it; when the entry is finished the parent attaches before its children, so the
    // child is left holding the accelerometer.
    const std::vector<GxAccelerometerDelegate*> expected = {nullptr, child->asDelegate(), parent->asDelegate(),
                                                            parent->asDelegate(), child->asDelegate()};
    EXPECT_EQ(source.delegateCalls, expected);
    source.deliver(0, 0, 1, 1);
    EXPECT_TRUE(outgoing->samples.empty());
    EXPECT_TRUE(parent->samples.empty());
    EXPECT_EQ(child->samples.size(), 1u);

    for (GxObject* object : {static_cast<GxObject*>(outgoing), static_cast<GxObject*>(incomingScene),
                             static_cast<GxObject*>(parent), static_cast<GxObject*>(child)}) {
        object->release();
    }
}

TEST_F(LayerAccelerometerTest, TheDirectorOwnsItsAccelerometer) {
    // Replacing deletes the old one and giving the current one again keeps it: the sanitizer build
    // sees a leak or a double deletion when the director's teardown deletes what it holds.
    ASSERT_NE(director->getAccelerometer(), nullptr);
    auto* replacement = new GxAccelerometer();
    director->setAccelerometer(replacement);
    EXPECT_EQ(director->getAccelerometer(), replacement);
    director->setAccelerometer(replacement);
    EXPECT_EQ(director->getAccelerometer(), replacement);

    auto* layer = new TiltLayer();
    layer->setAccelerometerEnabled(true);
    scene->addChild(layer);
    EXPECT_EQ(source.delegate, layer->asDelegate());
    layer->release();
}

}  // namespace
}  // namespace gx::test
