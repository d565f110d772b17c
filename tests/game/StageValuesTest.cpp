#include "tests/game/StageWorld.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/CameraZone.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/GxFollowCharacterCamera.h"
#include "game/NXLeveleditorNode.h"
#include "game/Notice.h"
#include "game/PadNotification.h"
#include "game/ParticleSprite.h"
#include "game/RotationTrigger.h"
#include "game/StateZone.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

namespace game_test {
namespace {

using nlohmann::json;
namespace pad = oruk::commons::notification::pad;

// One numeric key of a custom info class, with the values a stage would normally give its class.
struct InfoKey {
    const char* infoClass;
    int tag;
    json usualValues;
    const char* key;
};

struct ValueCase {
    InfoKey info;
    const char* valueName;
    const char* value;
};

void PrintTo(const ValueCase& example, std::ostream* out) {
    *out << example.info.infoClass << "." << example.info.key << " = " << example.value;
}

const json kHeroRecord = {{"jetPacked", false},           {"restitution", 0},      {"sound", ""},
                          {"jumpDelayTime", 0.2},         {"walkInclinaisonMax", 0}, {"walkNormalRotationRatio", 1.3},
                          {"jumpImpulseMagnitude", 0.68}, {"linearDamping", 2.3},  {"velocityMax", 16.98},
                          {"density", 0},                 {"walkImpulseMagnitude", 1.5}, {"gravityScale", 5},
                          {"friction", 10}};
const json kCameraSettings = {{"scale", 1},        {"speedScale", 1},   {"centerX", 0.5}, {"centerY", 0.5},
                              {"speedCenterX", 1}, {"speedCenterY", 1}, {"speed", 1},     {"lockX", false},
                              {"lockY", false}};
const json kEnemy = {{"hitDamage", 1}, {"particuleZOrder", 0}, {"particuleName", "Particles/particloruk.plist"},
                     {"particuleType", "relative"}};
const json kParticles = {{"name", "Particles/particloruk.plist"}, {"zOrder", 0}, {"type", "relative"}};
const json kNotice = {{"fontSize", 12}, {"message", StageWorld::kNoticeKey}, {"fontName", "DejaVu Sans"}};
const json kRotation = {{"angularVelocity", 1}, {"targetName", "crate"}};
const json kCheckpoint = {{"id", 1}, {"flip", false}};
const json kHero = {{"life", 3}};

std::vector<InfoKey> numericKeys() {
    std::vector<InfoKey> keys;
    for (const char* key : {"restitution", "jumpDelayTime", "walkInclinaisonMax", "walkNormalRotationRatio",
                            "jumpImpulseMagnitude", "linearDamping", "velocityMax", "density",
                            "walkImpulseMagnitude", "gravityScale", "friction"}) {
        keys.push_back({"LVCharacterStateInfo", oruk::sprites::state::kTag, kHeroRecord, key});
    }
    for (const char* key : {"scale", "speedScale", "centerX", "centerY", "speedCenterX", "speedCenterY", "speed"}) {
        keys.push_back({"LVCameraInfo", oruk::sprites::camera::kTag, kCameraSettings, key});
    }
    keys.push_back({"LVEnemyInfo", oruk::sprites::enemy::kTag, kEnemy, "hitDamage"});
    keys.push_back({"LVEnemyInfo", oruk::sprites::enemy::kTag, kEnemy, "particuleZOrder"});
    keys.push_back({"LVParticleInfo", oruk::sprites::particle::kTag, kParticles, "zOrder"});
    keys.push_back({"LVNoticeInfo", oruk::sprites::notice::kTag, kNotice, "fontSize"});
    keys.push_back({"LVRotationInfo", oruk::sprites::rotation::kTag, kRotation, "angularVelocity"});
    keys.push_back({"LVCheckpointInfo", oruk::sprites::checkpoint::kTag, kCheckpoint, "id"});
    keys.push_back({"LVCharacterInfo", oruk::sprites::character::kTag, kHero, "life"});
    return keys;
}

std::vector<ValueCase> valueCases() {
    std::vector<ValueCase> cases;
    for (const InfoKey& key : numericKeys()) {
        for (const auto& [name, value] : {std::pair{"Zero", "0"}, std::pair{"Negative", "-60"}, std::pair{"NaN", "nan"},
                                          std::pair{"Huge", "1e30"}, std::pair{"Largest", "3.4e38"}}) {
            cases.push_back({key, name, value});
        }
    }
    return cases;
}

bool isFinite(const gx::GxPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The first node under the root (itself included) whose position is not finite; null when none is.
gx::GxNode* nodeAwayFromTheStage(gx::GxNode* root) {
    if (!isFinite(root->getPosition())) {
        return root;
    }
    if (gx::GxArray* children = root->getChildren()) {
        for (gx::GxObject* child : *children) {
            if (gx::GxNode* found = nodeAwayFromTheStage(static_cast<gx::GxNode*>(child))) {
                return found;
            }
        }
    }
    return nullptr;
}

class StageValuesTest : public StageWorld, public ::testing::WithParamInterface<ValueCase> {};

// Whatever number a level document gives a level object, the stage stays a place: every body and
// every node keeps a finite position while the hero falls, lands, walks and jumps inside the object.
TEST_P(StageValuesTest, ARunningStageKeepsEveryPositionFinite) {
    const ValueCase& example = GetParam();
    json values = example.info.usualValues;
    values[example.info.key] = example.value;
    json hero = heroNode(0.0f, 3.0f * 32.0f);
    std::vector<json> nodes = {floorNode(0.0f, -20.0f, 20.0f), crateNode("crate", 3.0f * 32.0f, 2.0f * 32.0f)};
    if (example.info.tag == oruk::sprites::character::kTag) {
        hero["CustomClassInfo"]["ClassRepresentation"] = values;
    } else {
        // Around the hero from its first frame to its last.
        json object = objectNode("object", example.info.tag, 0.0f, 1.0f * 32.0f, example.info.infoClass, values);
        object["TextureProperties"]["Scale"] = json::array({3, 3});
        nodes.push_back(object);
    }
    nodes.push_back(hero);
    writeStage(nodes);
    ASSERT_NE(startStage(), nullptr);
    ASSERT_NE(node->getHero(), nullptr);

    for (int frame = 1; frame <= 120; ++frame) {
        if (frame == 30) {
            pad::notify(pad::observers(), pad::right, true);
        }
        if (frame == 50 || frame == 60) {
            pad::notify(pad::observers(), pad::jump, true);
            pad::notify(pad::observers(), pad::jump, false);
        }
        if (frame == 90) {
            pad::notify(pad::observers(), pad::right, false);
            pad::notify(pad::observers(), pad::left, true);
        }
        tick();
    }
    pad::notify(pad::observers(), pad::left, false);

    for (const b2Body* body = node->getWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
        EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y));
        EXPECT_TRUE(std::isfinite(body->GetLinearVelocity().x) && std::isfinite(body->GetLinearVelocity().y));
    }
    gx::GxNode* away = nodeAwayFromTheStage(gx::GxDirector::sharedDirector()->getRunningScene());
    EXPECT_EQ(away, nullptr) << "a node at a position that is not a number";
    ASSERT_NE(camera(), nullptr);
    EXPECT_TRUE(isFinite(camera()->getPosition()));
}

INSTANTIATE_TEST_SUITE_P(EveryNumericKey, StageValuesTest, ::testing::ValuesIn(valueCases()),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.info.infoClass) + "_" + info.param.info.key + "_" +
                                    info.param.valueName;
                         });

}  // namespace
}  // namespace game_test
