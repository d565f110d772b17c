/*
 * Checks how document properties of each type reach a loader, how size and position types resolve,
 * and how values outside normal ranges are handled. RecordingLoader turns every onHandlePropType
 * call into a "name=value" string. PropertyRoundTripTest can then write one property of a given
 * type, read the document and compare the single string recorded. The remaining tests read small
 * documents, or call getAbsolutePosition and GuiValue directly, then check the resulting node,
 * value or log text.
 */
#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxLabelTTF.h"
#include "engine/core/GxArray.h"
#include "tests/CaseNames.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace gx::test {
namespace {

using extension::GuiReader;

// Writes every handled value as "name=value" text; no node class of its own.
class RecordingLoader : public extension::GxNodeLoader {
public:
    // Joins the values with commas after "name=", so record("p", 10, 300) yields "p=10,300". The
    // stream keeps default formatting: bools print as 1 or 0 and floats with at most six
    // significant digits.
    template <typename... Values>
    void record(const char* name, const Values&... values) {
        std::ostringstream text;
        text << name << "=";
        const char* separator = "";
        ((text << separator << values, separator = ","), ...);
        handled.push_back(text.str());
    }
    // Object-valued properties are recorded only as present or absent, never by content.
    static const char* present(const void* object) { return object != nullptr ? "set" : "null"; }

    void onHandlePropTypePosition(GxNode*, GxNode*, const char* n, const GxPoint& v, GuiReader*) override {
        record(n, v.x, v.y);
    }
    void onHandlePropTypePoint(GxNode*, GxNode*, const char* n, const GxPoint& v, GuiReader*) override {
        record(n, v.x, v.y);
    }
    void onHandlePropTypePointLock(GxNode*, GxNode*, const char* n, const GxPoint& v, GuiReader*) override {
        record(n, v.x, v.y);
    }
    void onHandlePropTypeSize(GxNode*, GxNode*, const char* n, const GxSize& v, GuiReader*) override {
        record(n, v.width, v.height);
    }
    void onHandlePropTypeScaleLock(GxNode*, GxNode*, const char* n, const float* v, GuiReader*) override {
        record(n, v[0], v[1]);
    }
    void onHandlePropTypeFloat(GxNode*, GxNode*, const char* n, float v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeDegrees(GxNode*, GxNode*, const char* n, float v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeFloatScale(GxNode*, GxNode*, const char* n, float v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeInteger(GxNode*, GxNode*, const char* n, int v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeIntegerLabeled(GxNode*, GxNode*, const char* n, int v, GuiReader*) override {
        record(n, v);
    }
    void onHandlePropTypeFloatVar(GxNode*, GxNode*, const char* n, const float* v, GuiReader*) override {
        record(n, v[0], v[1]);
    }
    void onHandlePropTypeFloatXY(GxNode*, GxNode*, const char* n, const float* v, GuiReader*) override {
        record(n, v[0], v[1]);
    }
    void onHandlePropTypeCheck(GxNode*, GxNode*, const char* n, bool v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeSpriteFrame(GxNode*, GxNode*, const char* n, GxSpriteFrame* v, GuiReader*) override {
        record(n, present(v));
    }
    void onHandlePropTypeAnimation(GxNode*, GxNode*, const char* n, GxAnimation* v, GuiReader*) override {
        record(n, present(v));
    }
    void onHandlePropTypeTexture(GxNode*, GxNode*, const char* n, GxTexture2D* v, GuiReader*) override {
        record(n, present(v));
    }
    void onHandlePropTypeByte(GxNode*, GxNode*, const char* n, unsigned char v, GuiReader*) override {
        // Cast so the byte prints as a number rather than as a character.
        record(n, static_cast<int>(v));
    }
    void onHandlePropTypeColor3(GxNode*, GxNode*, const char* n, const gxColor3B& v, GuiReader*) override {
        // The channels are widened for the same reason as the byte above.
        record(n, static_cast<int>(v.r), static_cast<int>(v.g), static_cast<int>(v.b));
    }
    void onHandlePropTypeColor4FVar(GxNode*, GxNode*, const char* n, const gxColor4F* v, GuiReader*) override {
        record(n, v[0].r, v[0].g, v[0].b, v[0].a, v[1].r, v[1].g, v[1].b, v[1].a);
    }
    void onHandlePropTypeFlip(GxNode*, GxNode*, const char* n, const bool* v, GuiReader*) override {
        record(n, v[0], v[1]);
    }
    void onHandlePropTypeBlendFunc(GxNode*, GxNode*, const char* n, const gxBlendFunc& v, GuiReader*) override {
        record(n, v.src, v.dst);
    }
    void onHandlePropTypeFntFile(GxNode*, GxNode*, const char* n, const char* v, GuiReader*) override {
        record(n, v);
    }
    void onHandlePropTypeString(GxNode*, GxNode*, const char* n, const char* v, GuiReader*) override {
        record(n, v);
    }
    void onHandlePropTypeText(GxNode*, GxNode*, const char* n, const char* v, GuiReader*) override { record(n, v); }
    void onHandlePropTypeFontTTF(GxNode*, GxNode*, const char* n, const char* v, GuiReader*) override {
        record(n, v);
    }
    void onHandlePropTypeBlock(GxNode*, GxNode*, const char* n, extension::BlockData* v, GuiReader*) override {
        // Records presence and whether a menu-item handler was resolved. A block naming an unknown
        // selector, or one whose target is 0, is expected to show as "null,0".
        record(n, present(v), v != nullptr && v->menuItemHandler != nullptr);
    }
    void onHandlePropTypeBlockGxControl(GxNode*, GxNode*, const char* n, extension::BlockGxControlData* v,
                                        GuiReader*) override {
        record(n, v->controlEvents, v->controlHandler != nullptr);
    }
    void onHandlePropTypeGuiFile(GxNode*, GxNode*, const char* n, GxNode* v, GuiReader*) override {
        record(n, present(v));
    }

    // One entry per handler call, in call order; the round-trip test expects exactly one.
    std::vector<std::string> handled;
};

// type is the property type name written to the document, value its JSON value, and handled the
// text expected after "p=".
struct PropertyCase {
    const char* type;
    json value;
    std::string handled;
};

class PropertyRoundTripTest : public GuiDocumentTest, public testing::WithParamInterface<PropertyCase> {
protected:
    void SetUp() override {
        GuiDocumentTest::SetUp();
        // The pointer is kept so the test can read handled after the read.
        recorder = extension::autoreleasedLoader<RecordingLoader>();
        library->registerGxNodeLoader("Recorder", recorder);
        // A 2 × 2 image for the SpriteFrame and Texture cases that name kPixel.
        picture(std::string(GUI_TEST_FOLDER) + "/pixel.png", 2, 2, [](int, int) { return gxColor4B{1, 2, 3, 4}; });
        // Caches an animation named walk, so the Animation case naming it resolves even though its
        // plist file does not exist; the case with an empty name records null.
        GxAnimationCache::sharedAnimationCache()->addAnimation(GxAnimation::create(GxArray::create(), 0.1f, 1),
                                                               "walk");
        // The small document that the GuiFile case loads through kTiny.
        writeDocument("tiny.gui", guiDocument(guiNode("GxNode")));
    }

    RecordingLoader* recorder = nullptr;
};

TEST_P(PropertyRoundTripTest, WriterToReaderToHandler) {
    const PropertyCase& property = GetParam();
    // Passed to read() as owner, so Block and BlockGxControl values with target "owner" resolve
    // their handlers against it.
    auto* owner = BindingNode::create();
    ASSERT_NE(read(guiDocument(guiNode("Recorder", {guiProperty(property.type, "p", property.value)})), owner),
              nullptr);
    // Exactly one handler call for the one property written, carrying its converted value.
    EXPECT_EQ(recorder->handled, std::vector<std::string>{"p=" + property.handled});
}

// Defined before the instantiation below, so these strings are built first during static
// initialisation of this file.
const std::string kPixel = std::string(GUI_TEST_FOLDER) + "/pixel.png";
const std::string kTiny = std::string(GUI_TEST_FOLDER) + "/tiny.gui";

INSTANTIATE_TEST_SUITE_P(
    EveryType, PropertyRoundTripTest,
    testing::Values(PropertyCase{"Position", {10, 20, 1}, "10,300"}, PropertyCase{"Size", {50, 25, 1}, "240,80"},
                    PropertyCase{"Point", {0.25, -3}, "0.25,-3"}, PropertyCase{"PointLock", {1.5, 2}, "1.5,2"},
                    PropertyCase{"ScaleLock", {2, 3, 1}, "2,3"}, PropertyCase{"Degrees", 33.3, "33.3"},
                    PropertyCase{"Integer", -300, "-300"}, PropertyCase{"Float", 0.5, "0.5"},
                    PropertyCase{"FloatVar", {2, 0.5}, "2,0.5"}, PropertyCase{"Check", true, "1"},
                    PropertyCase{"SpriteFrame", {"", kPixel}, "set"},
                    PropertyCase{"SpriteFrame", {"", ""}, "null"}, PropertyCase{"Texture", kPixel, "set"},
                    PropertyCase{"Byte", 200, "200"}, PropertyCase{"Color3", {1, 2, 250}, "1,2,250"},
                    PropertyCase{"Color4FVar", {0.1, 0.2, 0.3, 1, 0, 0.5, -1, 2}, "0.1,0.2,0.3,1,0,0.5,-1,2"},
                    PropertyCase{"Flip", {true, false}, "1,0"}, PropertyCase{"BlendFunc", {1, 771}, "1,771"},
                    PropertyCase{"FntFile", "font.fnt", "font.fnt"}, PropertyCase{"Text", "Hello", "Hello"},
                    PropertyCase{"FontTTF", "Serif", "Serif"}, PropertyCase{"IntegerLabeled", 2, "2"},
                    PropertyCase{"Block", {"onPick", "owner"}, "set,1"},
                    PropertyCase{"Block", {"onUnknown", "owner"}, "null,0"},
                    PropertyCase{"Block", {"onPick", 0}, "null,0"},
                    PropertyCase{"Animation", {"missing.plist", "walk"}, "set"},
                    PropertyCase{"Animation", {"missing.plist", ""}, "null"},
                    PropertyCase{"GuiFile", kTiny, "set"}, PropertyCase{"String", "text", "text"},
                    PropertyCase{"BlockGxControl", {"onPress", "owner", 32}, "32,1"},
                    PropertyCase{"FloatScale", {7.5, 1}, "7.5"}, PropertyCase{"FloatXY", {-4, 8}, "-4,8"}),
    [](const auto& info) {
        // Named by type and value; the fixture folder is left out of file names.
        std::string value = info.param.value.dump();
        // Each pass erases the first remaining copy of the folder and searches again from the
        // start, so no copy survives in the name.
        for (std::size_t at = value.find(GUI_TEST_FOLDER); at != std::string::npos; at = value.find(GUI_TEST_FOLDER)) {
            value.erase(at, std::string(GUI_TEST_FOLDER).size());
        }
        // Several cases share a type and differ only in value, so the value is part of each name
        // to keep names distinct.
        return case_names::readable(std::string(info.param.type) + " " + value);
    });

// A property written for another platform is read through and not applied, though a position's
// parse still moves the node.
TEST_F(GuiDocumentTest, OtherPlatformPropertiesAreReadButNotApplied) {
    GxNode* root = read(guiDocument(guiNode(
        "GxNode", {guiProperty("Check", "visible", false, 2), guiProperty("Position", "position", {10, 20, 0}, 2),
                   guiProperty("Integer", "tag", 9, 1)})));
    ASSERT_NE(root, nullptr);
    // Of the three properties, only the tag, written for platform 1, is applied; visible keeps its
    // default.
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getPosition().x, 10);
    EXPECT_EQ(root->getPosition().y, 20);
    EXPECT_EQ(root->getTag(), 9);
}

struct SizeCase {
    // type is the size type, expected the content size that 50, 25 becomes under it, and logs
    // whether the read must report an unknown type.
    int type;
    GxSize expected;
    bool logs;
};

class SizeTypeTest : public GuiDocumentTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(SizeTypeTest, ContentSizeFollowsTheSizeType) {
    GxNode* root = nullptr;
    const std::string log = capturedLog([&] {
        root = read(guiDocument(guiNode("GxNode", {guiProperty("Size", "contentSize", {50, 25, GetParam().type})})));
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize().width, GetParam().expected.width);
    EXPECT_EQ(root->getContentSize().height, GetParam().expected.height);
    EXPECT_EQ(log.find("Unknown Gui type.") != std::string::npos, GetParam().logs);
}

INSTANTIATE_TEST_SUITE_P(Types, SizeTypeTest,
                         testing::Values(SizeCase{0, GxSize(50, 25), false}, SizeCase{1, GxSize(240, 80), false},
                                         SizeCase{2, GxSize(430, 295), false}, SizeCase{3, GxSize(240, 25), false},
                                         SizeCase{4, GxSize(50, 80), false}, SizeCase{5, GxSize(50, 25), false},
                                         SizeCase{9, GxSize(50, 25), true}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

struct PositionCase {
    GxPoint written;
    int type;
    GxSize container;
    GxPoint expected;
};

class PositionTypeTest : public GuiDocumentTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTypeTest, AbsolutePositionInTheContainer) {
    const PositionCase& position = GetParam();
    // The container is passed in directly, so cases can use containers other than the window.
    const GxPoint absolute = extension::getAbsolutePosition(position.written, position.type, position.container);
    EXPECT_EQ(absolute.x, position.expected.x);
    EXPECT_EQ(absolute.y, position.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PositionTypeTest,
    testing::Values(PositionCase{GxPoint(10, 20), 0, GxSize(480, 320), GxPoint(10, 20)},
                    PositionCase{GxPoint(10, 20), 1, GxSize(480, 320), GxPoint(10, 300)},
                    PositionCase{GxPoint(10, 20), 2, GxSize(480, 320), GxPoint(470, 300)},
                    PositionCase{GxPoint(10, 20), 3, GxSize(480, 320), GxPoint(470, 20)},
                    PositionCase{GxPoint(50, 50), 4, GxSize(480, 320), GxPoint(240, 160)},
                    PositionCase{GxPoint(33.3f, 10), 4, GxSize(100, 100), GxPoint(33, 10)},
                    PositionCase{GxPoint(10, 20), 5, GxSize(480, 320), GxPoint(10, 20)},
                    PositionCase{GxPoint(10, 20), 6, GxSize(480, 320), GxPoint(0, 0)},
                    // A percentage whose points no int holds.
                    PositionCase{GxPoint(104857600, 50), 4, GxSize(1048576, 100), GxPoint(1099511627776.0f, 50)}),
    [](const auto& info) {
        std::ostringstream text;
        // Twelve significant digits keep the large values written in full; at the default six,
        // 104857600 would print as 1.04858e+08.
        text << std::setprecision(12) << "type " << info.param.type << " at " << info.param.written.x << " " << info.param.written.y << " in "
             << info.param.container.width << "x" << info.param.container.height;
        return case_names::readable(text.str());
    });

// A label's font size or box from a document that no int holds draws nothing, rather than overflowing
// on the way to the text renderer.
TEST_F(GuiDocumentTest, LabelSizesNoIntHoldsDrawNothing) {
    // fontSize and dimensions are the written FloatScale and Size values; drawnFontSize is the
    // size expected in the text definition and drawn whether the label ends up wider than zero.
    const struct {
        const char* name;
        json fontSize;
        json dimensions;
        int drawnFontSize;
        bool drawn;
    } cases[] = {
        {"ordinary", {12, 0}, {0, 0, 0}, 12, true},
        {"font size", {3e9, 0}, {0, 0, 0}, 0, false},
        {"box width", {12, 0}, {3e9, 0, 0}, 12, false},
        {"box height", {12, 0}, {0, -3e9, 0}, 12, false},
    };
    // The 3e9 cases exceed the largest 32-bit int, 2147483647, and -3e9 lies below the smallest;
    // an ASSERT failing in this loop ends the whole test.
    for (const auto& test : cases) {
        GxNode* root = read(guiDocument(guiNode("GxLabelTTF", {guiProperty("Text", "string", "Hi"),
                                                               guiProperty("FloatScale", "fontSize", test.fontSize),
                                                               guiProperty("Size", "dimensions", test.dimensions)})));
        auto* label = dynamic_cast<GxLabelTTF*>(root);
        ASSERT_NE(label, nullptr) << test.name;
        // An out-of-range font size reaches the text definition as 0. Out-of-range boxes keep the
        // font size of 12 but leave the label zero wide.
        EXPECT_EQ(label->prepareTextDefinition(true).fontSize, test.drawnFontSize) << test.name;
        EXPECT_EQ(label->getContentSize().width > 0, test.drawn) << test.name;
    }
}

TEST(GuiValueTest, EveryGetterReadsTheSharedWordItsOwnWay) {
    // Each getter reads the one stored word its own way: true reads as the integer 1, and the
    // integer 2 does not read as true. 0x1FF keeps only its low byte, 0xFF.
    EXPECT_EQ(extension::GuiValue::create(true)->getIntValue(), 1);
    EXPECT_TRUE(extension::GuiValue::create(true)->getBoolValue());
    EXPECT_FALSE(extension::GuiValue::create(2)->getBoolValue());
    EXPECT_EQ(extension::GuiValue::create(0x1FF)->getByteValue(), 0xFF);
    EXPECT_EQ(extension::GuiValue::create(2.5f)->getFloatValue(), 2.5f);
}

TEST_F(GuiDocumentTest, BaseLoaderLogsEveryPropertyItHasNoNameFor) {
    // Each property type paired with a sample value; a plain GxNode is expected to have no
    // property named odd of any of these types.
    const std::vector<std::pair<const char*, json>> unknown = {
        {"PointLock", {1, 2}},   {"FloatVar", {1, 2}},     {"IntegerLabeled", 1},  {"FloatScale", {1, 0}},
        {"Byte", 1},             {"Color3", {1, 2, 3}},    {"Flip", {true, true}}, {"BlendFunc", {1, 1}},
        {"FntFile", "a.fnt"},    {"Text", "t"},            {"FontTTF", "f"},       {"Block", {"x", 0}},
        {"Animation", {"a", ""}}, {"SpriteFrame", {"", ""}}, {"Texture", ""},      {"GuiFile", "none"}};
    for (const auto& property : unknown) {
        const char* type = property.first;
        const std::string log = capturedLog([&] {
            // ASSERT_NE inside the lambda returns only from the lambda, so the log is still
            // captured and checked for this type.
            ASSERT_NE(read(guiDocument(guiNode("GxNode", {guiProperty(type, "odd", property.second)}))), nullptr);
        });
        EXPECT_NE(log.find("Unexpected property: 'odd'!"), std::string::npos) << type << ": " << log;
    }
}

TEST_F(GuiDocumentTest, IntegerFloatCheckAndStringBecomeCustomPropertiesTheLastValueKept) {
    // A BindingNode root takes the properties its node class has no use for as custom properties.
    library->registerGxNodeLoader("BindingNode", extension::autoreleasedLoader<BindingNodeLoader>());
    auto* root = dynamic_cast<BindingNode*>(read(guiDocument(guiNode(
        "BindingNode", {guiProperty("Integer", "tag", 4), guiProperty("Integer", "lives", 3),
                        guiProperty("Float", "speed", 1.5), guiProperty("Check", "touchEnabled", true),
                        guiProperty("String", "key", "first"), guiProperty("String", "key", "last")}))));
    ASSERT_NE(root, nullptr);
    // tag is a node property, so it is set on the node and not stored as custom.
    EXPECT_EQ(root->getTag(), 4);
    // The four entries are lives, speed, touchEnabled and key; key was written twice and holds one
    // entry, with the later value.
    ASSERT_EQ(root->customProperties.size(), 4u);
    EXPECT_EQ(root->customProperties["lives"]->getIntValue(), 3);
    EXPECT_EQ(root->customProperties["speed"]->getFloatValue(), 1.5f);
    EXPECT_TRUE(root->customProperties["touchEnabled"]->getBoolValue());
    EXPECT_EQ(root->customProperties["key"]->getStringValue(), "last");
}

}  // namespace
}  // namespace gx::test
