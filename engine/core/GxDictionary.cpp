/*
 * Hash dictionary on uthash holding retained values under either string or integer keys, never
 * both. Each entry is one pooled block with the value pointer, the uthash handle and the key bytes
 * right after it, so the table's key pointer refers into the entry itself. The table header and
 * first bucket array live inside the dictionary through the uthash_malloc/uthash_free hooks;
 * larger bucket arrays come from the pool. Entries are unlinked before any value is released,
 * since a release may run other destructors.
 */
#include "engine/core/GxDictionary.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDataVisitor.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"

#include <cstring>
#include <new>

// The table's hash: uthash's SuperFastHash, about twice as fast as its default on the short
// file-name keys of documents; the bucket threshold keeps chains short so a lookup touches few
// elements. Only this file hashes or searches the table, so both stay private to it.
#undef HASH_FUNCTION
#define HASH_FUNCTION(keyptr, keylen, hashv) HASH_SFH(keyptr, keylen, hashv)
#undef HASH_BKT_CAPACITY_THRESH
#define HASH_BKT_CAPACITY_THRESH 5U
// Documents hold many small dictionaries: a table starts with 8 buckets (not 32) and doubles as it fills.
#undef HASH_INITIAL_NUM_BUCKETS
#define HASH_INITIAL_NUM_BUCKETS 8U
#undef HASH_INITIAL_NUM_BUCKETS_LOG2
#define HASH_INITIAL_NUM_BUCKETS_LOG2 3U
// The table is only ever changed inside the dictionary's own members, which place its first blocks inside
// the dictionary.
#undef uthash_malloc
#define uthash_malloc(size) allocateTableBlock(size)
#undef uthash_free
#define uthash_free(block, size) releaseTableBlock(block, size)

namespace gx {

GxDictElement* GxDictElement::makeWithStrKey(std::string_view key, GxObject* object) {
    // The size must match blockSize exactly, because the pool releases by size; an empty key skips
    // memcpy but still gets its terminating zero.
    void* block = GxSmallObjectPool::allocate(sizeof(GxDictElement) + key.size() + 1);
    auto* element = new (block) GxDictElement(object);
    if (!key.empty()) {
        std::memcpy(element->keyStorage(), key.data(), key.size());
    }
    element->keyStorage()[key.size()] = '\0';
    return element;
}

GxDictElement* GxDictElement::makeWithIntKey(intptr_t key, GxObject* object) {
    // Integer layout: a zero byte, then the key's raw bytes, which the table hashes and compares
    // as sizeof(intptr_t) bytes.
    void* block = GxSmallObjectPool::allocate(sizeof(GxDictElement) + 1 + sizeof(key));
    auto* element = new (block) GxDictElement(object);
    element->keyStorage()[0] = '\0';
    std::memcpy(element->keyStorage() + 1, &key, sizeof(key));
    return element;
}

intptr_t GxDictElement::getIntKey() const {
    intptr_t key = 0;
    if (hasIntKey()) {
        // Copied out byte-wise because the bytes follow the one-byte marker and need not be
        // aligned; a string-keyed element gives 0.
        std::memcpy(&key, intKeyBytes(), sizeof(key));
    }
    return key;
}

size_t GxDictElement::blockSize() const {
    // Recomputes the size asked for at creation: hh.keylen is the string key's length, so key
    // "abc" gives the element size plus 4.
    return sizeof(GxDictElement) + (hasIntKey() ? 1 + sizeof(intptr_t) : hh.keylen + 1);
}

void GxDictElement::destroy(GxDictElement* element) {
    // Taken before the destructor runs, since blockSize reads the element's fields.
    const size_t size = element->blockSize();
    element->~GxDictElement();
    GxSmallObjectPool::release(element, size);
}

GxDictionary::GxDictionary() = default;

GxDictionary::~GxDictionary() {
    removeAllObjects();
}

GxDictionary* GxDictionary::create() {
    GxDictionary* dictionary = new GxDictionary();
    dictionary->autorelease();
    return dictionary;
}

GxDictionary* GxDictionary::createWithDictionary(GxDictionary* other) {
    GxObject* copied = other->copy();
    copied->autorelease();
    return static_cast<GxDictionary*>(copied);
}

GxDictionary* GxDictionary::createWithContentsOfFileThreadSafe(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    // Returned without autorelease, unlike createWithContentsOfFile, which autoreleases the same
    // result.
    return GxFileUtils::sharedFileUtils()->createGxDictionaryWithContentsOfFile(fileName);
}

GxDictionary* GxDictionary::createWithContentsOfFile(const char* fileName) {
    GxDictionary* dictionary = createWithContentsOfFileThreadSafe(fileName);
    if (dictionary != nullptr) {
        dictionary->autorelease();
    }
    return dictionary;
}

// uthash asks for its table header, then the initial bucket array; each is served from storage
// inside the dictionary when the size matches and that slot is free, otherwise from the pool.
void* GxDictionary::allocateTableBlock(size_t size) {
    static_assert(HASH_INITIAL_NUM_BUCKETS == kInitialBucketCount, "the dictionary holds the first buckets");
    static_assert(sizeof(GxDictionary) <= GxSmallObjectPool::kLargestPooledSize, "a dictionary is a pooled block");
    if (size == sizeof(inlineTable_) && !inlineTableInUse_) {
        inlineTableInUse_ = true;
        return &inlineTable_;
    }
    if (size == sizeof(inlineBuckets_) && !inlineBucketsInUse_) {
        inlineBucketsInUse_ = true;
        return inlineBuckets_;
    }
    return GxSmallObjectPool::allocate(size);
}

void GxDictionary::releaseTableBlock(void* block, size_t size) {
    // Inline storage is only marked free again; when the table doubles, the old inline buckets
    // come back here and the larger array is taken from the pool.
    if (block == &inlineTable_) {
        inlineTableInUse_ = false;
    } else if (block == inlineBuckets_) {
        inlineBucketsInUse_ = false;
    } else {
        GxSmallObjectPool::release(block, size);
    }
}

uint32_t GxDictionary::count() const {
    return elements_ != nullptr ? HASH_COUNT(elements_) : 0;
}

// Returns null, not an empty array, when there are no entries; keys are rebuilt in insertion
// order, and integer keys are narrowed to 32 bits.
GxArray* GxDictionary::allKeys() const {
    const uint32_t elementCount = count();
    if (elementCount == 0) {
        return nullptr;
    }
    GxArray* keys = GxArray::createWithCapacity(elementCount);
    for (GxDictElement* element = elements_; element != nullptr; element = element->getNext()) {
        GxObject* key = nullptr;
        if (keyType_ == kGxDictionaryKeyTypeString) {
            key = new GxString(element->getStrKeyString());
        } else {
            key = new GxInteger(static_cast<int32_t>(element->getIntKey()));
        }
        keys->addObject(key);
        key->release();
    }
    return keys;
}

GxDictElement* GxDictionary::findElement(const std::string& key) const {
    // A lookup with the other kind of key finds nothing instead of comparing raw bytes.
    if (keyType_ != kGxDictionaryKeyTypeString || elements_ == nullptr) {
        return nullptr;
    }
    GxDictElement* found = nullptr;
    HASH_FIND(hh, elements_, key.data(), static_cast<unsigned>(key.size()), found);
    return found;
}

GxDictElement* GxDictionary::findElement(intptr_t key) const {
    if (keyType_ != kGxDictionaryKeyTypeInteger || elements_ == nullptr) {
        return nullptr;
    }
    GxDictElement* found = nullptr;
    HASH_FIND(hh, elements_, &key, sizeof(key), found);
    return found;
}

GxObject* GxDictionary::objectForKey(const std::string& key) const {
    GxDictElement* element = findElement(key);
    return element != nullptr ? element->object_ : nullptr;
}

GxObject* GxDictionary::objectForKey(intptr_t key) const {
    GxDictElement* element = findElement(key);
    return element != nullptr ? element->object_ : nullptr;
}

GxString* GxDictionary::valueForKey(const std::string& key) const {
    if (GxString* string = dynamic_cast<GxString*>(objectForKey(key))) {
        return string;
    }
    // Never null: a missing or non-string value gives an autoreleased empty string.
    return GxString::create(std::string());
}

bool GxDictionary::acceptKeyType(GxDictionaryKeyType keyType) {
    // The first key fixes the kind, and nothing here resets it, so it survives removeAllObjects.
    if (keyType_ == kGxDictionaryKeyTypeUnset) {
        keyType_ = keyType;
    }
    if (keyType_ != keyType) {
        // Mixing kinds would let an integer's bytes match a string key and break every walk.
        GxLog("GxDictionary: refused a key of the other kind");
        return false;
    }
    return true;
}

void GxDictionary::replaceObject(GxDictElement* element, GxObject* object) {
    // Setting the same object again returns here, so it is neither released nor moved.
    if (element->object_ == object) {
        return;
    }
    // The old object stays alive until the new element is in: it may own the new one.
    GxObject* oldObject = element->object_;
    oldObject->retain();
    // Key and hash are copied out because removeElement frees the element's block; reinsertion
    // reuses the hash and puts the entry last in insertion order.
    const std::string strKey = element->getStrKeyString();
    const unsigned hash = element->hh.hashv;
    const intptr_t intKey = element->getIntKey();
    removeElement(element);
    if (keyType_ == kGxDictionaryKeyTypeString) {
        setObjectUnSafe(object, strKey, hash);
    } else {
        setObjectUnSafe(object, intKey);
    }
    oldObject->release();
}

void GxDictionary::setObject(GxObject* object, std::string_view key) {
    // A null object is ignored silently; a key of the other kind is logged and ignored.
    if (object == nullptr || !acceptKeyType(kGxDictionaryKeyTypeString)) {
        return;
    }
    // One hash for the look-up and the insertion.
    unsigned hash = 0;
    HASH_VALUE(key.data(), static_cast<unsigned>(key.size()), hash);
    GxDictElement* element = nullptr;
    // Nothing to search before the first insertion creates the table.
    if (elements_ != nullptr) {
        HASH_FIND_BYHASHVALUE(hh, elements_, key.data(), static_cast<unsigned>(key.size()), hash, element);
    }
    if (element != nullptr) {
        replaceObject(element, object);
    } else {
        setObjectUnSafe(object, key, hash);
    }
}

void GxDictionary::setObject(GxObject* object, intptr_t key) {
    if (object == nullptr || !acceptKeyType(kGxDictionaryKeyTypeInteger)) {
        return;
    }
    if (GxDictElement* element = findElement(key)) {
        replaceObject(element, object);
    } else {
        setObjectUnSafe(object, key);
    }
}

void GxDictionary::setObjectUnSafe(GxObject* object, std::string_view key, unsigned hash) {
    // The caller has made sure the key is absent, since uthash accepts duplicates; this retain is
    // the one removeElement releases.
    object->retain();
    GxDictElement* element = GxDictElement::makeWithStrKey(key, object);
    // The table keeps a pointer to the key copy inside the element, not to the caller's view.
    HASH_ADD_KEYPTR_BYHASHVALUE(hh, elements_, element->getStrKey(), static_cast<unsigned>(key.size()), hash, element);
}

void GxDictionary::setObjectUnSafe(GxObject* object, intptr_t key) {
    object->retain();
    GxDictElement* element = GxDictElement::makeWithIntKey(key, object);
    HASH_ADD_KEYPTR(hh, elements_, element->intKeyBytes(), sizeof(key), element);
}

void GxDictionary::removeObjectForKey(const std::string& key) {
    removeObjectForElement(findElement(key));
}

void GxDictionary::removeObjectForKey(intptr_t key) {
    removeObjectForElement(findElement(key));
}

void GxDictionary::removeObjectForElement(GxDictElement* element) {
    if (element != nullptr) {
        removeElement(element);
    }
}

void GxDictionary::removeElement(GxDictElement* element) {
    // Unlinked before the release, so a destructor it triggers never finds a half-removed entry.
    HASH_DEL(elements_, element);
    element->object_->release();
    GxDictElement::destroy(element);
}

void GxDictionary::removeAllObjects() {
    // The table is emptied before any value is released, so a destructor it triggers finds no entry
    // half-removed; then the elements go in one walk of the insertion order.
    // Repeated while a released value's destructor has put new entries in.
    while (elements_ != nullptr) {
        GxDictElement* element = elements_;
        // HASH_CLEAR frees the table and buckets through releaseTableBlock and nulls the head, but
        // leaves each element's next link for the inner walk.
        HASH_CLEAR(hh, elements_);
        while (element != nullptr) {
            GxDictElement* next = element->getNext();
            element->object_->release();
            GxDictElement::destroy(element);
            element = next;
        }
    }
}

// Deep copy in insertion order, returned owned; each value copy is retained by setObject and then
// released here. Values whose copy is null are skipped, and an empty source yields a copy whose
// key kind is unset.
GxObject* GxDictionary::copyWithZone(GxZone*) {
    GxDictionary* copied = new GxDictionary();
    for (GxDictElement* element = elements_; element != nullptr; element = element->getNext()) {
        GxObject* valueCopy = element->object_->copy();
        if (valueCopy == nullptr) {
            GxLog("GxDictionary: skipped a value that cannot be copied (object %u)", element->object_->getObjectId());
            continue;
        }
        if (keyType_ == kGxDictionaryKeyTypeString) {
            copied->setObject(valueCopy, std::string_view(element->getStrKey(), element->getStrKeyLength()));
        } else {
            copied->setObject(valueCopy, element->getIntKey());
        }
        valueCopy->release();
    }
    return copied;
}

void GxDictionary::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
