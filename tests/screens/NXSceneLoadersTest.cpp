/*
 * Checks that the scenes' loader library, built from an empty dictionary, has a loader for the
 * level node, and that the node it makes reads the stage the StageWorld fixture wrote, with its
 * hero and stage file name.
 */
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/ui/GxNodeLoader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "game/NXLeveleditorNode.h"
#include "screens/NXSceneLoaders.h"
#include "tests/game/StageWorld.h"

#include <gtest/gtest.h>

namespace {

class NXSceneLoadersTest : public game_test::StageWorld {};

// A level screen's document names the level node; the scenes' library builds it with the stage.
TEST_F(NXSceneLoadersTest, ScenesReadTheStageRecordWithItsOwnLoader) {
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)});
    gx::extension::GxNodeLoaderLibrary* library = noxvale::createSceneLoaderLibrary(gx::GxDictionary::create());
    gx::extension::GxNodeLoader* loader = library->getGxNodeLoader("NXLeveleditorNode");
    // A missing loader gives null here, so the assertion below fails rather than the test
    // crashing.
    gx::GxNode* made = loader == nullptr ? nullptr : loader->createGxNode(nullptr, nullptr);
    // The library is released at once; the made node is then checked on its own.
    library->release();
    auto* stage = dynamic_cast<noxvale::NXLeveleditorNode*>(made);
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->getHero(), nullptr);
    EXPECT_EQ(stage->getLevelFile()->getString(), kStageFile);
    // Drains the autoreleased objects this test made before it ends.
    drainPool();
}

}  // namespace
