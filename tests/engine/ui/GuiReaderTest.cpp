/*
 * Pins down how the GUI reader turns compiled document bytes into a node tree, and where it
 * refuses to. Most tests build a description with the support helpers, compile it with the writer
 * and read the bytes back; others hand the reader raw bytes. The integer and float cases start the
 * reader on bare data and call its read methods directly, and hasFailed must stay false
 * afterwards. The remaining tests cover refused input, file-name suffixes, freeing a root together
 * with its animation manager, and reusing a reader after a loader throws.
 */
#include "engine/content/GxSprite.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxLayer.h"
#include "engine/ui/GuiAnimationManager.h"
#include "engine/ui/GuiReader.h"
#include "tests/CaseNames.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"
#include "tools/guiwriter/GuiByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <typeinfo>
#include <sstream>

namespace gx::test {
namespace {

using extension::GuiAnimationManager;
using extension::GuiReader;
using Bytes = std::vector<uint8_t>;

// Puts the four header bytes in front of the given body; the header tests below pass shorter or
// altered prefixes to show the check.
Bytes withMagic(const Bytes& rest) {
    Bytes bytes = {'i', 'b', 'g', 'x'};
    for (uint8_t byte : rest) {
        bytes.push_back(byte);
    }
    return bytes;
}

// The smallest whole document: one cached string, no sequences, a plain root record.
const Bytes kMinimalDocument = withMagic(
    {0x0C, 0x00, 0x02, 0x00, 0x06, 'G', 'x', 'N', 'o', 'd', 'e', 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01});

using GuiReaderTest = GuiDocumentTest;

// The writer's output must equal the hand-written bytes exactly, so any change to the writer's
// encoding fails here first. Read back, it gives a plain GxNode whose user object is the animation
// manager, pointing back at the root, with -1 as the auto-play id when the document names no
// sequence.
TEST_F(GuiReaderTest, WriterReproducesTheMinimalDocumentAndItReadsToAPlainNodeWithItsManager) {
    EXPECT_EQ(compileGui(guiDocument(guiNode("GxNode"))), kMinimalDocument);

    GxNode* root = readBytes(kMinimalDocument);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(typeid(*root), typeid(GxNode));
    auto* manager = dynamic_cast<GuiAnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getRootNode(), root);
    EXPECT_EQ(manager->getAutoPlaySequenceId(), -1);
}

// One integer case: the signed or unsigned form, the value, and the exact bytes that both the
// writer and the reader must agree on.
struct IntegerCode {
    bool isSigned;
    int value;
    Bytes bytes;
};

class IntegerCodeTest : public GuiDocumentTest, public testing::WithParamInterface<IntegerCode> {};

TEST_P(IntegerCodeTest, WriterAndReaderAgreeOnTheBytes) {
    const IntegerCode& code = GetParam();
    guiwriter::GuiByteWriter writer;
    if (code.isSigned) {
        writer.writeSInt(code.value);
    } else {
        writer.writeUInt(static_cast<uint32_t>(code.value));
    }
    EXPECT_EQ(writer.bytes(), code.bytes);

    // A following byte shows that the code ends on a byte boundary.
    Bytes bytes = code.bytes;
    bytes.push_back(0xAB);
    // The reader is started on bare data rather than a whole document, so no header is needed;
    // readInt must consume exactly the code's bytes, which leaves 0xAB as the next byte.
    auto* data = new extension::GxData(bytes.data(), bytes.size());
    auto* reader = new GuiReader(library);
    reader->startReading(data);
    EXPECT_EQ(reader->readInt(code.isSigned), code.value);
    EXPECT_EQ(reader->readByte(), 0xAB);
    EXPECT_FALSE(reader->hasFailed());
    reader->release();
    data->release();
}

// The signed and unsigned forms of one value use different bytes (1 is 0x02 unsigned but 0x06
// signed), so each form has its own case; the name function turns, for example, "signed -1" into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(Codes, IntegerCodeTest,
                         testing::Values(IntegerCode{false, 0, {0x01}}, IntegerCode{false, 1, {0x02}},
                                         IntegerCode{false, 2, {0x06}}, IntegerCode{false, 3, {0x04}},
                                         IntegerCode{false, 4, {0x14}}, IntegerCode{false, 5, {0x0C}},
                                         IntegerCode{false, 300, {0x00, 0x69, 0x01}}, IntegerCode{true, 0, {0x01}},
                                         IntegerCode{true, 1, {0x06}}, IntegerCode{true, -1, {0x02}},
                                         IntegerCode{true, 2, {0x14}}, IntegerCode{true, -2, {0x04}}),
                         [](const auto& info) {
                             return case_names::readable((info.param.isSigned ? "signed " : "unsigned ") +
                                                     std::to_string(info.param.value));
                         });

// Bytes to read and the float they must give; the first byte is the type that tells the reader how
// to take the rest.
struct FloatCode {
    Bytes bytes;
    float value;
};

class FloatCodeTest : public GuiDocumentTest, public testing::WithParamInterface<FloatCode> {};

TEST_P(FloatCodeTest, ReadsTheTypedFloat) {
    Bytes bytes = GetParam().bytes;
    auto* data = new extension::GxData(bytes.data(), bytes.size());
    auto* reader = new GuiReader(library);
    reader->startReading(data);
    // Exact equality holds because each expected value is exactly representable, or, for -0.1, is
    // copied bit for bit into the bytes by rawFloat.
    EXPECT_EQ(reader->readFloat(), GetParam().value);
    EXPECT_FALSE(reader->hasFailed());
    reader->release();
    data->release();
}

// Builds a five-byte code: the type byte, then the float's four bytes as they lie in memory;
// rawFloat(7, 2.25f) gives 7 followed by the bytes of 2.25f.
Bytes rawFloat(uint8_t type, float value) {
    Bytes bytes = {type, 0, 0, 0, 0};
    std::memcpy(&bytes[1], &value, sizeof value);  // little-endian host
    return bytes;
}

// The cases cover a type byte on its own, type 4 followed by an integer code, and types 7 and 255
// followed by a raw float.
INSTANTIATE_TEST_SUITE_P(Codes, FloatCodeTest,
                         testing::Values(FloatCode{{0}, 0.0f}, FloatCode{{1}, 1.0f}, FloatCode{{2}, -1.0f},
                                         FloatCode{{3}, 0.5f}, FloatCode{{4, 0x02}, -1.0f},
                                         FloatCode{{4, 0x00, 0x69, 0x01}, 150.0f},
                                         FloatCode{rawFloat(7, 2.25f), 2.25f}, FloatCode{rawFloat(255, -0.1f), -0.1f}),
                         [](const auto& info) {
                             // Names a case by its type byte and value, for example "type 4 150",
                             // before making the name readable.
                             std::ostringstream text;
                             text << "type " << int{info.param.bytes[0]} << " " << info.param.value;
                             return case_names::readable(text.str());
                         });

// Setting version 4 in the description makes the compiled header carry that version; the reader,
// which is at version 5, logs the mismatch and returns null instead of reading on.
TEST_F(GuiReaderTest, VersionFourLogsTheWarningAndGivesNull) {
    json description = guiDocument(guiNode("GxNode"));
    description["version"] = 4;
    GxNode* root = nullptr;
    const std::string log = capturedLog([&] { root = readBytes(compileGui(description)); });
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(log.find("WARNING! Incompatible gui file version (file: 4 reader: 5)"), std::string::npos) << log;
}

TEST_F(GuiReaderTest, DataWithoutAHeaderGivesNullSilently) {
    // In order: no bytes, three of the four magic bytes, the magic with nothing after it, and a
    // wrong last magic byte. Each gives null with an empty log, unlike the version mismatch.
    for (const Bytes& bytes : {Bytes{}, Bytes{'i', 'b', 'g'}, withMagic({}), Bytes{'i', 'b', 'g', 'y', 0x0C}}) {
        GxNode* root = nullptr;
        EXPECT_EQ(capturedLog([&] { root = readBytes(bytes); }), "");
        EXPECT_EQ(root, nullptr);
    }
}

// An unknown class inside the tree is logged and dropped while its siblings still load, so the
// root keeps only the layer. As the root itself, it leaves nothing to return, so read gives null.
TEST_F(GuiReaderTest, UnknownClassIsLoggedAndSkipped) {
    GxNode* root = nullptr;
    const std::string log = capturedLog([&] {
        root = read(guiDocument(guiNode("GxNode", {}, {guiNode("GxLayer"), guiNode("Mystery")})));
    });
    ASSERT_NE(root, nullptr);
    EXPECT_NE(log.find("no corresponding node loader for Mystery"), std::string::npos) << log;
    EXPECT_EQ(root->getChildrenCount(), 1u);

    EXPECT_EQ(read(guiDocument(guiNode("Mystery"))), nullptr);
}

// The cached string's stored length reaches past an embedded zero byte. The reader must skip the
// whole stored length to stay aligned with the records that follow, yet the text ends at the zero,
// so the class still matches GxNode.
TEST_F(GuiReaderTest, ZeroByteEndsACachedTextButNotItsStoredLength) {
    Bytes bytes = withMagic({0x0C, 0x00, 0x02, 0x00, 0x09, 'G', 'x', 'N', 'o', 'd', 'e', 0x00, 'z', 'z', 0x01, 0x02,
                             0x01, 0x01, 0x01, 0x01, 0x01, 0x01});
    GxNode* root = readBytes(bytes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(typeid(*root), typeid(GxNode));
}

// A document with a bit of everything, cut at every length: no cut reads past the data or
// yields a tree.
TEST_F(GuiReaderTest, EveryTruncationOfADocumentGivesNull) {
    // Mixes property types, a child node, a sequence with auto-play and a timeline, so that every
    // part of the format lies somewhere within the cuts.
    const json root = guiNode("GxLayer",
                              {guiProperty("Position", "position", {10, 20, 1}), guiProperty("Check", "visible", false),
                               guiProperty("String", "note", "hello")},
                              {guiNode("GxSprite", {guiProperty("Byte", "opacity", 7)})});
    json description = guiDocument(root, {json{{"name", "intro"}, {"id", 0}, {"duration", 1.5}}}, 0);
    const json keyframe = {{"time", 0}, {"value", 3}};
    const json rotation = {{"name", "rotation"}, {"type", "Degrees"}, {"keyframes", json::array({keyframe})}};
    const json timeline = {{"sequence", 0}, {"properties", json::array({rotation})}};
    description["root"]["timelines"] = json::array({timeline});
    const Bytes whole = compileGui(description);
    GxNode* wholeRoot = readBytes(whole);
    ASSERT_NE(wholeRoot, nullptr);
    // Its auto-play waits for a scene that never comes: taken down as a scene's exit would.
    wholeRoot->cleanup();
    // Every strict prefix, from empty to one byte short, must give null; the full length is left
    // out because it reads.
    for (size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(readBytes(cut), nullptr) << "cut at " << length;
    }
}

TEST_F(GuiReaderTest, UnknownPropertyTypeIsLoggedAndTheDocumentRefused) {
    GxNode* root = nullptr;
    const std::string log = capturedLog(
        [&] { root = read(guiDocument(guiNode("GxNode", {guiProperty(40, "mystery", nullptr)}))); });
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(log.find("Unexpected property type: '40'!"), std::string::npos) << log;
}

TEST_F(GuiReaderTest, RecordsNestedTooDeeplyAreRefused) {
    json node = guiNode("GxNode");
    // Wraps the node kMaxNestingDepth + 1 times, so the tree ends up deeper than the limit.
    for (int depth = 0; depth < GuiReader::kMaxNestingDepth + 1; ++depth) {
        node = guiNode("GxNode", {}, {node});
    }
    EXPECT_EQ(read(guiDocument(node)), nullptr);
}

// The name the document is written under, the name handed to the reader, and whether a tree should
// come back.
struct FileNameCase {
    const char* stored;
    const char* asked;
    bool found;
};

class DocumentFileNameTest : public GuiDocumentTest, public testing::WithParamInterface<FileNameCase> {};

TEST_P(DocumentFileNameTest, SuffixIsAppendedUnlessTheNameEndsInIt) {
    const std::string path = writeDocument(GetParam().stored, guiDocument(guiNode("GxLayer")));
    // Keeps the trailing slash, so the asked name is looked up beside the stored file.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    auto* reader = new GuiReader(library);
    // The reader appends the lower-case suffix unless the name already ends in it. So "plain"
    // finds plain.gui, "capital.GUI" is looked up as capital.GUI.gui, and "upper.GUI" misses
    // upper.GUI. An empty name finds nothing.
    GxNode* root = reader->readNodeGraphFromFile((folder + GetParam().asked).c_str());
    reader->release();
    EXPECT_EQ(root != nullptr, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Names, DocumentFileNameTest,
                         testing::Values(FileNameCase{"plain.gui", "plain", true},
                                         FileNameCase{"plain.gui", "plain.gui", true},
                                         FileNameCase{"upper.GUI", "upper.GUI", false},
                                         FileNameCase{"capital.GUI.gui", "capital.GUI", true},
                                         FileNameCase{"plain.gui", "", false}),
                         [](const auto& info) {
                             // An empty asked name would leave a blank in the test name, so
                             // "nothing" is written instead.
                             const std::string asked = *info.param.asked != 0 ? info.param.asked : "nothing";
                             return case_names::readable(std::string(info.param.stored) + " asked as " + asked);
                         });

// Tells when it is deleted.
class ProbeNode : public GxNode {
public:
    // The flag must outlive the node, because the destructor writes through the pointer.
    explicit ProbeNode(bool* deleted) : deleted_(deleted) {}
    ~ProbeNode() override { *deleted_ = true; }

private:
    bool* deleted_;
};

class ProbeLoader : public extension::GxNodeLoader {
public:
    // Each node is autoreleased, so once its pool is drained it lives only as long as something
    // retains it.
    GxNode* createGxNode(GxNode*, GuiReader*) override {
        auto* node = new ProbeNode(&deleted);
        node->init();
        node->autorelease();
        return node;
    }
    bool deleted = false;
};

// A script-controlled document lists its bound nodes in the manager that its root keeps: the
// listing must not keep the root, or neither would ever go.
TEST_F(GuiReaderTest, ScriptControlledDocumentIsReleasedWithItsRoot) {
    auto* probes = extension::autoreleasedLoader<ProbeLoader>();
    library->registerGxNodeLoader("Probe", probes);
    json description = guiDocument(guiNode("Probe", {}, {guiNode("GxNode")}));
    description["scriptControlled"] = true;
    // Binds the root and its child as members of the root, which gives the manager its two listed
    // nodes.
    description["root"]["member"] = {{"target", "root"}, {"name", "self"}};
    description["root"]["children"][0]["member"] = {{"target", "root"}, {"name", "child"}};
    // A pool pushed before the read and popped after it holds this read's autoreleased objects.
    // Popping it frees the tree unless something still retains the root, and the probe's flag
    // shows that the root went.
    GxPoolManager::sharedPoolManager()->push();
    GxNode* root = read(description);
    ASSERT_NE(root, nullptr);
    auto* manager = dynamic_cast<GuiAnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getDocumentOutletNodes().size(), 2u);
    GxPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(probes->deleted);
}

// Throws while armed, as a document node does over a selector that its owner lacks.
class TrapLoader : public extension::GxNodeLoader {
public:
    // Throws before the base parsing runs, so the exception leaves the reader partway through a
    // document.
    void parseProperties(GxNode* node, GxNode* parent, GuiReader* reader) override {
        if (armed) {
            throw std::logic_error("trap");
        }
        GxNodeLoader::parseProperties(node, parent, reader);
    }
    bool armed = true;
};

// A node's throw leaves the reader as it came in: nothing of the file is left behind (the sanitizer
// build sees a leak), and the reader, used again, reads a good document with other strings, one
// that embeds the very file that threw.
TEST_F(GuiReaderTest, ReaderUsedAgainAfterANodeThrowsReadsAGoodDocument) {
    auto* trap = extension::autoreleasedLoader<TrapLoader>();
    library->registerGxNodeLoader("Trap", trap);
    const std::string panel = writeDocument("trapped.gui", guiDocument(guiNode("GxLayer", {}, {guiNode("Trap")})));
    const json placeholder = guiNode("GuiFile", {guiProperty("GuiFile", "guiFile", panel)});
    const std::string screen = writeDocument("trapscreen.gui", guiDocument(guiNode("GxSprite", {}, {placeholder})));
    auto* reader = new GuiReader(library);
    // The first read throws inside the panel. The same reader, once the trap is disarmed, must
    // then read the screen that embeds that panel through a GuiFile placeholder.
    EXPECT_THROW(reader->readNodeGraphFromFile(panel.c_str(), nullptr, GxSize(480, 320)), std::logic_error);

    trap->armed = false;
    GxNode* root = reader->readNodeGraphFromFile(screen.c_str(), nullptr, GxSize(480, 320));
    reader->release();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(typeid(*root), typeid(GxSprite));
    auto* manager = dynamic_cast<GuiAnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getRootNode(), root);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    // The panel's root layer becomes the screen's only child, and that layer holds the
    // now-harmless Trap node as its own child.
    auto* embedded = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(typeid(*embedded), typeid(GxLayer));
    EXPECT_EQ(embedded->getChildrenCount(), 1u);
}

// The writer's example screen names files that are not there: the nodes still load, unbound.
TEST_F(GuiReaderTest, WritersExampleScreenReadsWhole) {
    std::ifstream example(std::string(GX_TEST_SOURCE_DIR) + "/tools/guiwriter/examples/screen.json");
    const std::string text((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    Bytes bytes;
    std::string error;
    // The example JSON is compiled through the writer's text entry point, and its error text is
    // printed if compilation fails.
    ASSERT_TRUE(guiwriter::compileGuiDocumentText(text, &bytes, &error)) << error;
    GxNode* root = readBytes(bytes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 12u);
    EXPECT_EQ(root->getContentSize().width, 480);
    root->cleanup();
}

}  // namespace
}  // namespace gx::test
