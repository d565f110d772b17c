#pragma once

#include "tests/game/HeroWorld.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class GxFollowCharacterCamera;
namespace gx {
class GxScene;
}
namespace noxvale {
class NXLeveleditorNode;
}

namespace game_test {

// A stage as the level screen builds it: the current stage of a one-world scenes file names a level
// document written with the level kit and holds one notice text, and a level node built from it runs in the director's scene,
// one display tick per frame.
class StageWorld : public HeroWorld {
public:
    static constexpr const char* kStageFile = "stage.plist";
    static constexpr int kStageId = 101;
    // The stage's one notice text.
    static constexpr const char* kNoticeKey = "hint";
    static constexpr const char* kNoticeText = "Jump!";

protected:
    void SetUp() override;
    void TearDown() override;

    // A parallax entry holding no sprite, so the camera has a parallax node to lead.
    static nlohmann::json emptyParallax();
    // A level sprite of the sheet's block carrying a custom info class with its values.
    static nlohmann::json objectNode(const std::string& name, int tag, float x, float y, const std::string& infoClass,
                                     const nlohmann::json& values, int bodyType = 0, bool sensor = true);

    // A dynamic 1 m block under the world's gravity at a node position in points.
    static nlohmann::json crateNode(const std::string& name, float x, float y);
    // Writes the stage document: these nodes in one main layer, the parallax entries and any more keys.
    void writeStage(const std::vector<nlohmann::json>& nodes,
                    const nlohmann::json& parallaxes = nlohmann::json::array({emptyParallax()}),
                    const nlohmann::json& moreKeys = nlohmann::json::object());
    // Builds a level node for the current stage and runs it in a new scene; null when the build fails.
    noxvale::NXLeveleditorNode* startStage();
    // Ends the running scene and with it the level node.
    void endStage();
    void tick(int frames = 1);
    // The follow camera of the running stage; null when the stage is not followed.
    static GxFollowCharacterCamera* camera();

    noxvale::NXLeveleditorNode* node = nullptr;  // held by its scene
};

}  // namespace game_test
