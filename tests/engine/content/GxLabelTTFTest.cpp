/*
 * Tests a label that renders its whole string into one texture with a system font. Its content
 * size follows the texture, measured in points while rendering is done in pixels at the content
 * scale factor. A setter renders again only when its value really changes, and a label with empty
 * text only stores settings until it is given text. The fixture holds the label under test,
 * restores the scale factor and releases the label after each test, and counts covered pixels by
 * drawing the texture to the framebuffer.
 */
#include "engine/content/GxLabelTTF.h"

#include "engine/content/GxTexture2D.h"
#include "tests/engine/content/ContentGLFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace gx::testing {
namespace {

// A font family name, not a file path.
constexpr const char* kFont = "DejaVu Sans";

class LabelTTFTest : public ContentGLFixture {
protected:
    void TearDown() override
    {
        gxReleaseIfHeld(label_);
        // Restored because one test doubles the scale factor for the shared director.
        GxDirector::sharedDirector()->setContentScaleFactor(1.0f);
        ContentGLFixture::TearDown();
    }

    GxLabelTTF* keep(GxLabelTTF* label)
    {
        // Keeps the label in label_, where TearDown releases it, even if the test stops early.
        label_ = label;
        if (label_ != nullptr) {
            label_->retain();
        }
        return label_;
    }

    // Pixels of the texture with any coverage, sampled over the whole framebuffer.
    int coveredPixels(GxTexture2D* texture)
    {
        // Draws the texture over the framebuffer, then counts the pixels with non-zero alpha.
        drawnTexel(texture);
        int covered = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                covered += context_.pixelAt(x, y)[3] != 0 ? 1 : 0;
            }
        }
        return covered;
    }

    GxLabelTTF* label_ = nullptr;
};

TEST_F(LabelTTFTest, TextIsRenderedIntoTheTexture)
{
    ASSERT_NE(keep(GxLabelTTF::create("Hello", kFont, 24)), nullptr);
    GxTexture2D* texture = label_->getTexture();
    ASSERT_NE(texture, nullptr);
    // The rendered "Hello" at 24 is wider than one size unit, so the texture has real text width.
    EXPECT_GT(texture->getContentSize().width, 24.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().width, texture->getContentSize().width);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, texture->getContentSize().height);
    const int covered = coveredPixels(texture);
    EXPECT_GT(covered, 0);
    // Some coverage, but not all, shows actual glyph shapes rather than an empty or filled
    // texture.
    EXPECT_LT(covered, kSize * kSize);
}

// One setter call, and whether it should leave the label with a new texture.
struct ChangeCase {
    const char* name;
    std::function<void(GxLabelTTF*)> change;
    bool rendersAgain;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& change)
{
    return out << change.name;
}

class LabelChangeTest : public LabelTTFTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LabelChangeTest, OnlyARealChangeRendersAgain)
{
    ASSERT_NE(keep(GxLabelTTF::create("Hi", kFont, 12, GxSize(40, 20), kGxTextAlignmentCenter,
                                      kGxVerticalTextAlignmentTop)),
              nullptr);
    GxTexture2D* before = label_->getTexture();
    // Held so that the old texture stays alive; otherwise a new texture could be given its
    // address, and the pointer comparison would pass by chance.
    before->retain();
    GetParam().change(label_);
    // The label's texture is replaced only when the setter changes a value; the same value keeps
    // the old texture.
    EXPECT_EQ(label_->getTexture() != before, GetParam().rendersAgain);
    before->release();
}

// Dimensions count as changed when only one side differs, 40 × 20 against 40 × 21.
INSTANTIATE_TEST_SUITE_P(
    Setters, LabelChangeTest,
    ::testing::Values(
        ChangeCase{"SameString", [](GxLabelTTF* label) { label->setString("Hi"); }, false},
        ChangeCase{"OtherString", [](GxLabelTTF* label) { label->setString("Ho"); }, true},
        ChangeCase{"SameFontName", [](GxLabelTTF* label) { label->setFontName(kFont); }, false},
        ChangeCase{"OtherFontName", [](GxLabelTTF* label) { label->setFontName("DejaVu Sans Mono"); }, true},
        ChangeCase{"SameFontSize", [](GxLabelTTF* label) { label->setFontSize(12); }, false},
        ChangeCase{"OtherFontSize", [](GxLabelTTF* label) { label->setFontSize(13); }, true},
        ChangeCase{"SameDimensions", [](GxLabelTTF* label) { label->setDimensions(GxSize(40, 20)); }, false},
        ChangeCase{"OtherHeightOnly", [](GxLabelTTF* label) { label->setDimensions(GxSize(40, 21)); }, true},
        ChangeCase{"SameAlignment",
                   [](GxLabelTTF* label) { label->setHorizontalAlignment(kGxTextAlignmentCenter); }, false},
        ChangeCase{"OtherAlignment",
                   [](GxLabelTTF* label) { label->setHorizontalAlignment(kGxTextAlignmentRight); }, true},
        ChangeCase{"OtherVerticalAlignment",
                   [](GxLabelTTF* label) { label->setVerticalAlignment(kGxVerticalTextAlignmentBottom); }, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTTFTest, EmptyLabelStoresSettingsAndRendersWithThemLater)
{
    // With no text, the label has a blank texture that its settings do not touch.
    ASSERT_NE(keep(GxLabelTTF::create()), nullptr);
    GxTexture2D* blank = label_->getTexture();
    EXPECT_EQ(label_->getHorizontalAlignment(), kGxTextAlignmentLeft);
    label_->setFontName(kFont);
    label_->setFontSize(20);
    label_->setDimensions(GxSize(30, 30));
    // Font name, size and dimensions change nothing while the text is empty.
    EXPECT_EQ(label_->getTexture(), blank);
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 0.0f);

    label_->setString("W");
    EXPECT_NE(label_->getTexture(), blank);
    // With fixed dimensions, the content size is the 30 × 30 box, however wide the glyph is.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 30.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 30.0f);
    EXPECT_GT(coveredPixels(label_->getTexture()), 0);
}

TEST_F(LabelTTFTest, ShortCreateCentresText)
{
    ASSERT_NE(keep(GxLabelTTF::create("A", kFont, 12)), nullptr);
    // The short create defaults to centred horizontally and top-aligned vertically.
    EXPECT_EQ(label_->getHorizontalAlignment(), kGxTextAlignmentCenter);
    EXPECT_EQ(label_->getVerticalAlignment(), kGxVerticalTextAlignmentTop);
}

TEST_F(LabelTTFTest, RenderingIsInPixelsAndShownInPoints)
{
    GxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    ASSERT_NE(keep(GxLabelTTF::create("Hi", kFont, 12.7f, GxSize(100, 20), kGxTextAlignmentLeft,
                                      kGxVerticalTextAlignmentTop)),
              nullptr);
    // The definition passed in true gives its numbers in pixels at the current scale factor.
    const gxFontDefinition definition = label_->prepareTextDefinition(true);
    // 12.7 × 2 = 25.4, kept as the whole 25.
    EXPECT_EQ(definition.fontSize, 25);
    EXPECT_FLOAT_EQ(definition.dimensions.width, 200.0f);
    EXPECT_FLOAT_EQ(definition.dimensions.height, 40.0f);
    EXPECT_EQ(definition.fontName, kFont);
    EXPECT_FALSE(definition.shadow.shadowEnabled);
    EXPECT_FALSE(definition.stroke.strokeEnabled);
    // The texture is rendered at the pixel width, 100 × 2.
    EXPECT_FLOAT_EQ(label_->getTexture()->getPixelsWide(), 200u);
    // The content size stays in points.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 20.0f);
}

TEST_F(LabelTTFTest, FailedRenderingIsReportedAndLeavesTheLabelBlank)
{
    ASSERT_NE(keep(GxLabelTTF::create("Hello", kFont, 24)), nullptr);
    ASSERT_GT(label_->getContentSize().width, 0.0f);
    // No font renders at size 0.
    label_->setFontSize(0);
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 0.0f);
    // Calling updateTexture again reports the same failure.
    EXPECT_FALSE(label_->updateTexture());
    label_->setFontSize(24);
    // A renderable size succeeds again and brings the text back.
    EXPECT_TRUE(label_->updateTexture());
    EXPECT_GT(label_->getContentSize().width, 0.0f);
}

}  // namespace
}  // namespace gx::testing
