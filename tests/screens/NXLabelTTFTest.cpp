/*
 * Tests the message format reader and the label that uses it. NXMessageFormat reads a printf-style
 * text into a list of argument kinds, or marks it unusable when a conversion is unknown, writes
 * through a pointer, takes its width from a value, runs past 1023 in width or precision, or is
 * unfinished. NXLabelTTF shows the message stored under its key in a messages dictionary and fills
 * its fields only when the values given match them in kind and length, otherwise showing the text
 * as found. The label fixture sets up a small headless GL context, the director, a dictionary and
 * a label, and releases them at teardown.
 */
#include "screens/NXLabelTTF.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/FontLookup.h"
#include "platform/linux/HeadlessGLContext.h"
#include "tests/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Argument = noxvale::NXMessageFormat::Argument;

// conversions is only compared when the text is usable.
struct FormatCase {
    const char* text;
    bool usable;
    std::vector<Argument> conversions;
};

class MessageFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormatTest, ReadsTheConversionsOfAText) {
    const FormatCase& example = GetParam();
    const noxvale::NXMessageFormat format(example.text);
    EXPECT_EQ(format.isUsable(), example.usable) << example.text;
    if (example.usable) {
        EXPECT_EQ(format.conversions(), example.conversions) << example.text;
    }
}

// A width or precision of 1023 is accepted and 1024 is not; "%%" is no conversion, and a lone "%"
// at the end is unfinished.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageFormatTest,
    ::testing::Values(FormatCase{"Story begins", true, {}}, FormatCase{"100%% done", true, {}},
                      FormatCase{"%d/%d", true, {Argument::Int, Argument::Int}},
                      FormatCase{"World %s, stage %02u", true, {Argument::Text, Argument::Int}},
                      FormatCase{"%-8.2f s", true, {Argument::Double}},
                      FormatCase{"%ld and %lld", true, {Argument::Long, Argument::LongLong}},
                      FormatCase{"%lf", true, {Argument::Double}},
                      // As wide and as precise as a label can show, and no more.
                      FormatCase{"%1023d|%.1023f", true, {Argument::Int, Argument::Double}},
                      FormatCase{"%1024d", false, {}}, FormatCase{"%.999999999f", false, {}},
                      FormatCase{"%5.1024f", false, {}}, FormatCase{"%99999999999999999999s", false, {}},
                      // Writes through a pointer, takes widths from the values, unknown or unfinished.
                      FormatCase{"%n", false, {}}, FormatCase{"%*d", false, {}}, FormatCase{"%.*f", false, {}},
                      FormatCase{"%p", false, {}}, FormatCase{"%hd", false, {}}, FormatCase{"%Lf", false, {}},
                      FormatCase{"%ls", false, {}}, FormatCase{"50%", false, {}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        std::string text = info.param.text;
        // Each % becomes " pc ", four characters long, so the next search starts past the inserted
        // text: "%d/%d" becomes " pc d/ pc d".
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 4)) {
            text.replace(at, 1, " pc ");
        }
        return case_names::readable(text);
    });

class NXLabelTTFTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 32 by 32 headless context is created before the director and label, which draw through
        // it.
        ASSERT_TRUE(context_.create(32, 32));
        gx::GxDirector::sharedDirector();
        messages_ = gx::GxDictionary::create();
        // The dictionary and label are retained here and released in TearDown, which then pops the
        // pool manager.
        messages_->retain();
        label_ = noxvale::NXLabelTTF::create();
        ASSERT_NE(label_, nullptr);
        label_->retain();
        label_->setFontName(noxvale::NXLabelTTF::kFontName);
        label_->setMessages(messages_);
    }

    void TearDown() override {
        gx::gxReleaseIfHeld(label_);
        gx::gxReleaseIfHeld(messages_);
        gx::GxPoolManager::sharedPoolManager()->pop();
    }

    // Stores the text under the key and points the label at it; binding a key again replaces its
    // text.
    void bind(const std::string& key, const std::string& text) {
        messages_->setObject(gx::GxString::create(text), key);
        label_->setKey(key);
    }

    std::string shown() { return label_->getString(); }

    gx::platform::HeadlessGLContext context_;
    gx::GxDictionary* messages_ = nullptr;
    noxvale::NXLabelTTF* label_ = nullptr;
};

TEST_F(NXLabelTTFTest, FormatsTheMessageOfItsKeyAgainAndAgain) {
    bind("labelAtoms", "%d/%d");
    EXPECT_EQ(shown(), "%d/%d") << "shown as found until formatted";
    label_->setStringWithFormat(3, 12);
    EXPECT_EQ(shown(), "3/12");
    // 12u fills a %d field, as an unsigned int has the same length as an int.
    label_->setStringWithFormat(4, 12u);
    EXPECT_EQ(shown(), "4/12");
    EXPECT_EQ(label_->getFormat(), "%d/%d");
    EXPECT_EQ(label_->getKey(), "labelAtoms");
}

TEST_F(NXLabelTTFTest, TextsAndNumbersFillTheirFields) {
    bind("labelStage", "World %s - %.1f s - %ld");
    label_->setStringWithFormat("Ice", 12.25, 7L);
    EXPECT_EQ(shown(), "World Ice - 12.2 s - 7");
}

// A number's field takes any integer value of its length: "%lld" a long long, "%ld" one too where
// both have the same length.
TEST_F(NXLabelTTFTest, LongFieldsTakeValuesOfTheirLength) {
    bind("labelScore", "%lld points");
    label_->setStringWithFormat(5000000000LL);
    EXPECT_EQ(shown(), "5000000000 points");
    bind("labelTotal", "%ld of %lld");
    label_->setStringWithFormat(3LL, 4L);
    // Where long and long long have the same length, 3LL and 4L are taken and "3 of 4" shows;
    // elsewhere the values are refused and the text stays unfilled.
    EXPECT_EQ(shown(), sizeof(long) == sizeof(long long) ? "3 of 4" : "%ld of %lld");
    bind("labelAtoms", "%lld atoms");
    label_->setStringWithFormat(7);
    EXPECT_EQ(shown(), "%lld atoms") << "an int is shorter than the field";
}

TEST_F(NXLabelTTFTest, AMessageWithoutFieldsStaysAsItIs) {
    bind("labelTitle", "Settings 100%%");
    label_->setStringWithFormat();
    EXPECT_EQ(shown(), "Settings 100%");
    bind("labelPlain", "Options");
    label_->setStringWithFormat(3, 12);
    EXPECT_EQ(shown(), "Options") << "values for a text without fields are refused: it shows as found";
}

// A text from the scenes file is never trusted as a format for values it does not take.
TEST_F(NXLabelTTFTest, AMessageWhoseFieldsDoNotMatchTheValuesShowsUnfilled) {
    // Each text mismatches the two int values: two texts, a %n conversion, a width from a value,
    // three fields, and a double field.
    const char* const texts[] = {"%s of %s", "%d%n", "%*d", "%d/%d/%d", "%f"};
    for (const char* text : texts) {
        bind("labelScore", text);
        label_->setStringWithFormat(3, 12);
        EXPECT_EQ(shown(), text);
    }
}

TEST_F(NXLabelTTFTest, AKeyWithoutMessageShowsNothing) {
    bind("labelScore", "Score");
    label_->setKey("labelMissing");
    EXPECT_EQ(shown(), "");
    label_->setMessages(nullptr);
    label_->setKey("labelScore");
    EXPECT_EQ(shown(), "");
}

TEST_F(NXLabelTTFTest, FormattedTextIsCutTo1023Characters) {
    bind("labelLong", std::string(1000, 'a') + "%s");
    label_->setStringWithFormat(std::string(100, 'b').c_str());
    // 1000 'a' and the first 23 'b' make the 1023 characters a label keeps.
    EXPECT_EQ(shown(), std::string(1000, 'a') + std::string(23, 'b'));
}

TEST_F(NXLabelTTFTest, SetFormatShowsOnlyAtTheNextFormatting) {
    bind("labelTime", "%d s");
    // The new format waits for the next setStringWithFormat; the text shown stays as it was.
    label_->setFormat("%d min");
    EXPECT_EQ(shown(), "%d s");
    label_->setStringWithFormat(2);
    EXPECT_EQ(shown(), "2 min");
}

TEST(BundledFontTest, OrbitronIsFoundByNameInTheBundle) {
    gx::platform::detail::FontFile file;
    // The font name resolves to the Orbitron file under the test sources' resources folder.
    ASSERT_TRUE(gx::platform::detail::findFontFile(noxvale::NXLabelTTF::kFontName, file));
    EXPECT_EQ(file.path, std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/Orbitron-Regular.ttf");
}

}  // namespace
