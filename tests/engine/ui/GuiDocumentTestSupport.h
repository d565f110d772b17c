#pragma once

// UI documents compiled by the document writer and read on the headless director, with helpers to
// spell nodes and properties as JSON and to capture the engine log.

#include "engine/core/GxData.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "tests/engine/ui/UISceneFixture.h"
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gx::test {

using nlohmann::json;

inline json guiProperty(const json& type, const std::string& name, const json& value, int platform = 0) {
    return json{{"type", type}, {"name", name}, {"value", value}, {"platform", platform}};
}

// Lists are vectors so that a list of one element stays a list.
inline json guiNode(const std::string& className, const std::vector<json>& properties = {},
                    const std::vector<json>& children = {}) {
    return json{{"class", className}, {"properties", properties}, {"children", children}};
}

inline json guiDocument(const json& root, const std::vector<json>& sequences = {}, int autoPlay = -1) {
    return json{{"root", root}, {"sequences", sequences}, {"autoPlay", autoPlay}};
}

inline std::vector<uint8_t> compileGui(const json& description) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(guiwriter::compileGuiDocument(description, &bytes, &error)) << error;
    return bytes;
}

// What the engine log printed while the action ran.
inline std::string capturedLog(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

class GuiDocumentTest : public UISceneFixture {
protected:
    void SetUp() override {
        UISceneFixture::SetUp();
        library = new extension::GxNodeLoaderLibrary();
        library->registerDefaultGxNodeLoaders();
    }

    void TearDown() override {
        library->release();
        UISceneFixture::TearDown();
    }

    // Reads the bytes with a fresh reader over the test's library; the root comes back autoreleased.
    GxNode* readBytes(const std::vector<uint8_t>& bytes, GxObject* owner = nullptr,
                      extension::GuiMemberVariableAssigner* assigner = nullptr,
                      extension::GuiSelectorResolver* resolver = nullptr,
                      extension::GxNodeLoaderListener* listener = nullptr,
                      const GxSize& parentSize = GxSize(480, 320)) {
        auto* data = new extension::GxData(bytes.data(), bytes.size());
        auto* reader = new extension::GuiReader(library, assigner, resolver, listener);
        GxNode* root = reader->readNodeGraphFromData(data, owner, parentSize);
        reader->release();
        data->release();
        return root;
    }

    GxNode* read(const json& description, GxObject* owner = nullptr) {
        return readBytes(compileGui(description), owner);
    }

    // Writes a document file into the test's folder and returns its path.
    std::string writeDocument(const std::string& name, const json& description) {
        return writeBytes(name, compileGui(description));
    }

    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = std::string(GUI_TEST_FOLDER) + "/" + name;
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    extension::GxNodeLoaderLibrary* library = nullptr;
};

}  // namespace gx::test

#include "engine/ui/GuiCallbacks.h"
#include "engine/ui/GuiValue.h"
#include "engine/ui/GxNodeLoader.h"

#include <map>

namespace gx::test {

// A document root or owner that takes part in binding: it records the members, custom properties
// and loaded nodes it is told of, and resolves "onPick", "onPress" and "onCue" to its own handlers.
class BindingNode : public GxNode,
                    public extension::GuiMemberVariableAssigner,
                    public extension::GuiSelectorResolver,
                    public extension::GxNodeLoaderListener {
public:
    static BindingNode* create() {
        auto* node = new BindingNode();
        node->init();
        node->autorelease();
        return node;
    }

    bool onAssignGuiMemberVariable(GxObject* target, const char* name, GxNode* node) override {
        EXPECT_EQ(target, this);
        members[name] = node;
        return true;
    }
    bool onAssignGuiCustomProperty(GxObject*, const char* name, extension::GuiValue* value) override {
        value->retain();
        customProperties[name] = value;
        return true;
    }
    SEL_MenuHandler onResolveGuiGxMenuItemSelector(GxObject*, const char* name) override {
        return std::string(name) == "onPick" ? static_cast<SEL_MenuHandler>(&BindingNode::onPick) : nullptr;
    }
    SEL_CallFuncN onResolveGuiGxCallFuncSelector(GxObject*, const char* name) override {
        return std::string(name) == "onCue" ? static_cast<SEL_CallFuncN>(&BindingNode::onCue) : nullptr;
    }
    extension::SEL_GxControlHandler onResolveGuiGxControlSelector(GxObject*, const char* name) override {
        return std::string(name) == "onPress" ? static_cast<extension::SEL_GxControlHandler>(&BindingNode::onPress)
                                              : nullptr;
    }
    void onNodeLoaded(GxNode* node, extension::GxNodeLoader*) override { loaded.push_back(node); }

    ~BindingNode() override {
        for (auto& entry : customProperties) {
            entry.second->release();
        }
    }

    void onPick(GxObject*) { calls.push_back("pick"); }
    void onCue(GxNode*) { calls.push_back("cue"); }
    void onPress(GxObject*, extension::GxControlEvent) { calls.push_back("press"); }

    std::map<std::string, GxNode*> members;
    std::map<std::string, extension::GuiValue*> customProperties;
    std::vector<GxNode*> loaded;
    std::vector<std::string> calls;
};

class BindingNodeLoader : public extension::GxNodeLoader {
public:
    GxNode* createGxNode(GxNode*, extension::GuiReader*) override { return BindingNode::create(); }
};

}  // namespace gx::test
