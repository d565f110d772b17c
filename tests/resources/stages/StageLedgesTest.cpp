// No place near a floating ledge holds the hero where a jump does nothing. Each stage's floating ledges
// are found in the built stage (solid still bodies with open ground under them within the hero's reach),
// and the hero walks along the ground under each from both sides, standing to jump at its near end,
// under its middle, at its far end and wherever the ledge stops him: every such jump lifts him at least
// half as high as his jump on open ground.
#include "tests/resources/stages/StageFixture.h"

#include "game/Character.h"
#include "game/Enemy.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "levels/LVBezier.h"
#include "levels/LVSprite.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace stages_test {
namespace {

namespace pad = oruk::commons::notification::pad;

constexpr int kStageIds[] = {101, 102, 103, 201, 202, 203};
// Frames for the hero to appear, to settle where he is put, and to rise and land after a jump.
constexpr int kAppearanceFrames = 300;
constexpr int kSettleFrames = 20;
constexpr int kJumpFrames = 45;
constexpr int kLandingFrames = 60;
// A walk from one side to the other takes far less; a hero held this long is stopped for good.
constexpr int kWalkFrames = 600;
constexpr int kBlockedFrames = 8;
// Metres: a gap below this is a body resting on the ground; the walk starts and ends this far out.
constexpr float kResting = 0.05f;
// Metres per second: slower than this upright, the hero stands.
constexpr float kStill = 0.01f;
constexpr float kWalkMargin = 1.5f;
// How far below a ledge the ground is looked for, in metres.
constexpr float kGroundSearch = 12.0f;

// The union of the body's solid fixtures' boxes; false when it has none.
bool solidBox(const b2Body* body, b2AABB& box) {
    bool any = false;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->IsSensor()) {
            continue;
        }
        if (any) {
            box.Combine(fixture->GetAABB(0));
        } else {
            box = fixture->GetAABB(0);
            any = true;
        }
    }
    return any;
}

// The first upward-facing solid surface of a still body straight below a point.
class GroundBelow : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody || normal.y <= 0.0f) {
            return -1.0f;
        }
        if (fraction < fraction_) {
            fraction_ = fraction;
            height = point.y;
            found = true;
        }
        return fraction;
    }

    bool found = false;
    float height = 0.0f;

private:
    float fraction_ = 2.0f;
};

// Whether a point lies inside a solid fixture of a still body other than `other`.
class InsideSolid : public b2QueryCallback {
public:
    InsideSolid(const b2Vec2& point, const b2Body* other) : point_(point), other_(other) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->IsSensor() && fixture->GetBody() != other_ && fixture->GetBody()->GetType() == b2_staticBody &&
            fixture->TestPoint(point_)) {
            inside = true;
            return false;
        }
        return true;
    }

    bool inside = false;

private:
    b2Vec2 point_;
    const b2Body* other_;
};

// One or more floating ledges side by side, which the hero walks under as one.
struct Ledge {
    std::string names;
    float left;
    float right;
    float bottom;
};

class StageLedges : public BundleStageTest, public ::testing::WithParamInterface<int> {
protected:
    // The height of the ground under the point, or of the point itself when a solid body holds it.
    bool groundUnder(const b2Vec2& point, const b2Body* other, float& height) const {
        InsideSolid inside(point, other);
        b2AABB probe;
        probe.lowerBound = point - b2Vec2(0.001f, 0.001f);
        probe.upperBound = point + b2Vec2(0.001f, 0.001f);
        node->getWorld()->QueryAABB(&inside, probe);
        if (inside.inside) {
            height = point.y;
            return true;
        }
        GroundBelow below;
        node->getWorld()->RayCast(&below, point, point - b2Vec2(0.0f, kGroundSearch));
        height = below.height;
        return below.found;
    }

    // The stage's floating ledges: still, solid level objects that harm nobody, with open ground below
    // them that a jump from it can reach; neighbours closer than the hero's width make one ledge.
    std::vector<Ledge> floatingLedges(float reach, float heroWidth) const {
        std::vector<Ledge> ledges;
        for (b2Body* body = node->getWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            auto* object = reinterpret_cast<gx::GxObject*>(body->GetUserData().pointer);
            auto* sprite = dynamic_cast<LVSprite*>(object);
            b2AABB box;
            if (body->GetType() != b2_staticBody || sprite == nullptr || dynamic_cast<LVBezier*>(object) != nullptr ||
                sprite->getTag() == oruk::sprites::enemy::kTag || !solidBox(body, box)) {
                continue;
            }
            float gap = 0.0f;
            for (const float x : {box.lowerBound.x, box.GetCenter().x, box.upperBound.x}) {
                float ground = 0.0f;
                if (groundUnder(b2Vec2(x, box.lowerBound.y - 0.01f), body, ground)) {
                    gap = std::max(gap, box.lowerBound.y - ground);
                }
            }
            if (gap > kResting && gap < reach) {
                ledges.push_back({sprite->uniqueName(), box.lowerBound.x, box.upperBound.x, box.lowerBound.y});
            }
        }
        std::sort(ledges.begin(), ledges.end(), [](const Ledge& a, const Ledge& b) { return a.left < b.left; });
        std::vector<Ledge> joined;
        for (const Ledge& ledge : ledges) {
            if (!joined.empty() && ledge.left - joined.back().right < heroWidth) {
                joined.back().names += " " + ledge.names;
                joined.back().right = std::max(joined.back().right, ledge.right);
                joined.back().bottom = std::min(joined.back().bottom, ledge.bottom);
            } else {
                joined.push_back(ledge);
            }
        }
        return joined;
    }

    // Puts the hero standing on the ground under the point, still.
    bool standAt(float x, float heightAbove) {
        float ground = 0.0f;
        if (!groundUnder(b2Vec2(x, heightAbove), nullptr, ground)) {
            return false;
        }
        b2Body* body = hero()->getBody();
        body->SetTransform(b2Vec2(x, ground + feet_ + 0.02f), 0.0f);
        body->SetLinearVelocity(b2Vec2_zero);
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            tick();
        }
        return true;
    }

    // A jump from standing still: how high the hero rises before he lands again.
    float standingJump() {
        b2Body* body = hero()->getBody();
        // A hero still falling from a step asks for a jump in the air: he stands first.
        int standing = 0;
        for (int frame = 0; frame < kLandingFrames && standing < 3; ++frame) {
            tick();
            standing = std::fabs(body->GetLinearVelocity().y) < kStill ? standing + 1 : 0;
        }
        const float start = body->GetPosition().y;
        float top = start;
        pad::notify(pad::observers(), pad::jump, true);
        tick();
        pad::notify(pad::observers(), pad::jump, false);
        for (int frame = 0; frame < kJumpFrames; ++frame) {
            tick();
            top = std::max(top, body->GetPosition().y);
        }
        return top - start;
    }

    // The hero walks from beyond one end of the ledge to beyond the other, standing to jump on the way;
    // every rise that falls short is reported.
    void walkUnder(const Ledge& ledge, bool rightward, float leastRise, std::vector<std::string>& shortRises) {
        const float direction = rightward ? 1.0f : -1.0f;
        const float nearEnd = rightward ? ledge.left : ledge.right;
        const float farEnd = rightward ? ledge.right : ledge.left;
        ASSERT_TRUE(standAt(nearEnd - direction * kWalkMargin, ledge.bottom - 0.01f)) << ledge.names;
        b2Body* body = hero()->getBody();
        std::vector<float> jumpPoints = {nearEnd, (ledge.left + ledge.right) / 2.0f, farEnd};
        const pad::button walk = rightward ? pad::right : pad::left;
        const auto past = [&](float x) { return (body->GetPosition().x - x) * direction >= 0.0f; };
        float lastX = body->GetPosition().x;
        int still = 0;
        pad::notify(pad::observers(), walk, true);
        for (int frame = 0; frame < kWalkFrames && !past(farEnd + direction * kWalkMargin); ++frame) {
            tick();
            still = std::fabs(body->GetPosition().x - lastX) < 0.001f ? still + 1 : 0;
            lastX = body->GetPosition().x;
            const bool blocked = still >= kBlockedFrames;
            if (!blocked && (jumpPoints.empty() || !past(jumpPoints.front()))) {
                continue;
            }
            if (!jumpPoints.empty() && past(jumpPoints.front())) {
                jumpPoints.erase(jumpPoints.begin());
            }
            pad::notify(pad::observers(), walk, false);
            const float x = body->GetPosition().x;
            const float rise = standingJump();
            if (rise < leastRise) {
                std::ostringstream text;
                text << ledge.names << ": walking " << (rightward ? "right" : "left") << ", a jump at x " << x
                     << " m rose " << rise << " m";
                shortRises.push_back(text.str());
            }
            if (blocked) {
                break;
            }
            pad::notify(pad::observers(), walk, true);
            still = 0;
        }
        pad::notify(pad::observers(), walk, false);
        EXPECT_GT(hero()->life(), 0.0f) << ledge.names;
    }

    float feet_ = 0.0f;
};

TEST_P(StageLedges, EveryJumpUnderAFloatingLedgeLiftsTheHero) {
    forgetProgress();
    ASSERT_NE(startStage(GetParam()), nullptr);
    for (int frame = 0; frame < kAppearanceFrames && !hero()->mayAct(); ++frame) {
        tick();
    }
    ASSERT_TRUE(hero()->mayAct());
    b2Body* body = hero()->getBody();
    b2AABB heroBox;
    ASSERT_TRUE(solidBox(body, heroBox));
    feet_ = body->GetPosition().y - heroBox.lowerBound.y;
    const float heroHeight = heroBox.upperBound.y - heroBox.lowerBound.y;
    const float heroWidth = heroBox.upperBound.x - heroBox.lowerBound.x;
    const float openJump = standingJump();
    ASSERT_GT(openJump, heroHeight) << "the jump where the hero appears";

    std::vector<std::string> shortRises;
    for (const Ledge& ledge : floatingLedges(heroHeight + openJump, heroWidth)) {
        for (const bool rightward : {true, false}) {
            walkUnder(ledge, rightward, openJump / 2.0f, shortRises);
        }
    }
    std::ostringstream report;
    for (const std::string& line : shortRises) {
        report << "\n  " << line;
    }
    EXPECT_TRUE(shortRises.empty()) << "jumps lower than half of " << openJump << " m:" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Bundle, StageLedges, ::testing::ValuesIn(kStageIds),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace stages_test
