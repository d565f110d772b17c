/*
 * Fixture helpers for level-object tests. SetUp registers the creators, objectNode turns metre
 * coordinates into a tagged sheet node, and buildStage loads the caller's nodes with a floor and
 * the hero, hands every game sprite the scene's audio node, and records where the hero settles.
 * moveHero and frames then drive the physics, the autorelease pool and the audio node in a fixed
 * order each frame, and instanceCount reads what the sound kit holds.
 */
#include "tests/game/LevelObjectWorld.h"

#include "game/Application.h"
#include "game/LevelObjectClasses.h"
#include "game/NXAudioEventDescription.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LevelLoader.h"
#include "soundkit/EventDescription.h"

#include <box2d/b2_body.h>

namespace game_test {

using nlohmann::json;

void LevelObjectWorld::SetUp() {
    HeroWorld::SetUp();
    // Runs after the base setup so the creators are registered before any level is loaded and
    // looked up by tag.
    oruk::sprites::registerLevelObjectClasses(LVCustomSpriteMgr::sharedInstance());
}

json LevelObjectWorld::objectNode(const std::string& name, int tag, const std::string& infoClass, const json& info,
                                  b2Vec2 centre, b2Vec2 size, int bodyType, bool sensor) {
    // Only the centre is turned into sheet pixels, at 32 per metre: (4, 1) becomes (128, 32). The
    // size is passed through unchanged.
    json node = blockNode(name, centre.x * 32.0f, centre.y * 32.0f, size.x, size.y, bodyType, sensor);
    node["TextureProperties"]["Tag"] = tag;
    // An empty class name leaves out CustomClassInfo entirely rather than writing an empty one.
    if (!infoClass.empty()) {
        node["CustomClassInfo"] = {{"ClassName", infoClass}, {"ClassRepresentation", info}};
    }
    return node;
}

oruk::sprites::character* LevelObjectWorld::buildStage(const std::vector<json>& nodes) {
    // The floor and the hero come first; the hero starts 3 m up, given in sheet pixels.
    std::vector<json> level = {floorNode(0.0f, -10.0f, 30.0f), heroNode(0.0f, 3.0f * 32.0f)};
    level.insert(level.end(), nodes.begin(), nodes.end());
    hero = buildLevel(level);
    if (hero == nullptr) {
        return nullptr;
    }
    for (const json& node : level) {
        // Nodes whose sprite is not a GameSpriteBase, or is not found by name, are skipped by the
        // null cast.
        if (auto* sprite = dynamic_cast<GameSpriteBase*>(spriteNamed(node["UniqueName"]))) {
            sprite->setAudioNode(audioNode);
        }
    }
    EXPECT_TRUE(settle(hero));
    // Taken only after settling, so tests can send the hero back to a resting spot outside every
    // object.
    home = hero->getBody()->GetPosition();
    return hero;
}

LVSprite* LevelObjectWorld::spriteNamed(const std::string& name) const {
    // Null before any level is loaded, so object<>() also returns null then.
    return loader != nullptr ? loader->spriteWithUniqueName(name) : nullptr;
}

void LevelObjectWorld::moveHero(b2Vec2 position, int count) {
    b2Body* body = hero->getBody();
    // Keeps the angle, stops the body and wakes it, so the next step reports contacts at the new
    // spot instead of carrying old motion.
    body->SetTransform(position, body->GetAngle());
    body->SetLinearVelocity(b2Vec2_zero);
    body->SetAwake(true);
    frames(count);
}

void LevelObjectWorld::frames(int count) {
    // Each frame steps the hero's physics, frees what the frame released, then updates the scene's
    // sound, in that order.
    for (int index = 0; index < count; ++index) {
        frame(hero);
        drainPool();
        audioNode->update(kStep);
    }
}

int LevelObjectWorld::instanceCount(const std::string& path) const {
    // Stays -1 when the event is unknown to the application; a failed kit query also fails the
    // expectation.
    int count = -1;
    noxvale::NXAudioEventDescription* description = application->eventDescription(path);
    if (description == nullptr) {
        return count;
    }
    EXPECT_EQ(description->getHandle()->getInstanceCount(&count), soundkit::kResultOk);
    return count;
}

}  // namespace game_test
