// Every climb of a stage's winning road that asks for a double jump can be made with the second press
// anywhere from 4 to 12 frames after the first, as a player's thumb gives it, not only at the script's
// own pace. The climbs are found by playing the stage's winning script: each double jump after which the
// hero stands higher than where he took off. Each is played again from a fresh start with the second
// press moved to 4, 8 and 12 frames after the first: the hero comes to stand as high as the script took
// him, alive.
#include "tests/resources/stages/StageFixture.h"

#include "game/Character.h"
#include "platform/linux/SdlEvents.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace stages_test {
namespace {

// A stage and the number of climbs its winning road takes by double jumps.
struct StageClimbCount {
    int stageId;
    std::size_t climbs;
};

// The cliff and the two one-way platforms of the tower; the bank from the crate, the step and the first
// high ledge; the two one-way platforms of the gear hall's tower.
const StageClimbCount kStages[] = {{101, 0}, {102, 3}, {103, 3}, {201, 0}, {202, 2}, {203, 0}};
// Longer than any scripted win.
constexpr long kFrameLimit = 3600;
// The frames from the first press to the second that a player's double jump takes.
constexpr long kSecondPressGaps[] = {4, 8, 12};
// Metres: a double jump after which the hero stands this much higher than he took off is a climb; one
// that ends this much lower than the script's stands on lower ground.
constexpr float kClimbRise = 0.3f;
constexpr float kSameGround = 0.25f;
// On ground this many frames in a row after a flight, the hero stands: his feet sense the ground a
// little before they touch it.
constexpr int kStandingFrames = 5;
// Longer than any jump's flight and landing.
constexpr long kFlightFrames = 240;

bool isJumpPress(const InputScript::Event& event) {
    return event.pressed && event.keyCode == gx::platform::kKeyCodeSpace;
}

// The hero's flight from a press on the ground until he stands again (or a new flight starts), and the
// height he stands at, against gravity.
class Flight {
public:
    // After each frame of the flight.
    void follow(bool onGround, float height) {
        if (!onGround) {
            airborne_ = true;
            standing_ = 0;
            return;
        }
        standing_ = airborne_ ? standing_ + 1 : 0;
        height_ = height;
    }
    bool landed() const { return standing_ >= kStandingFrames; }
    bool leftTheGround() const { return airborne_; }
    float height() const { return height_; }

private:
    bool airborne_ = false;
    int standing_ = 0;
    float height_ = 0.0f;
};

// A double jump of the winning road: the indexes of its two presses among the script's events, the
// frame of the first, and the heights against gravity the hero took off from and stood on after it.
struct DoubleJump {
    std::size_t firstPress;
    std::size_t secondPress;
    long takeOffFrame;
    float takeOffHeight;
    float landingHeight;
};

std::string describe(const DoubleJump& jump, long gap) {
    std::ostringstream text;
    text << "the double jump at frame " << jump.takeOffFrame << " from " << jump.takeOffHeight << " m up to "
         << jump.landingHeight << " m, its second press " << gap << " frames after the first";
    return text.str();
}

class StageClimbs : public BundleStageTest, public ::testing::WithParamInterface<StageClimbCount> {
protected:
    float heroHeight() const {
        const b2Body* body = hero()->getBody();
        return body->GetGravityScale() < 0.0f ? -body->GetPosition().y : body->GetPosition().y;
    }
    void follow(Flight& flight) const { flight.follow(hero()->jumpObserver().onGround, heroHeight()); }

    // The double jumps of the winning script: a press in the air after a press on the ground, before
    // the hero stands again.
    std::vector<DoubleJump> scriptedDoubleJumps(const std::vector<InputScript::Event>& events) {
        std::vector<DoubleJump> jumps;
        forgetProgress();
        if (startStage(GetParam().stageId) == nullptr) {
            ADD_FAILURE() << "the stage was not built";
            return jumps;
        }
        DoubleJump current{};
        Flight flight;
        bool flying = false;
        const auto land = [&] {
            flying = false;
            if (current.secondPress != 0) {
                current.landingHeight = flight.height();
                jumps.push_back(current);
            }
        };
        std::size_t next = 0;
        playEvents(events, kFrameLimit, [&] {
            for (; next < events.size() && events[next].frame <= recorder->frame; ++next) {
                if (!isJumpPress(events[next])) {
                    continue;
                }
                const bool inTheAir = flight.leftTheGround() && !hero()->jumpObserver().onGround;
                if (flying && inTheAir) {
                    if (current.secondPress == 0) {
                        current.secondPress = next;
                    }
                    continue;
                }
                if (flying) {
                    land();
                }
                current = {next, 0, recorder->frame, heroHeight(), 0.0f};
                flight = Flight();
                flying = true;
            }
            if (flying) {
                follow(flight);
                if (flight.landed()) {
                    land();
                }
            }
            return false;
        });
        EXPECT_GT(recorder->wonAt, 0) << "the script wins";
        endStage();
        return jumps;
    }

    // Plays the script from a fresh start with the double jump's second press (and its release) moved
    // to `gap` frames after the first, until the hero stands again; the height he stands at, or false
    // when he does not stand alive within a flight's frames.
    bool standingAfter(std::vector<InputScript::Event> events, const DoubleJump& jump, long gap, float& height) {
        const long shift = events[jump.firstPress].frame + gap - events[jump.secondPress].frame;
        for (std::size_t index = jump.secondPress; index < events.size(); ++index) {
            if (events[index].keyCode == gx::platform::kKeyCodeSpace) {
                events[index].frame += shift;
                if (!events[index].pressed) {
                    break;
                }
            }
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const InputScript::Event& a, const InputScript::Event& b) { return a.frame < b.frame; });
        forgetProgress();
        if (startStage(GetParam().stageId) == nullptr) {
            return false;
        }
        Flight flight;
        playEvents(events, jump.takeOffFrame + kFlightFrames, [&] {
            if (recorder->frame > jump.takeOffFrame) {
                follow(flight);
            }
            return flight.landed();
        });
        height = flight.height();
        const bool standsAlive = flight.landed() && recorder->diedAt == 0;
        endStage();
        return standsAlive;
    }
};

TEST_P(StageClimbs, EveryClimbTakesTheSecondPressFrom4To12FramesAfterTheFirst) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scriptPath(GetParam().stageId), script, error)) << error;
    std::vector<DoubleJump> climbs = scriptedDoubleJumps(script.events());
    const auto noClimb = [](const DoubleJump& jump) { return jump.landingHeight - jump.takeOffHeight < kClimbRise; };
    climbs.erase(std::remove_if(climbs.begin(), climbs.end(), noClimb), climbs.end());
    EXPECT_EQ(climbs.size(), GetParam().climbs) << "the climbs the winning road takes by double jumps";
    for (const DoubleJump& jump : climbs) {
        for (const long gap : kSecondPressGaps) {
            SCOPED_TRACE(describe(jump, gap));
            float height = 0.0f;
            EXPECT_TRUE(standingAfter(script.events(), jump, gap, height)) << "the hero stands alive after it";
            EXPECT_GE(height, jump.landingHeight - kSameGround) << "as high as the script took him";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bundle, StageClimbs, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageClimbCount>& info) {
                             return "Stage" + std::to_string(info.param.stageId);
                         });

}  // namespace
}  // namespace stages_test
