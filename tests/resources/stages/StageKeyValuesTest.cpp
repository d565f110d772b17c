// The first stage of the bundle and the sheet documents it uses, each numeric key of each document given
// a value no number of the game may meet unguarded (not a number, ±infinity, ±1e30) at every place the
// document holds it, the stage then built and played for a few frames: every object is drawn and
// stepped at least once, so every conversion of a document value to an integer meets the value.
#include "tests/resources/stages/StageFixture.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"
#include "tests/CaseNames.h"
#include "tools/levelkit/PropertyListValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace stages_test {
namespace {

constexpr int kStageId = 101;
constexpr const char* kStageDocument = "stage101.plist";
// Enough for every object to be stepped by the world and drawn after the stage's first frame.
constexpr int kFrames = 3;

const std::regex& numberPattern() {
    static const std::regex pattern(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    return pattern;
}

// A number, a point, a size or a rectangle as the documents write them: "0.5", "{1,2}", "{{0,0},{32,32}}".
bool isNumberText(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_not_of("0123456789.eE+-{}, ") == std::string::npos;
}

// Called with the key that holds a text (an array's texts are held by the array's key); the text
// given back replaces it.
using TextChange = std::function<std::optional<std::string>(const std::string& key, const std::string& text)>;

// Walks every text of a document's tree; the number of texts replaced.
int changeTexts(gx::GxObject* value, const std::string& key, const TextChange& change);

std::optional<gx::GxObject*> changedText(gx::GxObject* value, const std::string& key, const TextChange& change,
                                         int& changed) {
    if (auto* text = dynamic_cast<gx::GxString*>(value)) {
        if (std::optional<std::string> replacement = change(key, text->getString())) {
            ++changed;
            return gx::GxString::create(*replacement);
        }
        return std::nullopt;
    }
    changed += changeTexts(value, key, change);
    return std::nullopt;
}

int changeTexts(gx::GxObject* value, const std::string& key, const TextChange& change) {
    int changed = 0;
    auto* dictionary = dynamic_cast<gx::GxDictionary*>(value);
    if (gx::GxArray* names = dictionary != nullptr ? dictionary->allKeys() : nullptr) {
        for (gx::GxObject* name : *names) {
            const std::string entry = static_cast<gx::GxString*>(name)->getString();
            if (std::optional<gx::GxObject*> text = changedText(dictionary->objectForKey(entry), entry, change, changed)) {
                dictionary->setObject(*text, entry);
            }
        }
    } else if (auto* array = dynamic_cast<gx::GxArray*>(value)) {
        for (uint32_t index = 0; index < array->count(); ++index) {
            if (std::optional<gx::GxObject*> text = changedText(array->objectAtIndex(index), key, change, changed)) {
                array->replaceObjectAtIndex(index, *text);
            }
        }
    }
    return changed;
}

gx::GxDictionary* readBundleDocument(const std::string& name) {
    return gx::GxDictionary::createWithContentsOfFile((std::string(GX_BUNDLE_DIR) + "/" + name).c_str());
}

// The keys of the document that hold numbers.
std::set<std::string> numericKeys(gx::GxDictionary* document) {
    std::set<std::string> keys;
    changeTexts(document, "", [&keys](const std::string& key, const std::string& text) -> std::optional<std::string> {
        if (isNumberText(text)) {
            keys.insert(key);
        }
        return std::nullopt;
    });
    return keys;
}

// The sheet documents the stage's sprites and animations name.
std::set<std::string> sheetDocuments(gx::GxDictionary* stage) {
    std::set<std::string> names;
    changeTexts(stage, "", [&names](const std::string& key, const std::string& text) -> std::optional<std::string> {
        if (key == "STSceneName" || key == "STScene") {
            names.insert(text);
        }
        return std::nullopt;
    });
    return names;
}

struct KeyValue {
    std::string document;
    std::string key;
    const char* valueName;
    const char* value;
};

void PrintTo(const KeyValue& example, std::ostream* out) {
    *out << example.document << " " << example.key << " = " << example.value;
}

std::vector<KeyValue> keyValues() {
    gx::GxDictionary* stage = readBundleDocument(kStageDocument);
    if (stage == nullptr) {
        return {};
    }
    std::vector<std::string> documents = {kStageDocument};
    for (const std::string& sheet : sheetDocuments(stage)) {
        documents.push_back(sheet);
    }
    std::vector<KeyValue> cases;
    for (const std::string& document : documents) {
        gx::GxDictionary* read = document == kStageDocument ? stage : readBundleDocument(document);
        if (read == nullptr) {
            continue;
        }
        for (const std::string& key : numericKeys(read)) {
            for (const auto& [name, value] : {std::pair{"NaN", "nan"}, std::pair{"Infinite", "inf"},
                                              std::pair{"MinusInfinite", "-inf"}, std::pair{"Huge", "1e30"},
                                              std::pair{"MinusHuge", "-1e30"}}) {
                cases.push_back({document, key, name, value});
            }
        }
    }
    return cases;
}

class StageKeyValuesTest : public BundleStageTest, public ::testing::WithParamInterface<KeyValue> {
protected:
    void SetUp() override {
        BundleStageTest::SetUp();
        documents = folder + "/documents-read-first/";
        std::filesystem::create_directories(documents);
        gx::setResourceFailureHandler([this](const gx::ResourceFailure& failure) { failures.push_back(failure); });
    }

    void TearDown() override {
        gx::setResourceFailureHandler(nullptr);
        BundleStageTest::TearDown();
    }

    // Writes the document where the game looks first, before the bundle.
    void writeFirst(gx::GxDictionary* document, const std::string& name) {
        std::string error;
        ASSERT_TRUE(levelkit::writePropertyListFile(document, documents + name, &error)) << error;
        gx::GxFileUtils* files = gx::GxFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.empty() || paths.front() != documents) {
            paths.insert(paths.begin(), documents);
            files->setSearchPaths(paths);
        }
    }

    std::string documents;
    std::vector<gx::ResourceFailure> failures;
};

// Whatever number a stage or its sheets hold at any key, the stage is built and plays: the value is held
// wherever it becomes an integer (the sanitizer builds stop on any that is not). The one refusal allowed
// is that of a hero the stage or a sheet leaves unplayable (a value can make any sprite the hero: a Tag
// of 1e30 reads as 1).
TEST_P(StageKeyValuesTest, TheStagePlays) {
    const KeyValue& example = GetParam();
    const auto everyNumber = [&example](const std::string& key, const std::string& text) -> std::optional<std::string> {
        if (key != example.key || !isNumberText(text)) {
            return std::nullopt;
        }
        return std::regex_replace(text, numberPattern(), example.value);
    };
    gx::GxDictionary* stage = readBundleDocument(kStageDocument);
    ASSERT_NE(stage, nullptr);
    if (example.document == kStageDocument) {
        ASSERT_GT(changeTexts(stage, "", everyNumber), 0);
    } else {
        // Sheet documents are read once a process: the changed one goes under a name of its own.
        gx::GxDictionary* sheet = readBundleDocument(example.document);
        ASSERT_NE(sheet, nullptr);
        ASSERT_GT(changeTexts(sheet, "", everyNumber), 0);
        const std::string renamed =
            case_names::readable(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sheet";
        writeFirst(sheet, renamed);
        changeTexts(stage, "", [&](const std::string&, const std::string& text) -> std::optional<std::string> {
            return text == example.document ? std::optional<std::string>(renamed) : std::nullopt;
        });
    }
    writeFirst(stage, kStageDocument);

    ASSERT_NE(startStage(kStageId), nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
        tick();
    }
    for (const gx::ResourceFailure& failure : failures) {
        EXPECT_NE(failure.problem.find("gives the hero"), std::string::npos)
            << "refused for another reason than an unplayable hero: " << failure.file << " " << failure.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNumericKey, StageKeyValuesTest, ::testing::ValuesIn(keyValues()),
                         [](const ::testing::TestParamInfo<KeyValue>& info) {
                             const std::string document = info.param.document.substr(0, info.param.document.find('.'));
                             return case_names::readable(document + "_" + info.param.key + "_" + info.param.valueName);
                         });

}  // namespace
}  // namespace stages_test
