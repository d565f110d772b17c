// How the program's and the tools' messages quote what they were given: every byte a terminal could
// act on shown as an escape, and a long text cut to a short excerpt, never inside a character or an
// escape.
#include "platform/linux/Excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using gx::platform::kLongestExcerpt;

const std::string kLongest(kLongestExcerpt, 'a');

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int time = 0; time < count; ++time) {
        text += piece;
    }
    return text;
}

TEST(Excerpt, ShowsEveryByteATerminalActsOnAsAnEscapeAndEveryCharacterElseAsItIs) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain words, punctuation ~ and \\ too", "plain words, punctuation ~ and \\ too"},
        {"\x1b[2J\x1b]0;title\a", "\\x1b[2J\\x1b]0;title\\x07"},
        {"a\rb\nc\td\0e\x7f"s, "a\\x0db\\x0ac\\x09d\\x00e\\x7f"},
        // The C1 controls, a terminal's single-byte escape sequences, written as characters.
        {"\xC2\x9B" "31m\xC2\x85", "\\xc2\\x9b31m\\xc2\\x85"},
        // Bytes of no well-formed character: stray, cut short, overlong, a surrogate, beyond U+10FFFF.
        {"\x9B" "31m\xFF", "\\x9b31m\\xff"},
        {"\xE2\x82" "x", "\\xe2\\x82x"},
        {"\xC0\xAF\xE0\x80\xAF", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        // Characters from U+00A0 on are text, whatever their length.
        {"\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(gx::platform::escapedControlBytes(test.text), test.shown) << test.shown;
        EXPECT_EQ(gx::platform::excerpt(test.text), test.shown) << test.shown;
    }
}

// Never half a character or half an escape, so that a message stays valid UTF-8 and says which byte
// it was; a text that fits stays whole.
TEST(Excerpt, KeepsShortTextAndCutsLongTextBetweenCharactersOrEscapes) {
    const std::string accent = "\xC3\xA9";
    const struct {
        std::string text;
        std::string excerpt;
    } cases[] = {
        {"", ""},
        {kLongest, kLongest},
        {kLongest + "b", kLongest + "..."},
        {kLongest.substr(1) + accent, kLongest.substr(1) + "..."},
        {kLongest.substr(2) + accent + "b", kLongest.substr(2) + accent + "..."},
        {kLongest.substr(4) + "\x1b", kLongest.substr(4) + "\\x1b"},
        {kLongest.substr(3) + "\x1b", kLongest.substr(3) + "..."},
        {kLongest.substr(4) + "\x1b" + "b", kLongest.substr(4) + "\\x1b..."},
        // 16 escapes fill the excerpt.
        {std::string(5000, '\a'), repeated("\\x07", 16) + "..."},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(gx::platform::excerpt(test.text), test.excerpt) << test.excerpt;
        EXPECT_EQ(gx::platform::quoted(test.text), "\"" + test.excerpt + "\"") << test.excerpt;
    }
}

// A path's end names the file: a long one keeps it, after "...", escaped as any excerpt is.
TEST(PathExcerpt, KeepsAShortPathWholeAndTheEndOfALongOne) {
    const std::string folder = "/" + std::string(200, 'f') + "/";
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"/" + kLongest.substr(1), "/" + kLongest.substr(1)},
        {"shots/a\x1b[2J.png", "shots/a\\x1b[2J.png"},
        {folder + "level.plist", "..." + std::string(kLongestExcerpt - 12, 'f') + "/level.plist"},
        {folder + "\xC3\xA9" + kLongest.substr(1), "..." + kLongest.substr(1)},
        {folder + "\x1b" + kLongest.substr(4), "...\\x1b" + kLongest.substr(4)},
        {folder + "\x1b" + kLongest.substr(3), "..." + kLongest.substr(3)},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(gx::platform::pathExcerpt(test.path), test.shown) << test.shown;
    }
}

}  // namespace
