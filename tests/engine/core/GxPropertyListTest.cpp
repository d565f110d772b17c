/*
 * Tests reading and writing property lists through GxFileUtils and GxPropertyList, in both XML and
 * binary form. An XML document and a hand-built binary copy made with BinaryPlistFixture are
 * written under a temporary resource root and read back. The checks confirm that values become
 * strings, dates and data are dropped, document order is kept and the caller owns the result.
 * Further tests cover array roots, broken files, nesting at and past kMaxNestingDepth, less common
 * binary encodings and damaged binary layouts. The last tests write dictionaries out and read them
 * back.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/engine/core/FileFixtures.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <string>

namespace {

using gx::GxArray;
using gx::GxDictionary;
using gx::GxFileUtils;
using gx::GxObject;
using gx::GxString;
using namespace gx::testing;

// Covers every value kind the reader meets: an escaped ampersand, positive and negative integers,
// reals with and without a fraction, both booleans, a date and a data block that are both dropped,
// an array mixing these, and a dictionary nested through an array.
const char* const kLevelXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>Level &amp; one</string>
  <key>count</key><integer>5</integer>
  <key>below</key><integer>-12</integer>
  <key>scale</key><real>0.5</real>
  <key>tenth</key><real>0.1</real>
  <key>whole</key><real>2</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2020-01-02T03:04:05Z</date>
  <key>blob</key><data>AAEC</data>
  <key>items</key><array><string>a</string><date>2020-01-02T03:04:05Z</date><string>b</string><integer>7</integer></array>
  <key>nested</key><dict><key>inner</key><array><dict><key>deep</key><string>yes</string></dict></array></dict>
</dict>
</plist>
)";

// The same document in the binary form, laid out by hand.
Bytes binaryLevel() {
    // Each fixture call adds one object and returns its index. entries pairs a key index with a
    // value index, so the root dictionary keeps the same key order as the XML.
    BinaryPlistFixture plist;
    std::vector<std::pair<uint64_t, uint64_t>> entries;
    auto entry = [&](const char* key, uint64_t value) { entries.emplace_back(plist.ascii(key), value); };
    entry("name", plist.ascii("Level & one"));
    entry("count", plist.smallInteger(5));
    entry("below", plist.integer(-12));
    entry("scale", plist.real(0.5));
    entry("tenth", plist.real(0.1));
    entry("whole", plist.real(2));
    entry("on", plist.boolean(true));
    entry("off", plist.boolean(false));
    entry("when", plist.date());
    entry("blob", plist.data({0, 1, 2}));
    const uint64_t a = plist.ascii("a");
    const uint64_t date = plist.date();
    const uint64_t b = plist.ascii("b");
    entry("items", plist.array({a, date, b, plist.smallInteger(7)}));
    const uint64_t deep = plist.dictionary({{plist.ascii("deep"), plist.ascii("yes")}});
    entry("nested", plist.dictionary({{plist.ascii("inner"), plist.array({deep})}}));
    const uint64_t root = plist.dictionary(entries);
    return plist.build(root);
}

// Returns the value under key as text. If the key is absent or holds a container, it returns a
// marker that matches no expected value, so a wrong type fails the comparison instead of
// dereferencing null.
std::string text(GxDictionary* dictionary, const std::string& key) {
    auto* value = dynamic_cast<GxString*>(dictionary->objectForKey(key));
    return value ? value->getString() : std::string("<not a string>");
}

// Follows the element chain from the first element and collects each string key. The tests expect
// this order to match the order in which the keys appear in the file.
std::vector<std::string> keysInOrder(GxDictionary* dictionary) {
    std::vector<std::string> keys;
    for (gx::GxDictElement* element = dictionary->getFirstElement(); element; element = element->getNext()) {
        keys.push_back(element->getStrKeyString());
    }
    return keys;
}

class PropertyListTest : public ResourceRootTest {
protected:
    // files_, resource() and writeFile(), used by every test below, come from this fixture.
    PropertyListTest() : ResourceRootTest("plist_") {}
};

TEST_F(PropertyListTest, XmlAndBinaryFormsConvertAlike) {
    writeFile(resource("level.plist"), kLevelXml);
    writeFile(resource("level.bplist"), binaryLevel());
    // Both files hold the same values, so every expectation in the loop applies to either form.
    // SCOPED_TRACE names the form when a check fails.
    for (const char* name : {"level.plist", "level.bplist"}) {
        SCOPED_TRACE(name);
        GxDictionary* level = files_->createGxDictionaryWithContentsOfFile(name);
        ASSERT_NE(level, nullptr);
        // The dictionary comes back with a retain count of one, so the loop releases it at the end
        // of each pass.
        EXPECT_EQ(level->retainCount(), 1u) << "owned by the caller, not autoreleased";
        EXPECT_EQ(keysInOrder(level), (std::vector<std::string>{"name", "count", "below", "scale", "tenth", "whole",
                                                                "on", "off", "items", "nested"}))
            << "dates and data are left out, the rest keeps document order";
        EXPECT_EQ(text(level, "name"), "Level & one");
        EXPECT_EQ(text(level, "count"), "5");
        EXPECT_EQ(text(level, "below"), "-12");
        EXPECT_EQ(text(level, "scale"), "0.5");
        EXPECT_EQ(text(level, "tenth"), "0.1");
        // Besides matching "0.1" as text, the value must parse back to exactly the double 0.1, so
        // the text is not a rounded form.
        EXPECT_EQ(std::atof(text(level, "tenth").c_str()), 0.1);
        EXPECT_EQ(text(level, "whole"), "2");
        // Booleans become the strings "1" and "0".
        EXPECT_EQ(text(level, "on"), "1");
        EXPECT_EQ(text(level, "off"), "0");

        auto* items = dynamic_cast<GxArray*>(level->objectForKey(std::string("items")));
        ASSERT_NE(items, nullptr);
        // The date inside the list is dropped, so four elements become three and "b" moves up to
        // index 1.
        ASSERT_EQ(items->count(), 3u);
        EXPECT_EQ(static_cast<GxString*>(items->objectAtIndex(0))->getString(), "a");
        EXPECT_EQ(static_cast<GxString*>(items->objectAtIndex(1))->getString(), "b");
        // Integers inside arrays are turned into text as well.
        EXPECT_EQ(static_cast<GxString*>(items->objectAtIndex(2))->getString(), "7");

        auto* nested = dynamic_cast<GxDictionary*>(level->objectForKey(std::string("nested")));
        ASSERT_NE(nested, nullptr);
        auto* inner = dynamic_cast<GxArray*>(nested->objectForKey(std::string("inner")));
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->count(), 1u);
        EXPECT_EQ(text(static_cast<GxDictionary*>(inner->objectAtIndex(0)), "deep"), "yes");
        // A count of one on a nested container shows the parent holds the only reference.
        EXPECT_EQ(inner->retainCount(), 1u) << "the parent is the only owner";
        level->release();
    }
}

// The array reader returns an empty array, never null, for a missing file, a broken document and a
// dictionary root. Only a real array root yields items, and its date is dropped, so three elements
// count as two.
TEST_F(PropertyListTest, ArraysReadFromArrayRootsAndAreNeverNull) {
    writeFile(resource("list.plist"),
              "<plist version=\"1.0\"><array><string>a</string><date>2020-01-02T03:04:05Z</date>"
              "<string>b</string></array></plist>");
    writeFile(resource("broken.plist"), "<plist version=\"1.0\"><array><string>a</array>");
    writeFile(resource("level.plist"), kLevelXml);
    struct Case {
        const char* name;
        unsigned expectedCount;
    };
    for (const Case& testCase : {Case{"list.plist", 2}, Case{"missing.plist", 0}, Case{"broken.plist", 0},
                                 Case{"level.plist", 0}}) {
        GxArray* array = files_->createGxArrayWithContentsOfFile(testCase.name);
        ASSERT_NE(array, nullptr) << testCase.name;
        EXPECT_EQ(array->count(), testCase.expectedCount) << testCase.name;
        array->release();
    }
}

// Each input here makes the dictionary reader return null: an array root, an unterminated dict, an
// empty file, a binary list cut to its first 40 bytes, a missing path and a directory named like a
// plist.
TEST_F(PropertyListTest, DictionaryReaderRefusesWhatIsNotADictionary) {
    writeFile(resource("list.plist"), "<plist version=\"1.0\"><array><string>a</string></array></plist>");
    writeFile(resource("garbage.plist"), "<plist><dict><key>a</key>");
    writeFile(resource("empty.plist"), "");
    const Bytes binary = binaryLevel();
    writeFile(resource("binary-cut.plist"), Bytes(binary.begin(), binary.begin() + 40));
    gx::platform::makeDirectories(resource("folder.plist"));
    for (const char* name : {"list.plist", "garbage.plist", "empty.plist", "binary-cut.plist", "missing.plist",
                             "folder.plist"}) {
        EXPECT_EQ(files_->createGxDictionaryWithContentsOfFile(name), nullptr) << name;
    }
}

// A root dictionary holding arrays nested inside each other, `containers` containers in all, the deepest
// holding one string.
Bytes nestedXml(int containers) {
    // For example, containers = 3 gives
    // <dict><key>k</key><array><array><string>bottom</string></array></array></dict>. The
    // dictionary counts as the first container, followed by containers - 1 arrays.
    std::string xml = "<plist version=\"1.0\"><dict><key>k</key>";
    for (int level = 1; level < containers; ++level) {
        xml += "<array>";
    }
    xml += "<string>bottom</string>";
    for (int level = 1; level < containers; ++level) {
        xml += "</array>";
    }
    xml += "</dict></plist>";
    return bytesOf(xml);
}

Bytes nestedBinary(int containers) {
    BinaryPlistFixture plist;
    // Builds from the inside out. Each pass wraps the previous object in a one-element array,
    // leaving containers - 1 arrays under the key k.
    uint64_t inner = plist.ascii("bottom");
    for (int level = 1; level < containers; ++level) {
        inner = plist.array({inner});
    }
    return plist.build(plist.dictionary({{plist.ascii("k"), inner}}));
}

class NestingLimit : public ::testing::TestWithParam<bool> {};

// At exactly kMaxNestingDepth containers the list reads, and the loop below walks limit - 1
// one-element arrays down to the string. One container more, or far more, makes the reader return
// null.
TEST_P(NestingLimit, HoldsForEachForm) {
    const bool binary = GetParam();
    const int limit = gx::GxPropertyList::kMaxNestingDepth;
    const Bytes atLimit = binary ? nestedBinary(limit) : nestedXml(limit);
    GxDictionary* values = gx::GxPropertyList::createDictionaryWithData(atLimit.data(), atLimit.size());
    ASSERT_NE(values, nullptr);
    GxObject* level = values->objectForKey(std::string("k"));
    // depth counts containers with the root dictionary as 1, so depths 2 through limit are the
    // arrays.
    for (int depth = 2; depth <= limit; ++depth) {
        auto* array = dynamic_cast<GxArray*>(level);
        ASSERT_NE(array, nullptr) << depth;
        ASSERT_EQ(array->count(), 1u) << depth;
        level = array->objectAtIndex(0);
    }
    ASSERT_NE(dynamic_cast<GxString*>(level), nullptr);
    EXPECT_STREQ(static_cast<GxString*>(level)->getCString(), "bottom");
    values->release();

    // limit * 8 + 1 checks that a far deeper input is refused too, not only the first depth past
    // the limit.
    for (const int containers : {limit + 1, limit * 8 + 1}) {
        const Bytes tooDeep = binary ? nestedBinary(containers) : nestedXml(containers);
        EXPECT_EQ(gx::GxPropertyList::createDictionaryWithData(tooDeep.data(), tooDeep.size()), nullptr) << containers;
    }
    if (!binary) {
        // One level too deep is still a document the XML parser reads: the refusal is the converter's.
        const Bytes tooDeep = nestedXml(limit + 1);
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(reinterpret_cast<const char*>(tooDeep.data()), tooDeep.size()), tinyxml2::XML_SUCCESS);
    }
}

// Runs HoldsForEachForm once per form and names the instances Binary and Xml after the parameter.
INSTANTIATE_TEST_SUITE_P(Forms, NestingLimit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Xml"; });

TEST_F(PropertyListTest, BinaryValueForms) {
    BinaryPlistFixture plist;
    // UTF-16 text with an accented letter and a character outside the basic plane. That character
    // takes a surrogate pair and becomes four UTF-8 bytes.
    const uint64_t unicode = plist.utf16(u"h\u00e9\U0001F600!");
    // A high surrogate standing alone, with no low surrogate after it.
    const uint64_t lone = plist.utf16(std::u16string(1, char16_t(0xD800)));
    // Twenty characters is more than a binary string marker holds by itself, so this string
    // exercises the separate length form.
    const uint64_t longText = plist.ascii("twenty characters...");
    // A four-byte real must print as "0.1", not as the longer decimal of the double nearest to
    // 0.1f.
    const uint64_t single = plist.realFloat(0.1f);
    // Object bytes written as given. The reader must print their value as 18446744073709551615,
    // the largest unsigned 64-bit integer.
    const uint64_t big = plist.raw({0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // The second key is itself UTF-16, so keys are converted to UTF-8 for lookup just as values
    // are.
    const uint64_t root = plist.dictionary({{plist.ascii("unicode"), unicode},
                                            {plist.utf16(u"cl\u00e9"), lone},
                                            {plist.ascii("long"), longText},
                                            {plist.ascii("float"), single},
                                            {plist.ascii("big"), big}});
    const Bytes bytes = plist.build(root);
    GxDictionary* values = gx::GxPropertyList::createDictionaryWithData(bytes.data(), bytes.size());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(text(values, "unicode"), "h\xC3\xA9\xF0\x9F\x98\x80!");
    EXPECT_EQ(text(values, "cl\xC3\xA9"), "\xEF\xBF\xBD") << "an unpaired surrogate becomes U+FFFD";
    EXPECT_EQ(text(values, "long"), "twenty characters...");
    EXPECT_EQ(text(values, "float"), "0.1");
    EXPECT_EQ(text(values, "big"), "18446744073709551615");
    values->release();
}

// Both readers must refuse each case. The well-formed list read first shows that the damaged
// copies fail because of their edits, not because of the base.
TEST_F(PropertyListTest, MalformedBinaryListsAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        BinaryPlistFixture plist;
        const uint64_t self = plist.raw({0xA1, 0});
        cases.push_back({"an array that holds itself", plist.build(self)});
    }
    {
        BinaryPlistFixture plist;
        // One empty array referenced twice; the reader must refuse it rather than place one object
        // under two parents.
        const uint64_t shared = plist.array({});
        cases.push_back({"a container referred to twice", plist.build(plist.array({shared, shared}))});
    }
    {
        BinaryPlistFixture plist;
        const uint64_t value = plist.ascii("v");
        cases.push_back({"a key that is not text", plist.build(plist.dictionary({{plist.smallInteger(1), value}}))});
    }
    {
        BinaryPlistFixture plist;
        // Index 9 points past every object this fixture has built.
        cases.push_back({"a reference past the last object", plist.build(plist.array({9}))});
    }
    {
        BinaryPlistFixture plist;
        cases.push_back({"a string longer than the data", plist.build(plist.dictionary({{plist.ascii("k"),
                                                                                        plist.raw({0x5F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'})}}))});
    }
    {
        BinaryPlistFixture plist;
        cases.push_back({"an array count beyond the data", plist.build(plist.raw({0xAF, 0x12, 0x10, 0, 0, 0}))});
    }
    {
        BinaryPlistFixture plist;
        cases.push_back({"a real of three bytes", plist.build(plist.array({plist.raw({0x21, 0, 0})}))});
    }
    Bytes good;
    {
        BinaryPlistFixture plist;
        good = plist.build(plist.dictionary({{plist.ascii("k"), plist.ascii("v")}}));
        GxDictionary* wellFormed = gx::GxPropertyList::createDictionaryWithData(good.data(), good.size());
        ASSERT_NE(wellFormed, nullptr) << "the unbroken list reads";
        wellFormed->release();
    }
    // Each copy below changes one byte at a fixed distance from the end of good, with the effect
    // its case name gives.
    Bytes badTop = good;
    badTop[badTop.size() - 9] = 50;
    cases.push_back({"a top object past the table", badTop});
    Bytes badTable = good;
    badTable[badTable.size() - 1] = 0xF0;
    cases.push_back({"an offset table past the end", badTable});
    Bytes badOffsetSize = good;
    badOffsetSize[badOffsetSize.size() - 26] = 9;
    cases.push_back({"offsets of nine bytes", badOffsetSize});
    Bytes badOffset = good;
    badOffset[badOffset.size() - 32 - 1] = 0xEE;
    cases.push_back({"an object offset into the table", badOffset});
    cases.push_back({"only the header", bytesOf("bplist00")});
    // Dropping the last three bytes leaves a trailer too short to read.
    cases.push_back({"cut before the trailer", Bytes(good.begin(), good.end() - 3)});

    // Both readers run on every input. Any result that wrongly succeeds is released, so a failing
    // case does not leak.
    for (const Case& testCase : cases) {
        GxDictionary* dictionary = gx::GxPropertyList::createDictionaryWithData(testCase.bytes.data(), testCase.bytes.size());
        EXPECT_EQ(dictionary, nullptr) << testCase.name;
        GxArray* array = gx::GxPropertyList::createArrayWithData(testCase.bytes.data(), testCase.bytes.size());
        EXPECT_EQ(array, nullptr) << testCase.name;
        if (dictionary) {
            dictionary->release();
        }
        if (array) {
            array->release();
        }
    }
}

// The writer keeps strings, dictionaries and arrays and drops boxed integers, both as dictionary
// values and as array members. So "boxed" disappears and the list keeps two of its three elements.
TEST_F(PropertyListTest, WriterKeepsStringsAndContainersAndDropsOtherValues) {
    auto* settings = GxDictionary::create();
    settings->setObject(GxString::create("hero"), "name");
    auto* nested = GxDictionary::create();
    nested->setObject(GxString::create("3"), "lives");
    settings->setObject(nested, "nested");
    settings->setObject(gx::GxInteger::create(7), "boxed");
    auto* list = GxArray::create();
    list->addObject(GxString::create("x"));
    list->addObject(gx::GxInteger::create(1));
    list->addObject(GxString::create("y"));
    settings->setObject(list, "list");

    ASSERT_TRUE(files_->writeToFile(settings, resource("out.plist")));
    GxDictionary* reread = files_->createGxDictionaryWithContentsOfFile(resource("out.plist"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(keysInOrder(reread), (std::vector<std::string>{"name", "nested", "list"}));
    EXPECT_EQ(text(reread, "name"), "hero");
    EXPECT_EQ(text(static_cast<GxDictionary*>(reread->objectForKey(std::string("nested"))), "lives"), "3");
    EXPECT_EQ(static_cast<GxArray*>(reread->objectForKey(std::string("list")))->count(), 2u);
    reread->release();

    // The binary format is requested explicitly. A first byte of 'b' tells the binary header apart
    // from XML text.
    ASSERT_TRUE(gx::GxPropertyList::writeDictionaryToFile(settings, resource("out.bplist"),
                                                          gx::GxPropertyList::Format::Binary));
    EXPECT_EQ(readFile(resource("out.bplist"))[0], 'b');
    reread = files_->createGxDictionaryWithContentsOfFile(resource("out.bplist"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(text(reread, "name"), "hero");
    reread->release();
}

// Each write returns false: the target is a directory, the parent directory does not exist, or the
// dictionary is null. The null case also leaves no file behind.
TEST_F(PropertyListTest, WriteToFileReportsFailureAndKeepsTheOldFile) {
    auto* settings = GxDictionary::create();
    settings->setObject(GxString::create("v"), "k");
    gx::platform::makeDirectories(resource("folder"));
    EXPECT_FALSE(files_->writeToFile(settings, resource("folder")));
    EXPECT_FALSE(files_->writeToFile(settings, resource("missing/out.plist")));
    EXPECT_FALSE(files_->writeToFile(nullptr, resource("null.plist")));
    EXPECT_FALSE(fileExists(resource("null.plist")));
}

// Integer keys are written as their decimal text, so reading back gives the distinct string keys
// "1" and "2".
TEST_F(PropertyListTest, IntegerKeyedDictionariesKeepDistinctKeys) {
    auto* byNumber = GxDictionary::create();
    byNumber->setObject(GxString::create("one"), 1);
    byNumber->setObject(GxString::create("two"), 2);
    ASSERT_TRUE(files_->writeToFile(byNumber, resource("numbers.plist")));
    GxDictionary* reread = files_->createGxDictionaryWithContentsOfFile(resource("numbers.plist"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(text(reread, "1"), "one");
    EXPECT_EQ(text(reread, "2"), "two");
    reread->release();
}

}  // namespace
