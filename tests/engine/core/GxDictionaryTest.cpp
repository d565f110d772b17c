/*
 * Exercises the insertion-ordered dictionary: lookup, replacement, removal, iteration through the
 * element chain, string versus integer keys, deep copy, loading from a property list file, and
 * reuse after being emptied. Values are reference-counted objects, so the tests check retain
 * counts and, through LifeProbe, the moment a value dies. keysInOrder walks getFirstElement and
 * getNext, and that is how every order assertion sees the dictionary. The fixtures purge the pool
 * manager after each test so autoreleased objects are let go, and GxDictionaryTest also resets the
 * file utilities singleton used by the plist loader.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"
#include "tests/engine/core/LifeProbe.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using gx::GxDictionary;
using gx::GxObject;
using gx::GxString;

namespace {

class GxDictionaryTest : public testing::Test {
protected:
    void TearDown() override {
        gx::GxFileUtils::purgeFileUtils();
        gx::GxPoolManager::purgePoolManager();
    }
};

std::vector<std::string> keysInOrder(const GxDictionary& dictionary) {
    std::vector<std::string> keys;
    for (gx::GxDictElement* element = dictionary.getFirstElement(); element != nullptr;
         element = element->getNext()) {
        keys.push_back(element->getStrKey());
    }
    return keys;
}

}  // namespace

// A fresh dictionary has not yet chosen a key kind. Lookups and removals of either kind, and
// removing a null element, do nothing and leave it unset.
TEST_F(GxDictionaryTest, NewDictionaryIsEmptyWithUnsetKeyType) {
    GxDictionary dictionary;
    EXPECT_EQ(dictionary.count(), 0u);
    EXPECT_EQ(dictionary.allKeys(), nullptr);
    EXPECT_EQ(dictionary.getKeyType(), gx::kGxDictionaryKeyTypeUnset);
    EXPECT_EQ(dictionary.objectForKey("a"), nullptr);
    EXPECT_EQ(dictionary.objectForKey(intptr_t{1}), nullptr);
    dictionary.removeObjectForKey("a");
    dictionary.removeObjectForElement(nullptr);
    EXPECT_EQ(dictionary.getKeyType(), gx::kGxDictionaryKeyTypeUnset);
}

TEST_F(GxDictionaryTest, WalksInInsertionOrderAndAReplacedKeyMovesToTheEnd) {
    GxDictionary dictionary;
    std::vector<int> deaths;
    // LifeProbe appends its id to deaths when destroyed. After the release below, the dictionary
    // holds the only reference, so a death proves the dictionary let go of it.
    auto* oldA = new gx_test::LifeProbe(1, &deaths);
    dictionary.setObject(oldA, "a");
    oldA->release();
    dictionary.setObject(GxString::create("b"), "b");
    dictionary.setObject(GxString::create("c"), "c");
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"a", "b", "c"}));

    // A stack object starts with a retain count of one that the dictionary never releases.
    // removeAllObjects at the end drops the dictionary's own reference before the object goes out
    // of scope.
    GxString newA("new");
    dictionary.setObject(&newA, "a");
    // Replacing a key unlinks its element and appends a new one, so a moves from first to last.
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(deaths, std::vector<int>{1}) << "the old object of a is released once";
    EXPECT_EQ(dictionary.objectForKey("a"), &newA);
    EXPECT_EQ(dictionary.count(), 3u);
    dictionary.removeAllObjects();
}

TEST_F(GxDictionaryTest, SettingTheSameObjectAgainChangesNeitherOrderNorCount) {
    GxDictionary dictionary;
    GxString first("1"), second("2");
    dictionary.setObject(&first, "first");
    dictionary.setObject(&second, "second");
    dictionary.setObject(&first, "first");
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"first", "second"}));
    // One reference comes from the stack object and one from the dictionary. Setting the same
    // object under the same key does not retain it again, and the key keeps its place.
    EXPECT_EQ(first.retainCount(), 2u);
    dictionary.removeAllObjects();
    EXPECT_EQ(first.retainCount(), 1u);
}

TEST_F(GxDictionaryTest, AfterRemovingEverythingItBehavesAsEmptyButKeepsItsKeyType) {
    GxDictionary dictionary;
    dictionary.setObject(GxString::create("x"), "x");
    dictionary.setObject(GxString::create("y"), "y");
    dictionary.removeObjectForKey("x");
    dictionary.removeObjectForElement(dictionary.getFirstElement());
    EXPECT_EQ(dictionary.count(), 0u);
    EXPECT_EQ(dictionary.allKeys(), nullptr);
    EXPECT_EQ(dictionary.getFirstElement(), nullptr);
    // The key kind stays string once chosen, so integer keys would still be refused after
    // emptying.
    EXPECT_EQ(dictionary.getKeyType(), gx::kGxDictionaryKeyTypeString);
}

TEST_F(GxDictionaryTest, ValueForKeyGivesTheStringOrANewEmptyOne) {
    GxDictionary dictionary;
    dictionary.setObject(GxString::create("text"), "string");
    dictionary.setObject(GxDictionary::create(), "nested");
    // valueForKey returns the stored string. For a value of another type, or for an absent key, it
    // returns a new empty string rather than null.
    EXPECT_STREQ(dictionary.valueForKey("string")->getCString(), "text");
    for (const char* key : {"nested", "absent"}) {
        GxString* value = dictionary.valueForKey(key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(value->length(), 0u) << key;
    }
}

TEST_F(GxDictionaryTest, IntegerKeysGiveBoxedIntegerKeysInInsertionOrder) {
    GxDictionary dictionary;
    // 0x100000007 needs more than 32 bits, so this test depends on a 64-bit intptr_t.
    for (intptr_t key : {intptr_t{30}, intptr_t{-4}, intptr_t{0x100000007}}) {
        dictionary.setObject(GxString::create("v"), key);
    }
    EXPECT_EQ(dictionary.getKeyType(), gx::kGxDictionaryKeyTypeInteger);
    gx::GxArray* keys = dictionary.allKeys();
    ASSERT_NE(keys, nullptr);
    std::vector<int32_t> values;
    for (GxObject* key : *keys) {
        auto* boxed = dynamic_cast<gx::GxInteger*>(key);
        ASSERT_NE(boxed, nullptr);
        // Each boxed key is owned only by the returned array.
        EXPECT_EQ(boxed->retainCount(), 1u);
        values.push_back(boxed->getValue());
    }
    // 0x100000007 boxes as 7 because only the low 32 bits fit the boxed integer. Looking up 7
    // still fails, since the dictionary compares the whole intptr_t.
    EXPECT_EQ(values, (std::vector<int32_t>{30, -4, 7})) << "the low 32 bits of each key";
    EXPECT_NE(dictionary.objectForKey(intptr_t{0x100000007}), nullptr);
    EXPECT_EQ(dictionary.objectForKey(intptr_t{7}), nullptr);
}

TEST_F(GxDictionaryTest, LongKeysAreStoredWholeAndDoNotCollide) {
    // Both keys are 300 characters long and differ only in their first 44, so they stay apart only
    // if the whole key is stored and compared.
    const std::string prefixA(44, 'a');
    const std::string prefixB(44, 'b');
    const std::string tail(256, 't');
    GxDictionary dictionary;
    GxString first("first"), second("second");
    dictionary.setObject(&first, prefixA + tail);
    dictionary.setObject(&second, prefixB + tail);
    EXPECT_EQ(dictionary.count(), 2u);
    EXPECT_EQ(dictionary.objectForKey(prefixA + tail), &first);
    EXPECT_EQ(dictionary.objectForKey(prefixB + tail), &second);
    EXPECT_EQ(dictionary.objectForKey(tail), nullptr);
    EXPECT_EQ(keysInOrder(dictionary).front(), prefixA + tail);
    dictionary.removeAllObjects();
}

TEST_F(GxDictionaryTest, KeysOfTheOtherKindAreRefused) {
    GxDictionary dictionary;
    GxString value("v");
    dictionary.setObject(&value, "key");
    // The refusal is logged on stdout with the exact message below, and the existing entry is left
    // untouched.
    testing::internal::CaptureStdout();
    dictionary.setObject(&value, intptr_t{5});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Gx: GxDictionary: refused a key of the other kind\n");
    EXPECT_EQ(dictionary.count(), 1u);
    EXPECT_EQ(dictionary.objectForKey(intptr_t{5}), nullptr);
    dictionary.removeAllObjects();
}

TEST_F(GxDictionaryTest, DeepCopyHoldsEqualButDistinctValuesInTheSameOrder) {
    GxDictionary* source = GxDictionary::create();
    for (const char* key : {"z", "a", "m"}) {
        source->setObject(GxString::create(std::string("value of ") + key), key);
    }
    GxDictionary* copied = GxDictionary::createWithDictionary(source);
    EXPECT_EQ(keysInOrder(*copied), (std::vector<std::string>{"z", "a", "m"}));
    for (const char* key : {"z", "a", "m"}) {
        GxObject* original = source->objectForKey(key);
        GxObject* duplicate = copied->objectForKey(key);
        // The copy holds distinct objects equal to the originals, each owned only by the copy, in
        // the source's key order.
        EXPECT_NE(original, duplicate);
        EXPECT_TRUE(duplicate->isEqual(original));
        EXPECT_EQ(duplicate->retainCount(), 1u);
    }
}

TEST_F(GxDictionaryTest, ManyKeysStayReachableAcrossTableGrowth) {
    GxDictionary dictionary;
    constexpr int kKeys = 5000;
    // 5000 keys force the table to grow many times. Every seventh key is checked afterwards, and
    // intValue parses the stored decimal text back to its index.
    for (int index = 0; index < kKeys; ++index) {
        dictionary.setObject(GxString::create(std::to_string(index)), "key" + std::to_string(index));
    }
    ASSERT_EQ(dictionary.count(), static_cast<uint32_t>(kKeys));
    for (int index = 0; index < kKeys; index += 7) {
        auto* value = static_cast<GxString*>(dictionary.objectForKey("key" + std::to_string(index)));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->intValue(), index);
    }
    dictionary.removeAllObjects();
}

TEST_F(GxDictionaryTest, ContentsOfAPropertyListFileOrNull) {
    const std::string path = test_support::scratchFolder() + "GxDictionaryTest_contents.plist";
    {
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<plist version=\"1.0\"><dict><key>name</key><string>hero</string>"
                "<key>speed</key><string>3</string></dict></plist>\n";
    }
    // The thread-safe variant returns an object the caller owns and must release, with nothing
    // queued for autorelease. The plain variant below queues it once.
    GxDictionary* owned = GxDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->getAutoreleaseCount(), 0u);
    // Keys come back in the order they appear in the file.
    EXPECT_EQ(keysInOrder(*owned), (std::vector<std::string>{"name", "speed"}));
    EXPECT_STREQ(owned->valueForKey("name")->getCString(), "hero");
    owned->release();

    GxDictionary* autoreleased = GxDictionary::createWithContentsOfFile(path.c_str());
    ASSERT_NE(autoreleased, nullptr);
    EXPECT_EQ(autoreleased->getAutoreleaseCount(), 1u);
    EXPECT_EQ(GxDictionary::createWithContentsOfFile((path + ".missing").c_str()), nullptr);
    // A missing file and a null path both give null rather than an empty dictionary.
    EXPECT_EQ(GxDictionary::createWithContentsOfFile(nullptr), nullptr);
    std::remove(path.c_str());
}

TEST_F(GxDictionaryTest, RemovingElementsWhileWalkingWithASavedNextElement) {
    GxDictionary dictionary;
    for (const char* key : {"keep1", "drop1", "keep2", "drop2"}) {
        dictionary.setObject(GxString::create(key), key);
    }
    gx::GxDictElement* element = dictionary.getFirstElement();
    while (element != nullptr) {
        // The next element is read before removal, so the walk never follows a link out of an
        // element the dictionary has already removed.
        gx::GxDictElement* next = element->getNext();
        if (std::string(element->getStrKey()).rfind("drop", 0) == 0) {
            dictionary.removeObjectForElement(element);
        }
        element = next;
    }
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"keep1", "keep2"}));
    EXPECT_EQ(dictionary.objectForKey("drop2"), nullptr);
}

namespace {

// Describes one way of emptying the dictionary: how many keys to add, and whether to remove them
// one key at a time or with removeAllObjects.
struct EmptyingCase {
    const char* name;
    int keys;
    bool oneByOne;
};

class GxDictionaryRefillTest : public testing::TestWithParam<EmptyingCase> {
protected:
    void TearDown() override { gx::GxPoolManager::purgePoolManager(); }
};

// Keys and values share the prefix, so the key prefix + "key" + i maps to the string prefix + i,
// which is what the checks below expect.
void fill(GxDictionary& dictionary, int keys, const std::string& prefix) {
    for (int index = 0; index < keys; ++index) {
        dictionary.setObject(GxString::create(prefix + std::to_string(index)), prefix + "key" + std::to_string(index));
    }
}

}  // namespace

// The table's first blocks sit inside the dictionary: emptying it, in one go or key by key, with or without
// grown buckets, leaves it whole for the next keys while other values are made and let go around it.
TEST_P(GxDictionaryRefillTest, EmptiedDictionaryTakesNewKeysAndFindsThemAll) {
    const EmptyingCase& emptying = GetParam();
    // The dictionary is allocated on the heap and released at the end, so the same object survives
    // all three rounds.
    auto* dictionary = new GxDictionary();
    for (int round = 0; round < 3; ++round) {
        const std::string prefix = "r" + std::to_string(round);
        fill(*dictionary, emptying.keys, prefix);
        if (emptying.oneByOne) {
            for (int index = 0; index < emptying.keys; ++index) {
                dictionary->removeObjectForKey(prefix + "key" + std::to_string(index));
            }
        } else {
            dictionary->removeAllObjects();
        }
        ASSERT_EQ(dictionary->count(), 0u);
        // 400 other objects are allocated after the emptying and released only after the refill.
        // The refill therefore runs while memory the emptying freed is handed out to other values.
        std::vector<GxObject*> around;
        for (int index = 0; index < 200; ++index) {
            around.push_back(new GxString(std::string(40, static_cast<char>('a' + index % 26))));
            around.push_back(new GxDictionary());
        }
        fill(*dictionary, emptying.keys, prefix + "again");
        for (GxObject* object : around) {
            object->release();
        }
        for (int index = 0; index < emptying.keys; ++index) {
            auto* value = static_cast<GxString*>(dictionary->objectForKey(prefix + "againkey" + std::to_string(index)));
            ASSERT_NE(value, nullptr) << emptying.name << " round " << round << " key " << index;
            EXPECT_EQ(value->getString(), prefix + "again" + std::to_string(index));
        }
        // Emptied again so the next round starts from zero with a fresh prefix.
        dictionary->removeAllObjects();
    }
    dictionary->release();
}

// 3 keys stay within the initial table and 300 grow it, and each size is emptied both ways.
INSTANTIATE_TEST_SUITE_P(Emptying, GxDictionaryRefillTest,
                         testing::Values(EmptyingCase{"small, all at once", 3, false},
                                         EmptyingCase{"small, one by one", 3, true},
                                         EmptyingCase{"grown, all at once", 300, false},
                                         EmptyingCase{"grown, one by one", 300, true}),
                         [](const testing::TestParamInfo<EmptyingCase>& info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. For example, "small, all at once"
                             // becomes small__all_at_once.
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
