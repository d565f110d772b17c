/*
 * Checks the input-script reader. parse turns text into frame-stamped key events, taps in points
 * and screenshot paths, or fails with a message naming the line and the reason. deliverFrame and
 * deliverTaps hand one frame's entries to a callback. load adds file checks and a size bound on
 * top of parse. The cases fix the grammar, the rule that frames never go back across all kinds of
 * entry, and how a bad word or byte is quoted in a message.
 */
#include "platform/ios/InputScript.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/SdlEvents.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UnusualText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Beside the event's own class, where the comparisons of the tests look for it.
static bool operator==(const InputScript::Event& a, const InputScript::Event& b) {
    // Comparing every field lets EXPECT_EQ check whole vectors of parsed entries at once.
    return a.frame == b.frame && a.keyCode == b.keyCode && a.pressed == b.pressed;
}
static bool operator==(const InputScript::Tap& a, const InputScript::Tap& b) {
    return a.frame == b.frame && a.x == b.x && a.y == b.y;
}
static bool operator==(const InputScript::Screenshot& a, const InputScript::Screenshot& b) {
    return a.frame == b.frame && a.path == b.path;
}

namespace shell::test {
namespace {

using namespace gx::platform;
using Event = InputScript::Event;
using Screenshot = InputScript::Screenshot;
using Tap = InputScript::Tap;

TEST(InputScript, GoodScriptsGiveTheirEventsInOrder) {
    struct Case {
        const char* text;
        std::vector<Event> events;
        // Defaults let key-only cases leave the screenshot and tap lists out, meaning none are
        // expected.
        std::vector<Screenshot> screenshots = {};
        std::vector<Tap> taps = {};
    };
    // Several entries may share a frame, and within a frame they keep the script's order.
    const Case cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        // Taps in points, fractions too, beside the keys of the same frame.
        {"3 tap 362 142\n3 press validate\n4 tap 0 12.5\n",
         {{3, kKeyCodeReturn, true}},
         {},
         {{3, 362.0f, 142.0f}, {4, 0.0f, 12.5f}}},
        {"10 press validate\n12 release validate\n",
         {{10, kKeyCodeReturn, true}, {12, kKeyCodeReturn, false}}},
        // Pad buttons and keys name the same key codes; tabs, spaces and CRLF line ends are fine.
        {"1 press jump\r\n1\tpress\tspace\n  2 release left-arrow\n3 press back\n4 press r\n",
         {{1, kKeyCodeSpace, true},
          {1, kKeyCodeSpace, true},
          {2, kKeyCodeLeftArrow, false},
          {3, kKeyCodeEscape, true},
          {4, kKeyCodeR, true}}},
        {"5 press left\n5 press right\n5 press up\n5 press down\n5 press restart\n",
         {{5, kKeyCodeLeftArrow, true},
          {5, kKeyCodeRightArrow, true},
          {5, kKeyCodeUpArrow, true},
          {5, kKeyCodeDownArrow, true},
          {5, kKeyCodeR, true}}},
        {"7 press escape\n  # indented comment\n9 release return", {{7, kKeyCodeEscape, true}, {9, kKeyCodeReturn, false}}},
        // A screenshot's file is the rest of its line, spaces and all, without the blanks around it.
        {"1 screenshot first.png\n2 press validate\n2 screenshot shots/the welcome screen.png \r\n"
         "2 screenshot /tmp/same frame.png\n",
         {{2, kKeyCodeReturn, true}},
         {{1, "first.png"}, {2, "shots/the welcome screen.png"}, {2, "/tmp/same frame.png"}}},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        // An assertion, so a failing case stops the loop instead of comparing the lists of a
        // half-parsed script.
        ASSERT_TRUE(InputScript::parse(c.text, script, error)) << c.text << ": " << error;
        EXPECT_EQ(script.events(), c.events) << c.text;
        EXPECT_EQ(script.screenshots(), c.screenshots) << c.text;
        EXPECT_EQ(script.taps(), c.taps) << c.text;
    }
}

TEST(InputScript, BadLinesAreRefusedWithTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* expected;  // a part of the message
    };
    const Case cases[] = {
        {"10 press", "line 1: expected \"FRAME press|release NAME\""},
        {"10 press validate now", "line 1: expected"},
        {"# fine\n0 press validate", "line 2: the frame '0' is not a whole number from 1"},
        {"-3 press validate", "line 1: the frame '-3'"},
        {"+3 press validate", "line 1: the frame '+3'"},
        {"3.5 press validate", "line 1: the frame '3.5'"},
        {"99999999999999999999 press validate", "line 1: the frame '99999999999999999999'"},
        {"ten press validate", "line 1: the frame 'ten'"},
        {"3 push validate", "line 1: 'push' is neither press, release, tap nor screenshot"},
        {"3 tap 10", "line 1: expected"},
        {"3 tap 10 20 30", "line 1: expected"},
        {"3 tap -1 20", "line 1: the point '-1 20' is not two numbers of points from 0"},
        {"3 tap 10 nan", "line 1: the point '10 nan'"},
        {"3 tap 10 inf", "line 1: the point '10 inf'"},
        {"3 tap ten 20", "line 1: the point 'ten 20'"},
        {"5 tap 1 1\n4 tap 1 1", "line 2: frame 4 comes after frame 5"},
        {"3 screenshot", "line 1: a screenshot needs a file name"},
        {"3 screenshot  \t", "line 1: a screenshot needs a file name"},
        {"5 screenshot a.png\n4 press validate", "line 2: frame 4 comes after frame 5"},
        {"5 press validate\n4 screenshot a.png", "line 2: frame 4 comes after frame 5"},
        {"0 screenshot a.png", "line 1: the frame '0'"},
        {"3 press jmp", "line 1: unknown button or key 'jmp' (known: left, right"},
        {"3 press VALIDATE", "unknown button or key 'VALIDATE'"},
        {"5 press validate\n\n4 release validate", "line 3: frame 4 comes after frame 5"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, script, error)) << c.text;
        // Only a part of the message is pinned, so the wording around it may vary.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

// A NUL byte would cut the printed line that quotes the script where it stands: the line and the byte
// are named instead, and the message holds no NUL.
TEST(InputScript, ANulByteIsNamedByItsLineAndByte) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* expected;
    };
    // The byte is counted from 1 within its own line: in "4 screenshot a\0b.png" the NUL follows
    // 14 bytes, so it is byte 15. Comment lines are checked too.
    const Case cases[] = {
        {"3 press va\0lidate\n"s, "line 1: byte 11 is a NUL byte"},
        {"3 press validate\n4 screenshot a\0b.png\n"s, "line 2: byte 15 is a NUL byte"},
        {"# comment\0\n3 press validate\n"s, "line 1: byte 10 is a NUL byte"},
        {"\0"s, "line 1: byte 1 is a NUL byte"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, script, error)) << c.expected;
        // An rfind at position 0 tests that the message starts with the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.expected << " gave: " << error;
        EXPECT_EQ(error.find('\0'), std::string::npos) << error;
    }
}

// The words of a bad line are quoted escaped, and a long one cut short: the message names the word it
// refuses without handing the terminal a control byte or a whole long token. A carriage return parts
// words as a blank does, so it never stands inside one.
TEST(InputScript, AWordOfABadLineIsQuotedEscapedAndShort) {
    struct Place {
        const char* name;
        // {T} stands for the text.
        std::string line;
        std::string named;
    };
    const Place places[] = {
        {"frame", "3{T} press validate", "line 1: the frame '3{T}"},
        {"verb", "3 press{T} validate", "line 1: 'press{T}"},
        {"button name", "3 press validate{T}", "line 1: unknown button or key 'validate{T}"},
        {"tap point", "3 tap 1{T} 2", "line 1: the point '1{T}"},
    };
    // Replaces the first {T} with the inserted text, so one template serves every unusual text.
    const auto withText = [](std::string text, const std::string& inserted) {
        return text.replace(text.find("{T}"), 3, inserted);
    };
    // A message within this size shows that the long text was cut rather than quoted whole.
    constexpr std::size_t kShortMessage = 320;
    for (const Place& place : places) {
        for (const test_support::UnusualText& text :
             {test_support::kEscapeSequence, test_support::kBell, test_support::kLongText}) {
            SCOPED_TRACE(std::string(place.name) + ", " + text.name);
            InputScript script;
            std::string error;
            EXPECT_FALSE(InputScript::parse(withText(place.line, text.text), script, error));
            // The message must begin with the text's shown form, so the word is quoted escaped and
            // shortened at the same place it stands in the line.
            EXPECT_EQ(error.rfind(withText(place.named, text.shown), 0), 0u) << error.substr(0, kShortMessage);
            EXPECT_LE(error.size(), kShortMessage) << error.substr(0, kShortMessage);
            EXPECT_EQ(test_support::controlBytesIn(error), "") << error.substr(0, kShortMessage);
        }
    }
}

// Each frame from 1 to 5 is delivered once, so any entry given twice or on the wrong frame would
// show up in the list.
TEST(InputScript, EachFrameGetsItsOwnEventsOnce) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("2 press jump\n2 release jump\n4 press validate\n", script, error)) << error;
    std::vector<std::pair<long, Event>> delivered;
    for (long frame = 1; frame <= 5; ++frame) {
        script.deliverFrame(frame, [&](std::uint32_t keyCode, bool pressed) {
            // The callback gets no frame, so the loop's frame is stored beside an event whose own
            // frame is left at 0.
            delivered.push_back({frame, Event{0, keyCode, pressed}});
        });
    }
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].first, 2);
    EXPECT_EQ(delivered[0].second, (Event{0, kKeyCodeSpace, true}));
    EXPECT_EQ(delivered[1].first, 2);
    EXPECT_EQ(delivered[1].second, (Event{0, kKeyCodeSpace, false}));
    EXPECT_EQ(delivered[2].first, 4);
    EXPECT_EQ(delivered[2].second, (Event{0, kKeyCodeReturn, true}));
}

TEST(InputScript, EachFrameGetsItsOwnTapsOnce) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("2 tap 1 2\n2 tap 3 4\n4 tap 5 6\n", script, error)) << error;
    std::vector<Tap> delivered;
    for (long frame = 1; frame <= 5; ++frame) {
        script.deliverTaps(frame, [&](float x, float y) { delivered.push_back(Tap{frame, x, y}); });
    }
    // Taps come out on their own frame only, in script order.
    EXPECT_EQ(delivered, (std::vector<Tap>{{2, 1.0f, 2.0f}, {2, 3.0f, 4.0f}, {4, 5.0f, 6.0f}}));
}

// A file that is not a regular one is refused at once; a FIFO would otherwise block the start.
TEST(InputScript, OnlyReadableRegularFilesLoad) {
    // The process id keeps test programs running at the same time apart.
    const std::string base = test_support::scratchFolder() + "InputScript_" + std::to_string(getpid());
    const std::string good = base + "_good.input";
    const std::string bad = base + "_bad.input";
    const std::string fifo = base + "_fifo";
    {
        std::ofstream(good) << "3 press validate\n";
        std::ofstream(bad) << "3 press validate\nthree release validate\n";
    }
    // A FIFO with no writer would block a plain open for reading, so refusing it shows the file
    // type is checked before reading.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::load(good, script, error)) << error;
    EXPECT_EQ(script.events().size(), 1u);
    const std::pair<std::string, const char*> refused[] = {
        {bad, ": line 2: the frame 'three'"},
        {fifo, " is not a readable file"},
        {base + "_missing.input", " is not a readable file"},
        {test_support::scratchFolder(), " is not a readable file"},
    };
    for (const auto& [path, reason] : refused) {
        error.clear();
        EXPECT_FALSE(InputScript::load(path, script, error)) << path;
        // Each message carries the path excerpt followed directly by the reason; a bad line is
        // placed after the path as ": line N".
        EXPECT_NE(error.find(gx::platform::pathExcerpt(path) + reason), std::string::npos) << error;
    }
    for (const std::string& path : {good, bad, fifo}) {
        std::filesystem::remove(path);
    }
}

// A script is read up to its bound: one at the bound loads, one a byte over it (or a huge one, read no
// further than the bound) is refused, saying so.
TEST(InputScript, AScriptLargerThanTheBoundIsRefused) {
    const std::string path =
        test_support::scratchFolder() + "InputScript_bound_" + std::to_string(getpid()) + ".input";
    const std::string event = "3 press validate\n";
    const std::string comment = "# a comment line to fill the file\n";
    // Builds a valid script of exactly the given size: one event line, whole comment lines while
    // they fit, and a final run of '#' that forms an unterminated comment.
    const auto scriptOf = [&](std::uintmax_t bytes) {
        std::string text = event;
        while (text.size() + comment.size() <= bytes) {
            text += comment;
        }
        text += std::string(bytes - text.size(), '#');
        return text;
    };
    struct Case {
        std::uintmax_t bytes;
        bool loads;
    };
    const Case cases[] = {
        {InputScript::kLargestFileBytes, true},
        {InputScript::kLargestFileBytes + 1, false},
        {std::uintmax_t{1} << 30, false},
    };
    for (const Case& c : cases) {
        // Sizes up to one byte over the bound are written in full.
        if (c.bytes <= InputScript::kLargestFileBytes + 1) {
            std::ofstream(path, std::ios::binary) << scriptOf(c.bytes);
        } else {
            // A sparse gigabyte after a good line: it costs no disk.
            std::ofstream(path, std::ios::binary) << event;
            // The extended part reads back as zero bytes, so getting the size message instead of a
            // NUL-byte message shows that the size is checked before those bytes are parsed.
            std::filesystem::resize_file(path, c.bytes);
        }
        InputScript script;
        std::string error;
        EXPECT_EQ(InputScript::load(path, script, error), c.loads) << c.bytes << ": " << error;
        if (!c.loads) {
            // The message states the bound in bytes as 1048576.
            EXPECT_EQ(error, "the input script " + gx::platform::pathExcerpt(path) + " is larger than 1048576 bytes");
        } else {
            EXPECT_EQ(script.events().size(), 1u);
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace shell::test
