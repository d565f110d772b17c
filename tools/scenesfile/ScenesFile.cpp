/*
 * Gathers the ".json" files directly inside one folder, sorts them by path, parses each as a JSON
 * object and folds them one after another into a single root object. merge walks both objects key
 * by key and records in an Origins map which file first set each new key path. When a later file
 * sets a key again, originOf uses that map to name the earlier file. The merged root becomes a
 * GxDictionary written as a property list, and every failure on the way is thrown and turned into
 * false with its message by writeScenesFile.
 */
#include "tools/scenesfile/ScenesFile.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/levelkit/PropertyListValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace scenesfile {

namespace {

using nlohmann::json;

// Where each merged leaf came from, by its key path, to name both files of a conflict.
using Origins = std::map<std::string, std::string>;

// The file that set the key or, when it came inside an object, the file that set that object.
std::string originOf(std::string key, const Origins& origins) {
    // Walks up the path until a recorded prefix is found: for "/a/b/c" it tries "/a/b/c", then
    // "/a/b", then "/a", because a key that arrived inside a whole object is recorded only under
    // that object's path.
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

// Key paths start with "/" because the top-level call passes an empty path.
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
            throw std::invalid_argument(tools::pathExcerpt(file) + ": " + tools::excerpt(key) + " is also set by " +
                                        originOf(key, origins));
        }
    }
}

std::vector<std::filesystem::path> descriptions(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads keep the iterator from throwing; the loop stops at the first error,
    // which is reported after it.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file() && entry->path().extension() == ".json") {
            files.push_back(entry->path());
        }
    }
    if (error) {
        throw std::invalid_argument(tools::pathExcerpt(folder) + ": " + error.message());
    }
    // Sorting the paths of one folder gives name order, which decides the later file a conflict is
    // blamed on.
    std::sort(files.begin(), files.end());
    return files;
}

json readDescription(const std::filesystem::path& file) {
    json parsed;
    std::string error;
    if (!tools::readJsonFile(file.string(), &parsed, &error)) {
        throw std::invalid_argument(error);
    }
    // merge iterates keys, so each description must be an object.
    if (!parsed.is_object()) {
        throw std::invalid_argument(tools::pathExcerpt(file.string()) + ": the description must be a JSON object");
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
            throw std::invalid_argument(tools::pathExcerpt(folder) + ": holds no .json description");
        }
        for (const std::filesystem::path& file : files) {
            merge(root, readDescription(file), "", file.filename().string(), origins);
        }
        gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(root);
        const bool written = gx::GxPropertyList::writeDictionaryToFile(dictionary, outputPath);
        // Released before the result is checked, so the dictionary is not leaked when writing
        // fails.
        dictionary->release();
        if (!written) {
            throw std::invalid_argument(tools::pathExcerpt(outputPath) + ": cannot be written");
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
