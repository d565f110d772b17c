/*
 * Checks the text GxPrettyPrinter builds as it visits scalars, plain objects, dictionaries, arrays
 * and sets, including indentation, two-digit indices, empty containers and reuse after clear. Each
 * test builds objects and passes them to the fixture's print helper, which runs one visit and
 * returns the result. TearDown purges the pool manager so objects made with create() do not
 * outlive the test.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxBool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxDouble.h"
#include "engine/core/GxFloat.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPrettyPrinter.h"
#include "engine/core/GxSet.h"
#include "engine/core/GxString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using gx::GxPrettyPrinter;

namespace {

class GxPrettyPrinterTest : public testing::Test {
protected:
    // Objects made with create() stay in the pool until purged, so purging after each test keeps
    // one test's objects out of the next.
    void TearDown() override { gx::GxPoolManager::purgePoolManager(); }

    // Makes a new printer at the given starting indent on every call, so a result never carries
    // text from an earlier visit.
    std::string print(gx::GxObject* object, int indentLevel = 0) {
        GxPrettyPrinter printer(indentLevel);
        object->acceptVisitor(printer);
        return printer.getResult();
    }
};

}  // namespace

TEST_F(GxPrettyPrinterTest, ScalarsPrintTheirValues) {
    gx::GxInteger seven(7);
    gx::GxBool no(false);
    gx::GxFloat half(0.5f);
    gx::GxDouble third(1.0 / 3.0);
    gx::GxString text("plain");
    EXPECT_EQ(print(&seven), "7");
    EXPECT_EQ(print(&no), "false");
    // Floats and doubles print with six decimals, so 1.0 / 3.0 shows as 0.333333 and not at full
    // precision.
    EXPECT_EQ(print(&half), "0.500000");
    EXPECT_EQ(print(&third), "0.333333");
    EXPECT_EQ(print(&text), "plain");
}

TEST_F(GxPrettyPrinterTest, PlainObjectsPrintTheirAddress) {
    gx::GxObject object;
    char expected[32];
    // The expected text is the object's address in %p form.
    std::snprintf(expected, sizeof(expected), "%p", static_cast<void*>(&object));
    EXPECT_EQ(print(&object), expected);
}

TEST_F(GxPrettyPrinterTest, DictionaryOfStringAndArrayPrintsNestedBlocks) {
    gx::GxDictionary* dictionary = gx::GxDictionary::create();
    dictionary->setObject(gx::GxString::create("x"), "a");
    dictionary->setObject(gx::GxArray::create(gx::GxInteger::create(1), gx::GxInteger::create(2), nullptr), "b");
    // Containers open on a new line. A container held as a value prints its key with empty value
    // text, then its own block one tab deeper.
    EXPECT_EQ(print(dictionary),
              "\n<dict>\n"
              "\ta: x\n"
              "\tb: \n"
              "\t<array>\n"
              "\t\t00: 1\n"
              "\t\t01: 2\n"
              "\t</array>\n"
              "</dict>");
}

TEST_F(GxPrettyPrinterTest, EmptyContainersAndClosingLines) {
    EXPECT_EQ(print(gx::GxArray::create()), "\n<array>\n\n</array>");
    // A starting indent of 2 puts two tabs before both tag lines. The blank line between the tags
    // is the empty body.
    EXPECT_EQ(print(gx::GxArray::create(), 2), "\n\t\t<array>\n\n\t\t</array>");
    gx::GxSet set;
    EXPECT_EQ(print(&set), "\n<set>\n\n</set>\n") << "only a set ends with a newline";
}

// Indices print as two digits, so eleven entries run from 00 to 10, and the last entry sits
// directly before the closing tag.
TEST_F(GxPrettyPrinterTest, ArrayOfElevenNumbersItsLinesFromZeroToTen) {
    gx::GxArray* array = gx::GxArray::create();
    for (int index = 0; index < 11; ++index) {
        array->addObject(gx::GxString::create("s"));
    }
    const std::string result = print(array);
    EXPECT_NE(result.find("\t00: s\n"), std::string::npos);
    EXPECT_NE(result.find("\t09: s\n"), std::string::npos);
    EXPECT_NE(result.find("\t10: s\n</array>"), std::string::npos);
}

TEST_F(GxPrettyPrinterTest, IntegerKeyedDictionaryPrintsAnEmptyKeyPrefix) {
    gx::GxDictionary* dictionary = gx::GxDictionary::create();
    // The intptr_t key makes an integer-keyed entry. Its key text prints empty, so the line is
    // only the indent followed by ": v".
    dictionary->setObject(gx::GxString::create("v"), intptr_t{4});
    EXPECT_EQ(print(dictionary), "\n<dict>\n\t: v\n</dict>");
}

TEST_F(GxPrettyPrinterTest, SetMembersArePrefixedByTheIndentOnly) {
    gx::GxSet set;
    set.addObject(gx::GxInteger::create(5));
    EXPECT_EQ(print(&set), "\n<set>\n\t5\n</set>\n");
}

// A 5000-character key and a starting indent of 300 show the text is not cut short. The entry line
// has 301 tabs, one more than the dictionary's own level.
TEST_F(GxPrettyPrinterTest, LongKeysAndDeepIndentsArePrintedWhole) {
    const std::string key(5000, 'k');
    gx::GxDictionary* dictionary = gx::GxDictionary::create();
    dictionary->setObject(gx::GxString::create("v"), key);
    const std::string result = print(dictionary, 300);
    EXPECT_NE(result.find(std::string(301, '\t') + key + ": v"), std::string::npos);
}

// One printer is reused for two visits. clear() has to drop the first result; otherwise the second
// visit would add "2" after "1".
TEST_F(GxPrettyPrinterTest, ClearEmptiesTheResultForTheNextVisit) {
    GxPrettyPrinter printer;
    gx::GxInteger one(1), two(2);
    one.acceptVisitor(printer);
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
    two.acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), "2");
}
