#pragma once

#include "game/Character.h"
#include "game/LevelObjectClasses.h"
#include "game/NXAudioNode.h"
#include "tests/game/GameTestSupport.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class LevelLoader;
class LVBatch;
class LVSprite;
namespace gx {
class GxLayer;
}

namespace game_test {

using oruk::sprites::createBatchSprite;
using oruk::sprites::createSprite;

// A hero world: the game's application with a running level, a 480 × 320 window, the hero's sheet
// document "Character.sheet" (the hero's sprite and every animation its state machine asks for), a
// Box2D world with the game's contact registry, a layer that holds the sprites and a scene audio node.
class HeroWorld : public GameApplicationTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // The hero's sheet document as SetUp writes it, and the writer that replaces it.
    static nlohmann::json characterSheet();
    void writeCharacterSheet(const nlohmann::json& sheet);

    // The sheet's hero sprite: 32 × 64 points, a 1 m × 2 m "body" box, a "foot" circle and a "sensor"
    // box as the level editor draws them; fixtures can be left out or renamed.
    static nlohmann::json heroFixtures(const std::vector<std::string>& names = {"body", "foot", "sensor"});
    // The node of a level sprite of the sheet's "block" (1 m square) at a node position in points,
    // scaled, with a body of the type and one box fixture named "block".
    static nlohmann::json blockNode(const std::string& name, float x, float y, float scaleX, float scaleY,
                                    int bodyType, bool sensor = false);
    // A static floor whose top is at the height, in metres, from x0 to x1.
    static nlohmann::json floorNode(float top, float x0, float x1, const std::string& name = "floor");
    // The hero "Acharacter" at a node position in points, with its custom info's life.
    static nlohmann::json heroNode(float x, float y, const nlohmann::json& fixtures = heroFixtures(),
                                   float life = 3.0f);

    // Writes a level of these nodes in one main layer with the level kit and loads it into the world and
    // the level layer, as the level node does; the hero found by its unique name, or null.
    oruk::sprites::character* buildLevel(const std::vector<nlohmann::json>& nodes);
    // A hero standing on a floor from -10 m to 10 m whose top is at y = 0, its appearance over.
    oruk::sprites::character* standingHero();

    // Releases the level and starts a new empty world, as a new stage build does.
    void rebuildWorld();

    // One physics frame as the level node runs it: the world step, the hero's step, the sprites'
    // animation updates.
    void frame(oruk::sprites::character* hero);
    // Frames until the hero may act (its appearance has ended); false after the limit.
    bool settle(oruk::sprites::character* hero, int frameLimit = 600);

    void makeWorld();

    levelkit::HeadlessLevelWindow window;
    std::unique_ptr<b2World> world;
    gx::GxLayer* layer = nullptr;              // retained; the level node
    LevelLoader* loader = nullptr;             // owned
    noxvale::NXAudioNode* audioNode = nullptr;  // retained
};

}  // namespace game_test
