#include "screens/NXConfirmNode.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXSceneLoaders.h"
#include "tests/screens/FrontScreenFixture.h"
#include "tests/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace screens_test {
namespace {

using gx::extension::GxControlButton;

// The question as the bundle has it, on stage in a running screen, with a node of the owner's
// beside it and texts of the owner's scene.
class NXConfirmNodeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::create_directories(resources + "/UI");
        std::filesystem::create_symlink(bundleFolder() + "/UI/confirm.gui", resources + "/UI/confirm.gui");
    }

    void showQuestion() {
        launch();
        noxvale::NXScene* scene = showScene("story");
        ASSERT_NE(scene, nullptr);
        gx::GxDictionary* messages = gx::GxDictionary::create();
        for (const char* key : {"labelConfirmTitle", "labelConfirmMessage", "labelConfirmNo", "labelConfirmYes"}) {
            messages->setObject(gx::GxString::create(std::string("owner's ") + key), key);
        }
        gx::extension::GxNodeLoaderLibrary* library = noxvale::createSceneLoaderLibrary(messages);
        auto* reader = new gx::extension::GuiReader(library);
        confirm = dynamic_cast<noxvale::NXConfirmNode*>(reader->readNodeGraphFromFile("UI/confirm.gui"));
        reader->release();
        library->release();
        ASSERT_NE(confirm, nullptr);
        ownersNode = gx::GxNode::create();
        TestLayer* layer = layerOf(scene);
        layer->addChild(ownersNode);
        layer->addChild(confirm);
        confirm->setVisible(false);
        runFrames(1);
    }

    static void press(GxControlButton* button) {
        button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
    }

    // An action that counts its runs a little after it starts, so a second press comes while it runs.
    gx::GxAction* countingAction(int& runs) {
        return gx::GxSequence::create(gx::GxDelayTime::create(0.2f),
                                      noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr),
                                      nullptr);
    }

    noxvale::NXConfirmNode* confirm = nullptr;
    gx::GxNode* ownersNode = nullptr;
};

TEST_F(NXConfirmNodeTest, MembersAreBoundAndShowTheOwnersTexts) {
    showQuestion();
    ASSERT_NE(confirm->getButtonNo(), nullptr);
    ASSERT_NE(confirm->getButtonYes(), nullptr);
    const std::pair<noxvale::NXLabelTTF*, const char*> labels[] = {
        {confirm->getLabelConfirmTitle(), "owner's labelConfirmTitle"},
        {confirm->getLabelConfirmMessage(), "owner's labelConfirmMessage"},
        {confirm->getLabelConfirmNo(), "owner's labelConfirmNo"},
        {confirm->getLabelConfirmYes(), "owner's labelConfirmYes"}};
    for (const auto& [label, text] : labels) {
        ASSERT_NE(label, nullptr) << text;
        EXPECT_STREQ(label->getString(), text);
    }
}

// Shown, the question hides the owner's node and focuses No; No hides it and gives the node back.
TEST_F(NXConfirmNodeTest, ShowingHidesTheOwnersNodeAndNoGivesItBack) {
    showQuestion();
    confirm->setHiddenNode(ownersNode);
    confirm->setYesAction(gx::GxDelayTime::create(1.0f));
    confirm->setVisible(true);
    EXPECT_FALSE(ownersNode->isVisible());
    EXPECT_EQ(confirm->getFocusButton(), confirm->getButtonNo());
    EXPECT_TRUE(confirm->getButtonNo()->isHighlighted());
    confirm->pressFocusButton();
    EXPECT_TRUE(confirm->isVisible()) << "the answer acts after the click";
    runFrames(2);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(ownersNode->isVisible());
}

TEST_F(NXConfirmNodeTest, WithoutAHiddenNodeOnlyTheQuestionChanges) {
    showQuestion();
    confirm->setVisible(true);
    EXPECT_TRUE(ownersNode->isVisible());
    confirm->setVisible(false);
    EXPECT_TRUE(ownersNode->isVisible());
    EXPECT_FALSE(confirm->isVisible());
}

struct FocusCase {
    const char* name;
    bool fromYes;  // else from No
    bool forward;
    bool toYes;
};

// Cases print as their names.
void PrintTo(const FocusCase& example, std::ostream* out) { *out << example.name; }

class NXConfirmNodeFocusTest : public NXConfirmNodeTest, public ::testing::WithParamInterface<FocusCase> {};

// Both directions toggle between No and Yes.
TEST_P(NXConfirmNodeFocusTest, EitherDirectionTogglesNoAndYes) {
    const FocusCase& example = GetParam();
    showQuestion();
    confirm->setVisible(true);
    GxControlButton* no = confirm->getButtonNo();
    GxControlButton* yes = confirm->getButtonYes();
    confirm->setFocusButton(example.fromYes ? yes : no);
    confirm->moveFocus(example.forward);
    EXPECT_EQ(confirm->getFocusButton(), example.toYes ? yes : no);
    EXPECT_EQ(confirm->getNextFocusButton(nullptr, example.forward), nullptr) << "not one of its own";
}

INSTANTIATE_TEST_SUITE_P(Cycle, NXConfirmNodeFocusTest,
                         ::testing::Values(FocusCase{"NoForward", false, true, true},
                                           FocusCase{"NoBackward", false, false, true},
                                           FocusCase{"YesForward", true, true, false},
                                           FocusCase{"YesBackward", true, false, false}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

// Yes runs the owner's action after the click; the question stays up, the owner decides what follows.
TEST_F(NXConfirmNodeTest, YesRunsTheOwnersActionAndLeavesTheQuestionUp) {
    showQuestion();
    int runs = 0;
    confirm->setYesAction(countingAction(runs));
    confirm->setVisible(true);
    press(confirm->getButtonYes());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(confirm->isVisible());
}

// Yes with no action set only closes the question.
TEST_F(NXConfirmNodeTest, YesWithoutAnActionOnlyCloses) {
    showQuestion();
    confirm->setHiddenNode(ownersNode);
    confirm->setVisible(true);
    ASSERT_EQ(confirm->getYesAction(), nullptr);
    press(confirm->getButtonYes());
    runFrames(2);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(ownersNode->isVisible());
}

// Every press gets its own copy of the stored action: never the stored object, which a first press
// may still be running.
TEST_F(NXConfirmNodeTest, EachYesPressRunsItsOwnCopyOfTheAction) {
    showQuestion();
    int runs = 0;
    gx::GxAction* stored = countingAction(runs);
    confirm->setYesAction(stored);
    gx::GxAction* first = confirm->createPressButtonYesAction(noxvale::NXNodeBase::kPressControlEvent);
    gx::GxAction* second = confirm->createPressButtonYesAction(noxvale::NXNodeBase::kPressControlEvent);
    EXPECT_NE(first, stored);
    EXPECT_NE(second, stored);
    EXPECT_NE(first, second);

    confirm->setVisible(true);
    press(confirm->getButtonYes());
    runFrames(2);
    press(confirm->getButtonYes());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(stored->getTarget(), nullptr) << "the stored action itself never ran";
}

// With the click off, the guard still holds: two presses in one frame answer once.
TEST_F(NXConfirmNodeTest, WithTheClickOffTwoPressesInOneFrameRunTheActionOnce) {
    showQuestion();
    int runs = 0;
    confirm->setYesAction(countingAction(runs));
    confirm->setClickSoundEnabled(false);
    confirm->setVisible(true);
    press(confirm->getButtonYes());
    press(confirm->getButtonYes());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 1);
    press(confirm->getButtonYes());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 2) << "pressable again once its press went through";
}

}  // namespace
}  // namespace screens_test
