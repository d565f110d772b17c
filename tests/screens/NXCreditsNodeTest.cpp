#include "screens/NXCreditsNode.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/input/GxKeypadDispatcher.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXSceneLoaders.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/FrontScreenFixture.h"

#include <gtest/gtest.h>

namespace screens_test {
namespace {

constexpr const char* kCreditsText = "the holder's credits";

// The credits panel as the bundle has it, inside a running screen that holds it, covering a node
// of that screen.
class NXCreditsNodeTest : public FrontScreenFixture {
protected:
    void showPanel() {
        launch();
        holder = show<noxvale::NXWelcomeLayer>();
        ASSERT_NE(holder, nullptr);
        gx::GxDictionary* messages = gx::GxDictionary::create();
        messages->setObject(gx::GxString::create(kCreditsText), "labelCreditsText");
        gx::extension::GxNodeLoaderLibrary* library = noxvale::createSceneLoaderLibrary(messages);
        auto* reader = new gx::extension::GuiReader(library);
        panel = dynamic_cast<noxvale::NXCreditsNode*>(reader->readNodeGraphFromFile("UI/credits.gui"));
        reader->release();
        library->release();
        ASSERT_NE(panel, nullptr);
        covered = gx::GxNode::create();
        holder->addChild(covered);
        holder->addChild(panel);
        panel->setVisible(false);
        runFrames(1);
    }

    noxvale::NXWelcomeLayer* holder = nullptr;
    noxvale::NXCreditsNode* panel = nullptr;
    gx::GxNode* covered = nullptr;
};

TEST_F(NXCreditsNodeTest, ShowingCoversTheNodeAndBackBringsItBack) {
    showPanel();
    ASSERT_NE(panel->getLabelCreditsText(), nullptr);
    EXPECT_STREQ(panel->getLabelCreditsText()->getString(), kCreditsText);
    panel->setHiddenNode(covered);
    panel->setVisible(true);
    EXPECT_FALSE(covered->isVisible());
    EXPECT_EQ(panel->getFocusButton(), panel->getButtonBack());
    EXPECT_TRUE(panel->getButtonBack()->isHighlighted());
    panel->moveFocus(true);
    panel->moveFocus(false);
    EXPECT_EQ(panel->getFocusButton(), panel->getButtonBack()) << "the focus never moves";

    panel->pressFocusButton();
    runFrames(2);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(covered->isVisible());
}

TEST_F(NXCreditsNodeTest, WithoutAHiddenNodeOnlyThePanelChanges) {
    showPanel();
    panel->setVisible(true);
    EXPECT_TRUE(covered->isVisible());
    panel->setVisible(false);
    EXPECT_TRUE(covered->isVisible());
    EXPECT_FALSE(panel->isVisible());
}

// The keypad's back key reaches the holding screen once, not once more through the panel (a layer
// of its own): here one back shows the holder's quit question, a second would hide it again.
TEST_F(NXCreditsNodeTest, TheBackKeyReachesTheHoldingScreenOnce) {
    showPanel();
    panel->setVisible(true);
    gx::GxDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(gx::kKeypadBackKey);
    runFrames(1);
    EXPECT_TRUE(holder->getNodeConfirm()->isVisible());
}

}  // namespace
}  // namespace screens_test
