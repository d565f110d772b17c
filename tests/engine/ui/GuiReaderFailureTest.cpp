#include "engine/core/GxResourceFailure.h"
#include "engine/ui/GxNodeLoader.h"
#include "tests/CaseNames.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace gx::test {
namespace {

// A loader whose node cannot be made, as a stage's node whose level cannot be read.
class NoNodeLoader : public extension::GxNodeLoader {
public:
    GxNode* createGxNode(GxNode*, extension::GuiReader*) override { return nullptr; }
};

// The reader on a document file that it cannot turn into a tree: the fault is told, with the file, when
// the file is the cause; the reader's result is null either way.
struct UnreadDocumentCase {
    const char* name;
    // The document's file as the case leaves it; empty: none is written.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> contents;
    // Read from the placeholder of another document rather than on its own.
    bool nested;
    // What the failure says; empty: no failure is told.
    const char* problem;
};

class UnreadDocumentTest : public GuiDocumentTest, public testing::WithParamInterface<UnreadDocumentCase> {
protected:
    void SetUp() override {
        GuiDocumentTest::SetUp();
        gx::setResourceFailureHandler([this](const ResourceFailure& failure) { told.push_back(failure); });
        auto* loader = new NoNodeLoader();
        library->registerGxNodeLoader("NoNode", loader);
        loader->release();
    }
    void TearDown() override {
        gx::setResourceFailureHandler(nullptr);
        GuiDocumentTest::TearDown();
    }

    std::vector<ResourceFailure> told;
};

const auto kGoodDocument = [](const std::vector<uint8_t>& good) { return good; };

const UnreadDocumentCase kUnreadDocuments[] = {
    {"missing", nullptr, false, "is missing"},
    {"missing nested", nullptr, true, "is missing"},
    {"random bytes", [](const std::vector<uint8_t>& good) { return std::vector<uint8_t>(good.size(), 0xA5); }, false,
     "is not a UI document"},
    {"truncated nested",
     [](const std::vector<uint8_t>& good) { return std::vector<uint8_t>(good.begin(), good.end() - 3); }, true,
     "is truncated or damaged"},
    {"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>(); }, false, "is not a UI document"},
    {"a node not made", kGoodDocument, false, ""},
    {"a nested node not made", kGoodDocument, true, ""},
};

TEST_P(UnreadDocumentTest, TheFileIsToldWhenItIsTheCause) {
    const UnreadDocumentCase& unread = GetParam();
    const std::string path = std::string(GUI_TEST_FOLDER) + "/unread-" + case_names::readable(unread.name) + ".gui";
    std::filesystem::remove(path);
    const bool nodeNotMade = std::string(unread.problem).empty();
    const json root = guiNode("GxNode", {}, {guiNode(nodeNotMade ? "NoNode" : "GxLayer")});
    if (unread.contents) {
        writeBytes(path.substr(path.rfind('/') + 1), unread.contents(compileGui(guiDocument(root))));
    }
    auto* reader = new extension::GuiReader(library);
    GxNode* read = nullptr;
    if (unread.nested) {
        const json placeholder = guiNode("GuiFile", {guiProperty("GuiFile", "guiFile", path)});
        const std::string outer = writeDocument("unread-outer.gui", guiDocument(guiNode("GxNode", {}, {placeholder})));
        read = reader->readNodeGraphFromFile(outer.c_str(), nullptr, GxSize(480, 320));
        ASSERT_NE(read, nullptr) << "the embedding document reads";
    } else {
        read = reader->readNodeGraphFromFile(path.c_str(), nullptr, GxSize(480, 320));
        EXPECT_EQ(read, nullptr);
    }
    reader->release();
    if (nodeNotMade) {
        EXPECT_TRUE(told.empty()) << told.front().file << " " << told.front().problem;
        return;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, path);
    EXPECT_EQ(told[0].problem, unread.problem);
    EXPECT_FALSE(told[0].recoverable);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadDocumentTest, testing::ValuesIn(kUnreadDocuments),
                         [](const auto& info) { return case_names::readable(info.param.name); });

}  // namespace
}  // namespace gx::test
