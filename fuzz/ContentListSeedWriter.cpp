// Writes the seeds of fuzz_sprite_frame_list and fuzz_animation_list with the tests' property-list
// helpers: a frame list in each of the four formats (aliases in the last), one without metadata, and
// animation lists of both formats over the frames "a" to "d" of the list the animation target writes.
#include "tests/engine/content/TextureFixtures.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using gx::testing::plistDictionary;
using gx::testing::plistDocument;
using gx::testing::plistText;

// Builds a key and an integer element as raw plist text, with the decimal form from
// std::to_string, so integer("format", 3) gives <key>format</key><integer>3</integer>. The format
// numbers below need a real integer element rather than text.
std::string integer(const std::string& key, int value) {
    return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
}

// The metadata dictionary of a frame list: the format number as an integer and the texture file
// name as text. Every seed passes "sheet.png", the 8 x 8 image that ContentFolder writes beside
// the input.
std::string metadata(int format, const std::string& texture) {
    return plistDictionary("metadata", integer("format", format) + plistText("textureFileName", texture));
}

// Wraps element text that is already built (strings or dictionaries) in an array under the key;
// the items are not escaped or checked.
std::string array(const std::string& key, const std::string& items) {
    return "<key>" + key + "</key><array>" + items + "</array>";
}

// The stream is opened in text mode, and the result is true only when it is still good after the
// text goes in, so a folder that could not be opened gives false.
bool writeSeed(const std::string& folder, const std::string& name, const std::string& text) {
    std::ofstream seed(folder + "/" + name);
    seed << text;
    return static_cast<bool>(seed);
}

// The four writes are chained with &&, so the first failure stops the rest and the function
// returns false.
bool writeFrameLists(const std::string& folder) {
    // Format 0 frames give every number as its own text key. Frame "a" has a fractional offset and
    // a negative original height, while "b" has only position and size, leaving out the offset and
    // original-size keys.
    const std::string format0 =
        plistDictionary("a", plistText("x", "0") + plistText("y", "0") + plistText("width", "4") +
                                 plistText("height", "4") + plistText("offsetX", "0.5") + plistText("offsetY", "-1") +
                                 plistText("originalWidth", "6") + plistText("originalHeight", "-6")) +
        plistDictionary("b", plistText("x", "4") + plistText("y", "4") + plistText("width", "4") +
                                 plistText("height", "4"));
    // Format 2 frames use rectangle strings of the form {{x,y},{w,h}}. "a" is rotated and "b" is
    // not, and "b" is 4 wide by 8 high, covering the right half of the 8 x 8 sheet.
    const std::string format2 =
        plistDictionary("a", plistText("frame", "{{0,0},{4,4}}") + plistText("offset", "{1,-1}") +
                                 plistText("sourceSize", "{6,6}") + "<key>rotated</key><true/>") +
        plistDictionary("b", plistText("frame", "{{4,0},{4,8}}") + plistText("offset", "{0,0}") +
                                 plistText("sourceSize", "{4,8}") + "<key>rotated</key><false/>");
    // In format 3, "a" carries the aliases "first" and "one", which no other seed has. "b" has a 2
    // x 2 sprite size inside a 4 x 4 source size and is shifted by {1,1}.
    const std::string format3 =
        plistDictionary("a", plistText("textureRect", "{{0,0},{4,4}}") + plistText("spriteSize", "{4,4}") +
                                 plistText("spriteOffset", "{0,0}") + plistText("spriteSourceSize", "{4,4}") +
                                 "<key>textureRotated</key><true/>" +
                                 array("aliases", "<string>first</string><string>one</string>")) +
        plistDictionary("b", plistText("textureRect", "{{4,4},{4,4}}") + plistText("spriteSize", "{2,2}") +
                                 plistText("spriteOffset", "{1,1}") + plistText("spriteSourceSize", "{4,4}"));
    // The format 1 seed is the only one with no metadata dictionary, so it names no texture file.
    return writeSeed(folder, "format0.plist",
                     plistDocument(plistDictionary("frames", format0) + metadata(0, "sheet.png"))) &&
           writeSeed(folder, "format1-no-metadata.plist",
                     plistDocument(plistDictionary("frames", plistDictionary("a", plistText("frame", "{{0,0},{8,8}}") +
                                                                                     plistText("offset", "{0,0}") +
                                                                                     plistText("sourceSize", "{8,8}"))))) &&
           writeSeed(folder, "format2.plist", plistDocument(plistDictionary("frames", format2) + metadata(2, "sheet.png"))) &&
           writeSeed(folder, "format3.plist", plistDocument(plistDictionary("frames", format3) + metadata(3, "sheet.png")));
}

// One entry of a format 2 animation: a dictionary with the frame name and its delay units as text.
// Any extra keys, such as a notification dictionary, are appended inside the same dictionary.
std::string timedFrame(const std::string& spriteFrame, const std::string& delayUnits, const std::string& extra = "") {
    return "<dict>" + plistText("spriteframe", spriteFrame) + plistText("delayUnits", delayUnits) + extra + "</dict>";
}

// Both animation formats name frames.plist in a spritesheets array under "properties", next to the
// integer format number.
bool writeAnimationLists(const std::string& folder) {
    const std::string sheets = array("spritesheets", "<string>frames.plist</string>");
    // Format 1 lists frames by name only, with one delay for the whole animation. "missing" is not
    // among the frames "a" to "d", so the target meets an unknown name between known ones.
    const std::string format1 = plistDictionary(
        "walk", array("frames", "<string>a</string><string>b</string><string>missing</string><string>c</string>") +
                    plistText("delay", "0.1"));
    // "jump" mixes whole and fractional delay units (1, 2 and 0.5), attaches a notification to its
    // second frame, loops 3 times and restores the original frame. "still" has a single frame and
    // loops set to 0.
    const std::string format2 =
        plistDictionary("jump", array("frames", timedFrame("a", "1") +
                                                    timedFrame("b", "2", plistDictionary("notification",
                                                                                         plistText("sound", "hop"))) +
                                                    timedFrame("d", "0.5")) +
                                    plistText("delayPerUnit", "0.05") + plistText("loops", "3") +
                                    "<key>restoreOriginalFrame</key><true/>") +
        plistDictionary("still", array("frames", timedFrame("c", "1")) + plistText("loops", "0"));
    return writeSeed(folder, "format1.plist",
                     plistDocument(plistDictionary("animations", format1) +
                                   plistDictionary("properties", integer("format", 1) + sheets))) &&
           writeSeed(folder, "format2.plist",
                     plistDocument(plistDictionary("animations", format2) +
                                   plistDictionary("properties", integer("format", 2) + sheets)));
}

}  // namespace

// Takes exactly one argument, the seed folder. Anything else prints the usage line and exits with
// 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_writer_content_lists SEED_FOLDER\n";
        return 1;
    }
    // Each target's seeds go into a subfolder named after that target.
    const std::string frames = std::string(argv[1]) + "/fuzz_sprite_frame_list";
    const std::string animations = std::string(argv[1]) + "/fuzz_animation_list";
    // create_directories does nothing for folders that already exist, and it throws if one cannot
    // be made.
    std::filesystem::create_directories(frames);
    std::filesystem::create_directories(animations);
    // Frame lists are written first. If they fail, the animation lists are not attempted and the
    // program exits with 1.
    if (!writeFrameLists(frames) || !writeAnimationLists(animations)) {
        std::cerr << "seed_writer_content_lists: cannot write the seeds\n";
        return 1;
    }
    return 0;
}
