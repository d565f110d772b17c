#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace levels::test {

// A level description shipped with the level kit's examples.
inline std::string examplePath(const std::string& name) {
    return std::string(GX_TEST_SOURCE_DIR) + "/tools/levelkit/examples/" + name;
}

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream input(path);
    return nlohmann::json::parse(input);
}

}  // namespace levels::test
