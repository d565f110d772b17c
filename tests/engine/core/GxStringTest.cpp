/*
 * Unit tests for the engine's value classes. They cover GxString's text conversions and factory
 * functions, equality and copying of strings and boxed numbers, GxData's copy of its bytes, and
 * GxSet's membership, order and reference counting. Each test runs in the fixture below, whose
 * TearDown purges the file-utils and pool-manager singletons so whatever one test leaves in them
 * does not reach the next. Reference counts are checked directly: an object built on the stack
 * starts at 1, and each retain by a container adds one.
 */
#include "engine/core/GxBool.h"
#include "engine/core/GxData.h"
#include "engine/core/GxDouble.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxSet.h"
#include "engine/core/GxString.h"
#include "tests/engine/core/LifeProbe.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

using gx::GxObject;
using gx::GxString;

namespace {

class GxValuesTest : public testing::Test {
protected:
    // Runs after every test, so anything one test leaves in the two shared managers is purged
    // before the next one starts.
    void TearDown() override {
        gx::GxFileUtils::purgeFileUtils();
        gx::GxPoolManager::purgePoolManager();
    }
};

}  // namespace

TEST_F(GxValuesTest, BoolValueIsFalseOnlyForEmptyZeroAndFalse) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", false}, {"0", false}, {"false", false}, {"False", true}, {"FALSE", true}, {"no", true},
        {"00", true}, {" 0", true},   {"1", true},      {"true", true},  {"yes", true},
    };
    // The match is exact and case-sensitive. Only "", "0" and "false" give false, so "False", "00"
    // and " 0" with a leading space are all true.
    for (const auto& testCase : cases) {
        // The text is printed in quotes so a failure on the empty or space-led case stays
        // readable.
        EXPECT_EQ(GxString(testCase.text).boolValue(), testCase.expected) << '"' << testCase.text << '"';
    }
}

TEST_F(GxValuesTest, NumberConversionsKeepTheStandardPartialResult) {
    const struct {
        const char* text;
        int intValue;
        double doubleValue;
    } cases[] = {
        {"", 0, 0.0}, {"42.9", 42, 42.9}, {"12abc", 12, 12.0}, {" -3", -3, -3.0}, {"1e3", 1, 1000.0}, {"abc", 0, 0.0},
        // Beyond an int: held to its range.
        {"99999999999", std::numeric_limits<int>::max(), 99999999999.0},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999.0},
    };
    // Conversion reads the longest leading number and ignores the rest. "12abc" gives 12, "1e3"
    // gives 1 as an int but 1000 as a double, and text with no number gives 0. An int result out
    // of range is clamped, so 99999999999 reads as INT_MAX while the double keeps the full value.
    for (const auto& testCase : cases) {
        GxString string(testCase.text);
        EXPECT_EQ(string.intValue(), testCase.intValue) << testCase.text;
        EXPECT_DOUBLE_EQ(string.doubleValue(), testCase.doubleValue) << testCase.text;
        // floatValue is compared with the double narrowed to float, within gtest's few-ulp
        // tolerance.
        EXPECT_FLOAT_EQ(string.floatValue(), static_cast<float>(testCase.doubleValue)) << testCase.text;
    }
}

TEST_F(GxValuesTest, CreateWithDataStopsAtTheFirstZeroByte) {
    const unsigned char bytes[] = {'a', 0, 'b'};
    // Copying stops at the first zero byte, so {'a', 0, 'b'} becomes "a" of length 1. A null
    // buffer gives null, and bytes with no zero still come back as a terminated string, "xy".
    GxString* string = GxString::createWithData(bytes, sizeof(bytes));
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->getCString(), "a");
    EXPECT_EQ(string->length(), 1u);
    EXPECT_EQ(GxString::createWithData(nullptr, 3), nullptr);
    const unsigned char unterminated[] = {'x', 'y'};
    EXPECT_STREQ(GxString::createWithData(unterminated, sizeof(unterminated))->getCString(), "xy");
}

TEST_F(GxValuesTest, CreateWithFormatFormatsAndCutsAt100KiB) {
    EXPECT_STREQ(GxString::createWithFormat("%d-%s", 7, "x")->getCString(), "7-x");
    const std::string huge(200 * 1024, 'h');
    // A 200 KiB argument is cut to 100 * 1024 - 1 = 102399 characters, that is a 100 KiB buffer
    // with room for the terminator.
    EXPECT_EQ(GxString::createWithFormat("%s", huge.c_str())->length(), 100u * 1024u - 1u);
}

TEST_F(GxValuesTest, CreateWithContentsOfFileReadsTheBytesOrGivesNull) {
    const std::string path = test_support::scratchFolder() + "GxValuesTest_contents.txt";
    {
        // Written in its own block so the stream is closed and flushed before GxString reads the
        // file.
        std::ofstream file(path, std::ios::binary);
        file << "file text";
    }
    GxString* string = GxString::createWithContentsOfFile(path.c_str());
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->getCString(), "file text");
    // A missing path and a null path both give null rather than an empty string.
    EXPECT_EQ(GxString::createWithContentsOfFile((path + ".missing").c_str()), nullptr);
    EXPECT_EQ(GxString::createWithContentsOfFile(nullptr), nullptr);
    std::remove(path.c_str());
}

TEST_F(GxValuesTest, EqualityComparesTextsOfStringsOnly) {
    GxString a("same"), b("same"), c("other");
    gx::GxBool flag(true);
    // isEqual compares text only between two strings, so a GxBool or null is never equal. compare
    // has strcmp's sign: "same" sorts before "t", so the result is negative.
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_FALSE(a.isEqual(&flag));
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_EQ(a.compare("same"), 0);
    EXPECT_LT(a.compare("t"), 0);
}

TEST_F(GxValuesTest, CopyOfAStringIsANewOwnedObjectWithTheSameText) {
    GxString original("text");
    GxObject* copied = original.copy();
    ASSERT_NE(copied, &original);
    // The copy is a separate object with a count of 1, owned by the caller, who must release it
    // once.
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_TRUE(copied->isEqual(&original));
    copied->release();
}

TEST_F(GxValuesTest, BoxedNumbersCopyTheirValue) {
    gx::GxInteger integer(-12);
    gx::GxBool flag(true);
    gx::GxDouble number(2.5);
    GxObject* integerCopy = integer.copy();
    GxObject* flagCopy = flag.copy();
    GxObject* numberCopy = number.copy();
    // dynamic_cast to a reference throws if copy returned a different class, so each line also
    // checks the copy's type.
    EXPECT_EQ(dynamic_cast<gx::GxInteger&>(*integerCopy).getValue(), -12);
    EXPECT_TRUE(dynamic_cast<gx::GxBool&>(*flagCopy).getValue());
    EXPECT_DOUBLE_EQ(dynamic_cast<gx::GxDouble&>(*numberCopy).getValue(), 2.5);
    for (GxObject* copied : {integerCopy, flagCopy, numberCopy}) {
        copied->release();
    }
}

TEST_F(GxValuesTest, DataKeepsItsOwnCopyOfTheBytes) {
    unsigned char source[] = {1, 2, 3};
    gx::extension::GxData data(source, sizeof(source));
    // Changing the source after construction must not show in the data, which proves GxData holds
    // its own bytes.
    source[0] = 9;
    EXPECT_EQ(data.getBytes()[0], 1);
    EXPECT_EQ(data.getSize(), 3u);
}

TEST_F(GxValuesTest, SetWalksInAddressOrderAndReleasesEachMemberOnce) {
    std::vector<int> deaths;
    auto* set = new gx::GxSet();
    std::vector<gx_test::LifeProbe*> probes;
    for (int label = 1; label <= 3; ++label) {
        probes.push_back(new gx_test::LifeProbe(label, &deaths));
    }
    // Probes are added in the reverse of their creation order, and each is released straight
    // after, leaving the set as the only owner.
    for (auto iterator = probes.rbegin(); iterator != probes.rend(); ++iterator) {
        set->addObject(*iterator);
        (*iterator)->release();
    }
    EXPECT_EQ(set->count(), 3);
    // The walk must match the members sorted by pointer value, whatever order they were added in.
    std::vector<GxObject*> walked(set->begin(), set->end());
    std::vector<GxObject*> sorted(walked);
    std::sort(sorted.begin(), sorted.end(), std::less<GxObject*>());
    EXPECT_EQ(walked, sorted);
    // Releasing the set drops the last reference to each probe, so each reports its death once:
    // three in all.
    set->release();
    EXPECT_EQ(deaths.size(), 3u);
}

TEST_F(GxValuesTest, SetIgnoresRepeatedAddsAndRemovalsOfNonMembers) {
    GxObject member, stranger;
    gx::GxSet set;
    // The stranger starts at a count of 1. The repeated add of the same member and the null add
    // change nothing, so member ends at 2 after the set retains it once.
    set.addObject(&member);
    set.addObject(&member);
    set.addObject(nullptr);
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(member.retainCount(), 2u);
    // Removing a non-member neither releases it nor fails.
    set.removeObject(&stranger);
    EXPECT_EQ(stranger.retainCount(), 1u);
    // The copy retains each member again, taking the count to 3. Releasing the copy brings it back
    // to 2, and removing the member from the set brings it to 1.
    gx::GxSet* copied = set.copy();
    EXPECT_EQ(member.retainCount(), 3u);
    EXPECT_TRUE(copied->containsObject(&member));
    copied->release();
    set.removeObject(&member);
    EXPECT_EQ(member.retainCount(), 1u);
    EXPECT_FALSE(set.containsObject(&member));
}
