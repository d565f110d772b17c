#pragma once

#include "game/Character.h"
#include "tests/game/HeroWorld.h"

#include <box2d/b2_math.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game_test {

// A hero world whose level objects are made by the game's creators by tag and share the scene's
// audio node. The hero stands on a floor from -10 m to 30 m whose top is at y = 0.
class LevelObjectWorld : public HeroWorld {
protected:
    void SetUp() override;

    // The sheet's block as a level object: its centre and size in metres, its tag, its custom info
    // (none for an empty class name), a body of the type, a box fixture that is a sensor unless asked.
    static nlohmann::json objectNode(const std::string& name, int tag, const std::string& infoClass,
                                     const nlohmann::json& info, b2Vec2 centre, b2Vec2 size = b2Vec2(1.0f, 1.0f),
                                     int bodyType = 0, bool sensor = true);

    // Builds the level of the hero, the floor and the nodes; the hero has settled.
    oruk::sprites::character* buildStage(const std::vector<nlohmann::json>& nodes);

    template <typename Sprite>
    Sprite* object(const std::string& name) const {
        return dynamic_cast<Sprite*>(spriteNamed(name));
    }

    // Puts the hero's body at the point (metres), at rest, and runs the frames.
    void moveHero(b2Vec2 position, int frames = 2);
    // Frames of the physics and of the scene's sound.
    void frames(int count);
    // Instances of the event that the kit holds now.
    int instanceCount(const std::string& path) const;

    oruk::sprites::character* hero = nullptr;
    // Where the settled hero stands.
    b2Vec2 home;

private:
    LVSprite* spriteNamed(const std::string& name) const;
};

}  // namespace game_test
