#include "tools/scenesfile/ScenesFile.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "tools/levelkit/PropertyListValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace scenesfile {

namespace {

using nlohmann::json;

// Where each merged leaf came from, by its key path, to name both files of a conflict.
using Origins = std::map<std::string, std::string>;

// The file that set the key or, when it came inside an object, the file that set that object.
std::string originOf(std::string key, const Origins& origins) {
    for (;;) {
        const auto found = origins.find(key);
        if (found != origins.end()) {
            return found->second;
        }
        const std::size_t slash = key.rfind('/');
        if (slash == 0 || slash == std::string::npos) {
            return "an earlier file";
        }
        key.erase(slash);
    }
}

void merge(json& into, const json& from, const std::string& path, const std::string& file, Origins& origins) {
    for (const auto& item : from.items()) {
        const std::string key = path + "/" + item.key();
        auto existing = into.find(item.key());
        if (existing == into.end()) {
            into[item.key()] = item.value();
            origins[key] = file;
        } else if (existing->is_object() && item.value().is_object()) {
            merge(*existing, item.value(), key, file, origins);
        } else {
            throw std::invalid_argument(file + ": " + key + " is also set by " + originOf(key, origins));
        }
    }
}

std::vector<std::filesystem::path> descriptions(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

json readDescription(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw std::invalid_argument(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << input.rdbuf();
    // Scenes files are shallow: deeper text is a mistake, and refusing it keeps the reader's recursion bounded.
    constexpr int kMaxDepth = 16;
    int depth = 0;
    json parsed = json::parse(text.str(), [&](int level, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) {
            depth = std::max(depth, level + 1);
            if (depth > kMaxDepth) {
                throw std::invalid_argument(file.string() + ": nested deeper than " + std::to_string(kMaxDepth));
            }
        }
        return true;
    }, false);
    if (parsed.is_discarded()) {
        throw std::invalid_argument(file.string() + ": not valid JSON");
    }
    if (!parsed.is_object()) {
        throw std::invalid_argument(file.string() + ": the description must be a JSON object");
    }
    return parsed;
}

}  // namespace

bool writeScenesFile(const std::string& folder, const std::string& outputPath, std::string* error) {
    try {
        json root = json::object();
        Origins origins;
        const std::vector<std::filesystem::path> files = descriptions(folder);
        if (files.empty()) {
            throw std::invalid_argument(folder + ": holds no .json description");
        }
        for (const std::filesystem::path& file : files) {
            merge(root, readDescription(file), "", file.filename().string(), origins);
        }
        gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(root);
        const bool written = gx::GxPropertyList::writeDictionaryToFile(dictionary, outputPath);
        dictionary->release();
        if (!written) {
            throw std::invalid_argument(outputPath + ": cannot be written");
        }
        return true;
    } catch (const std::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return false;
    }
}

}  // namespace scenesfile
