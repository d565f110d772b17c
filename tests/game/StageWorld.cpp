/*
 * Implements the StageWorld fixture. SetUp writes a one-world scenes file whose single stage
 * carries a notice text, and makes that stage the user's current one. writeStage turns JSON nodes
 * into the stage's level document. startStage builds a level node and runs it in a fresh director
 * scene, and TearDown ends it. tick advances the window frame by frame, so each step of a test is
 * a whole display tick.
 */
#include "tests/game/StageWorld.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/Application.h"
#include "game/GxFollowCharacterCamera.h"
#include "game/NXApplicationContext.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "tools/levelkit/LevelWriter.h"

namespace game_test {

using nlohmann::json;

void StageWorld::SetUp() {
    // The base setup runs first, so the scenes file is written over the hero world's resources.
    HeroWorld::SetUp();
    gx::GxDictionary* scenes =
        scenesDictionary("", {WorldEntry{"one", "0", {StageEntry{kStageFile, "", "first", "60"}}}});
    auto* worlds = static_cast<gx::GxArray*>(scenes->objectForKey("worlds"));
    auto* stages = static_cast<gx::GxArray*>(static_cast<gx::GxDictionary*>(worlds->objectAtIndex(0))->objectForKey("stages"));
    gx::GxDictionary* notices = gx::GxDictionary::create();
    notices->setObject(gx::GxString::create(kNoticeText), kNoticeKey);
    // The notice dictionary holds kNoticeText under kNoticeKey and is attached to the only stage.
    static_cast<gx::GxDictionary*>(stages->objectAtIndex(0))->setObject(notices, "notices");
    writeScenes(noxvale::NXApplicationContext::kDefaultScenesFile, scenes);
    oruk::user& user = oruk::user::sharedUser();
    // With kStageId 101, integer division gives world 1, and the stage is 101.
    user.setWorld(kStageId / 100);
    user.setStage(kStageId);
}

void StageWorld::TearDown() {
    // The stage ends while the hero world still stands; HeroWorld tears down after it.
    endStage();
    HeroWorld::TearDown();
}

json StageWorld::emptyParallax() {
    return {{"UniqueName", "backdrop"}, {"ZOrder", -1}, {"Sprites", json::array()}};
}

json StageWorld::objectNode(const std::string& name, int tag, float x, float y, const std::string& infoClass,
                            const json& values, int bodyType, bool sensor) {
    json node = blockNode(name, x, y, 1.0f, 1.0f, bodyType, sensor);
    node["TextureProperties"]["Tag"] = tag;
    node["CustomClassInfo"] = {{"ClassName", infoClass}, {"ClassRepresentation", values}};
    return node;
}

json StageWorld::crateNode(const std::string& name, float x, float y) {
    json node = blockNode(name, x, y, 1.0f, 1.0f, 2);
    node["PhysicProperties"]["GravityScale"] = 1;
    return node;
}

void StageWorld::writeStage(const std::vector<json>& nodes, const json& parallaxes, const json& moreKeys) {
    json level = {{"Gravity", {0, -10}},
                        {"PARALLAX_INFO", parallaxes},
                        {"NODES_INFO", json::array({{{"NodeType", "LVLayer"},
                                                     {"UniqueName", "MainLayer"},
                                                     {"Children", json(nodes)}}})}};
    // update replaces top-level keys, so moreKeys can override Gravity, PARALLAX_INFO or
    // NODES_INFO.
    level.update(moreKeys);
    std::string error;
    // A fatal failure here returns only from writeStage, not from the calling test.
    ASSERT_TRUE(levelkit::writeLevelDocument(level, {}, resourcePath(kStageFile), &error)) << error;
}

noxvale::NXLeveleditorNode* StageWorld::startStage() {
    // node is set before the null check, so a failed create leaves it null and endStage does
    // nothing.
    node = noxvale::NXLeveleditorNode::create();
    if (node == nullptr) {
        return nullptr;
    }
    gx::GxScene* scene = gx::GxScene::create();
    scene->addChild(node);
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    // runWithScene is used only the first time; afterwards replaceScene is used.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    // The first tick makes the scene the running one and enters it.
    tick();
    return node;
}

void StageWorld::endStage() {
    if (node == nullptr) {
        return;
    }
    // Cleared first, so a repeated endStage returns at once.
    node = nullptr;
    // An empty scene replaces the level's scene, and one tick lets the director switch before the
    // pool is drained.
    gx::GxDirector::sharedDirector()->replaceScene(gx::GxScene::create());
    tick();
    drainPool();
}

void StageWorld::tick(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        window.tick();
    }
}

GxFollowCharacterCamera* StageWorld::camera() {
    // Returns the first camera observer that is a GxFollowCharacterCamera, in the context's list
    // order.
    for (auto* observer : oruk::application::sharedApplication()->getContext().cameraObservers) {
        if (auto* found = dynamic_cast<GxFollowCharacterCamera*>(observer)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace game_test
