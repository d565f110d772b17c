/*
 * Checks the title labels a button is made with and how each state's TTF or bitmap-font title is
 * set. The made cases try each factory with a fresh scale-9 sprite and compare the resulting title
 * label, font, size, background and layout with expected values. The title fixture builds an "AV"
 * button in the DejaVu font at 20 and keeps its normal label for comparison. The bitmap test
 * writes a real .fnt file into a scratch folder, which TearDown removes after clearing the font
 * configuration cache.
 */
#include "engine/content/GxBMFontConfiguration.h"
#include "engine/content/GxLabelBMFont.h"
#include "engine/content/GxLabelTTF.h"
#include "engine/core/GxString.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"
#include "tests/engine/ui/UISceneFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace gx::test {
namespace {

using extension::GxControlButton;
using extension::GxControlStateHighlighted;
using extension::GxControlStateNormal;
using extension::GxScale9Sprite;

// Font name for the TTF titles; the bitmap font is generated from the DejaVuSans.ttf file.
constexpr const char* kFont = "DejaVu Sans";

// How to make a button from a given background, plus its expected title, TTF font and size, and
// whether that given background is the one kept.
struct MadeButton {
    const char* name;
    std::function<GxControlButton*(GxScale9Sprite* background)> make;
    const char* title;
    const char* fontName;
    float fontSize;
    bool keepsGivenBackground;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const MadeButton& made) { return out << made.name; }

class ControlButtonMadeTest : public UISceneFixture, public ::testing::WithParamInterface<MadeButton> {};

// Each way of making a button shows a TTF title of its font and size over its background, which the
// layout sizes to the title plus the margins of 8 and 2.
TEST_P(ControlButtonMadeTest, ShowsItsTTFTitleOverItsBackground) {
    const MadeButton& made = GetParam();
    GxScale9Sprite* given = GxScale9Sprite::create();
    ASSERT_NE(given, nullptr);
    GxControlButton* button = made.make(given);
    ASSERT_NE(button, nullptr);

    auto* label = dynamic_cast<GxLabelTTF*>(button->getTitleLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button);
    EXPECT_STREQ(label->getString(), made.title);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), made.title);
    EXPECT_STREQ(button->getTitleTTFForState(GxControlStateNormal), made.fontName);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateNormal), made.fontSize);
    EXPECT_STREQ(button->getTitleBMFontForState(GxControlStateNormal), "");
    // Only the Background factory is handed the sprite; the other factories make their own
    // background.
    EXPECT_EQ(button->getBackgroundSprite() == given, made.keepsGivenBackground);
    ASSERT_NE(button->getBackgroundSprite(), nullptr);

    const GxSize title = label->getContentSize();
    // An empty title has zero width, while a non-empty one has some width.
    EXPECT_EQ(title.width > 0, made.title[0] != '\0');
    // The extra 16 and 4 are the margins: 8 on each side horizontally and 2 on each side
    // vertically.
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getContentSize().width, title.width + 16);
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getContentSize().height, title.height + 4);
    EXPECT_FLOAT_EQ(button->getContentSize().width, title.width + 16);
    EXPECT_FLOAT_EQ(button->getContentSize().height, title.height + 4);
    EXPECT_TRUE(button->getZoomOnTouchDown());
}

// The defaults differ by factory: create() gives Helvetica at 12, and create(sprite) gives Arial
// at 30.
INSTANTIATE_TEST_SUITE_P(
    Creation, ControlButtonMadeTest,
    ::testing::Values(
        MadeButton{"Default", [](GxScale9Sprite*) { return GxControlButton::create(); }, "", "Helvetica", 12, false},
        MadeButton{"TitleAndFont",
                   [](GxScale9Sprite*) { return GxControlButton::create(GxString::create("Play"), kFont, 20); },
                   "Play", kFont, 20, false},
        MadeButton{"NullTitle", [](GxScale9Sprite*) { return GxControlButton::create(nullptr, kFont, 16); }, "",
                   kFont, 16, false},
        MadeButton{"Background", [](GxScale9Sprite* sprite) { return GxControlButton::create(sprite); }, "", "Arial",
                   30, true}),
    [](const ::testing::TestParamInfo<MadeButton>& info) { return std::string(info.param.name); });

using ControlButtonCreationTest = UISceneFixture;

TEST_F(ControlButtonCreationTest, MissingBackgroundFailsCreation) {
    // With no background, creation returns null instead of a button.
    EXPECT_EQ(GxControlButton::create(nullptr), nullptr);
}

class ControlButtonTitleTest : public UISceneFixture {
protected:
    void SetUp() override {
        UISceneFixture::SetUp();
        button = GxControlButton::create(GxString::create("AV"), kFont, 20);
        ASSERT_NE(button, nullptr);
        normalLabel = button->getTitleLabel();
        scene->addChild(button);
    }

    void TearDown() override {
        // Clears the cached bitmap-font configurations before the scratch folder holding the font
        // file is removed.
        FNTConfigRemoveCache();
        UISceneFixture::TearDown();
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // A bitmap font of the title's characters, written by the font writer.
    std::string writeFont() {
        // The process id in the folder name keeps concurrent test processes apart.
        folder = test_support::scratchFolder() + "gx_button_font_" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        bmfontwriter::FontRequest request;
        request.fontPath = std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/DejaVuSans.ttf";
        request.pixelSize = 24;
        // "AVW" covers every character of both "AV" and "WAV".
        request.characters = "AVW";
        std::string error;
        const std::string path = folder + "/title.fnt";
        EXPECT_TRUE(bmfontwriter::writeBitmapFont(request, path, error)) << error;
        return path;
    }

    GxControlButton* button = nullptr;
    GxNode* normalLabel = nullptr;
    std::string folder;
};

TEST_F(ControlButtonTitleTest, TTFFontAndSizeOfOneStateLeaveTheOthers) {
    // Without its own label the highlighted state answers the normal one's.
    EXPECT_STREQ(button->getTitleTTFForState(GxControlStateHighlighted), kFont);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateHighlighted), 20);

    button->setTitleTTFForState("DejaVu Sans Mono", GxControlStateHighlighted);
    auto* highlighted = dynamic_cast<GxLabelTTF*>(button->getTitleLabelForState(GxControlStateHighlighted));
    ASSERT_NE(highlighted, nullptr);
    EXPECT_NE(highlighted, normalLabel);
    EXPECT_EQ(highlighted->getParent(), button);
    EXPECT_STREQ(highlighted->getString(), "AV");
    EXPECT_STREQ(button->getTitleTTFForState(GxControlStateHighlighted), "DejaVu Sans Mono");
    // The new highlighted TTF label takes size 12 rather than the normal state's 20.
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateHighlighted), 12);
    // The normal state still shows its own label.
    EXPECT_EQ(button->getTitleLabel(), normalLabel);
    EXPECT_STREQ(button->getTitleTTFForState(GxControlStateNormal), kFont);

    // Resizing the highlighted title leaves the normal state's size of 20 as it was.
    button->setTitleTTFSizeForState(28, GxControlStateHighlighted);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateHighlighted), 28);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateNormal), 20);

    // Highlighting swaps which label is shown: the highlighted one becomes visible and the normal
    // one is hidden.
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel(), highlighted);
    EXPECT_TRUE(highlighted->isVisible());
    EXPECT_FALSE(normalLabel->isVisible());
}

TEST_F(ControlButtonTitleTest, BitmapFontTitleShowsTheStatesTitle) {
    const std::string fontPath = writeFont();
    button->setTitleForState(GxString::create("WAV"), GxControlStateHighlighted);
    button->setTitleBMFontForState(fontPath.c_str(), GxControlStateHighlighted);

    auto* bitmap = dynamic_cast<GxLabelBMFont*>(button->getTitleLabelForState(GxControlStateHighlighted));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_STREQ(bitmap->getString(), "WAV");
    // One child per character of "WAV".
    EXPECT_EQ(bitmap->getChildrenCount(), 3u);
    EXPECT_EQ(button->getTitleBMFontForState(GxControlStateHighlighted), fontPath);
    EXPECT_STREQ(button->getTitleBMFontForState(GxControlStateNormal), "");
    // A bitmap-font title has no TTF font or size, and resizing it does nothing.
    EXPECT_STREQ(button->getTitleTTFForState(GxControlStateHighlighted), "");
    button->setTitleTTFSizeForState(40, GxControlStateHighlighted);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GxControlStateHighlighted), 0);

    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel(), bitmap);
    const GxSize title = bitmap->getContentSize();
    EXPECT_GT(title.width, 0);
    // Once highlighted, the layout follows the bitmap title plus the same margins.
    EXPECT_FLOAT_EQ(button->getContentSize().width, title.width + 16);
    EXPECT_FLOAT_EQ(button->getContentSize().height, title.height + 4);
}

TEST_F(ControlButtonTitleTest, BitmapFontThatDoesNotLoadKeepsTheStatesLabel) {
    // A font file that fails to load keeps the state's label and reports an empty font name.
    button->setTitleBMFontForState("missing.fnt", GxControlStateNormal);
    EXPECT_EQ(button->getTitleLabelForState(GxControlStateNormal), normalLabel);
    EXPECT_STREQ(button->getTitleBMFontForState(GxControlStateNormal), "");
}

}  // namespace
}  // namespace gx::test
