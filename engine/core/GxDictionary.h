#pragma once

#include "engine/core/GxObject.h"
#include "engine/core/GxSmallObjectPool.h"

#include <uthash.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gx {

class GxArray;
class GxString;

// One entry of a dictionary; walks follow getNext() in insertion order. The key is stored right behind the
// element in the same block: a string key whole, with its terminating zero; an integer key behind an empty
// string, so that getStrKey() gives "" for it.
class GxDictElement {
public:
    const char* getStrKey() const { return reinterpret_cast<const char*>(this + 1); }
    std::string getStrKeyString() const { return std::string(getStrKey(), getStrKeyLength()); }
    size_t getStrKeyLength() const { return hasIntKey() ? 0 : hh.keylen; }
    intptr_t getIntKey() const;
    GxObject* getObject() const { return object_; }
    GxDictElement* getNext() const { return static_cast<GxDictElement*>(hh.next); }

    UT_hash_handle hh;  // bucket chain and insertion-order links; its key points into the element's block

private:
    friend class GxDictionary;
    explicit GxDictElement(GxObject* object) : object_(object) {}
    static GxDictElement* makeWithStrKey(std::string_view key, GxObject* object);
    static GxDictElement* makeWithIntKey(intptr_t key, GxObject* object);
    static void destroy(GxDictElement* element);
    bool hasIntKey() const { return hh.key != getStrKey(); }
    size_t blockSize() const;
    char* keyStorage() { return reinterpret_cast<char*>(this + 1); }
    const void* intKeyBytes() const { return getStrKey() + 1; }

    GxObject* object_;
};

enum GxDictionaryKeyType : int32_t {
    kGxDictionaryKeyTypeUnset = 0,
    kGxDictionaryKeyTypeString = 1,
    kGxDictionaryKeyTypeInteger = 2,
};

// Retaining hash map whose key kind (string or integer) is fixed by the first insertion; walked in
// insertion order.
class GxDictionary : public GxObject, public GxPooledAllocation {
public:
    GxDictionary();
    ~GxDictionary() override;

    static GxDictionary* create();
    // Deep copy of the other dictionary, autoreleased.
    static GxDictionary* createWithDictionary(GxDictionary* other);
    // A property-list file read through the file lookup; null when it cannot be read as a dictionary.
    // This one leaves the result to the caller (count 1) and does not touch the autorelease pool.
    static GxDictionary* createWithContentsOfFileThreadSafe(const char* fileName);
    static GxDictionary* createWithContentsOfFile(const char* fileName);

    uint32_t count() const;
    // New boxed keys in insertion order, autoreleased; null when empty.
    GxArray* allKeys() const;
    GxObject* objectForKey(const std::string& key) const;
    GxObject* objectForKey(intptr_t key) const;
    // The string under the key, or a new empty string when the key holds none; never null.
    GxString* valueForKey(const std::string& key) const;
    // A key already present with another object moves to the end of the order. The key's text is copied.
    void setObject(GxObject* object, std::string_view key);
    void setObject(GxObject* object, intptr_t key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    // Safe while walking with the next element saved beforehand; nothing for null.
    void removeObjectForElement(GxDictElement* element);
    void removeAllObjects();

    GxDictionaryKeyType getKeyType() const { return keyType_; }
    GxDictElement* getFirstElement() const { return elements_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    // Adds an element for a key known to be absent; `hash` is the key's table hash.
    void setObjectUnSafe(GxObject* object, std::string_view key, unsigned hash);
    void setObjectUnSafe(GxObject* object, intptr_t key);
    GxDictElement* findElement(const std::string& key) const;
    GxDictElement* findElement(intptr_t key) const;
    // Fixes the key kind on first use; false (and a log line) when a call uses the other kind.
    bool acceptKeyType(GxDictionaryKeyType keyType);
    void replaceObject(GxDictElement* element, GxObject* object);
    void removeElement(GxDictElement* element);

    // The table's bookkeeping and its first buckets live inside the dictionary, so a small dictionary is
    // one allocation rather than three; buckets grown past the first ones come from the pool.
    void* allocateTableBlock(size_t size);
    void releaseTableBlock(void* block, size_t size);

    static constexpr unsigned kInitialBucketCount = 8;

    GxDictElement* elements_ = nullptr;
    GxDictionaryKeyType keyType_ = kGxDictionaryKeyTypeUnset;
    bool inlineTableInUse_ = false;
    bool inlineBucketsInUse_ = false;
    UT_hash_table inlineTable_;
    UT_hash_bucket inlineBuckets_[kInitialBucketCount];
};

}  // namespace gx
