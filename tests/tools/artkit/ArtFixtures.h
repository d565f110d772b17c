#pragma once

#include "platform/linux/Excerpt.h"
#include "tests/levels/FixtureDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace artkit::test {

using levels::test::FixtureDirectory;

// A plain rectangle of one colour, drawn for `width` × `height` points.
inline std::string rectangleSvg(int width, int height, const std::string& colour) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + colour + "\"/></svg>\n";
}

// A path as artkit's messages name it.
inline std::string named(const std::string& path) { return gx::platform::pathExcerpt(path); }

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A group folder `name` under the fixture with its group.json.
inline std::string makeGroup(const FixtureDirectory& fixture, const std::string& name, const std::string& description) {
    const std::string folder = fixture.file("sources/" + name);
    writeFile(folder + "/group.json", description);
    return folder;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

}  // namespace artkit::test
