/*
 * Gives the bank model's plain records a field-by-field operator== so tests can compare them with
 * EXPECT_EQ. It also gives Guid a stream operator so gtest can print GUIDs in failure messages.
 * Each operator compares every field it names with that field's own ==, and PropertyMap equality
 * is built on the PropertyNode one.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <ostream>

#include "soundbank/BankModel.h"

// Field-wise equality of the bank model's plain records, for tests.
namespace soundkit {

inline std::ostream& operator<<(std::ostream& out, const Guid& guid) { return out << guid.toString(); }

namespace studio {

inline bool operator==(const GuidItem& left, const GuidItem& right) {
    return left.guid == right.guid && left.first == right.first && left.second == right.second;
}
inline bool operator==(const GuidPair& left, const GuidPair& right) {
    return left.first == right.first && left.second == right.second;
}
inline bool operator==(const NamedValue& left, const NamedValue& right) {
    return left.name == right.name && left.value == right.value;
}
inline bool operator==(const NamedString& left, const NamedString& right) {
    return left.name == right.name && left.text == right.text;
}
inline bool operator==(const NamedItem& left, const NamedItem& right) {
    return left.guid == right.guid && left.value == right.value && left.name == right.name;
}
inline bool operator==(const SpanItem& left, const SpanItem& right) {
    // The values array is compared byte for byte over its full size, not element by element, so
    // two elements match only when their bit patterns do.
    return left.guid == right.guid && std::memcmp(left.values, right.values, sizeof left.values) == 0;
}
inline bool operator==(const RoutingRecord& left, const RoutingRecord& right) {
    return left.target == right.target && left.mode == right.mode && left.value == right.value;
}
inline bool operator==(const PropertyOverride& left, const PropertyOverride& right) {
    return left.propertyId == right.propertyId && left.guid == right.guid && left.firstValue == right.firstValue &&
           left.secondValue == right.secondValue;
}
inline bool operator==(const PlaylistEntry& left, const PlaylistEntry& right) {
    return left.guid == right.guid && left.value == right.value;
}
inline bool operator==(const MappingPair& left, const MappingPair& right) {
    return left.first == right.first && left.second == right.second;
}
inline bool operator==(const PropertyReference& left, const PropertyReference& right) {
    return left.propertyId == right.propertyId && left.guid == right.guid && left.value == right.value;
}
inline bool operator==(const EffectParameterValue& left, const EffectParameterValue& right) {
    // Every field is compared whatever `kind` is, so two values of the same kind differ if a field
    // their kind does not use differs. A NaN floatValue never equals itself.
    return left.kind == right.kind && left.floatValue == right.floatValue &&
           left.integerValue == right.integerValue && left.booleanValue == right.booleanValue &&
           left.data == right.data;
}
inline bool operator==(const PropertyNode& left, const PropertyNode& right) {
    // The two GUID lists are compared with their own ==, in order.
    return left.propertyId == right.propertyId && left.firstWord == right.firstWord &&
           left.secondWord == right.secondWord && left.guid == right.guid && left.firstGuids == right.firstGuids &&
           left.secondGuids == right.secondGuids;
}
inline bool operator==(const PropertyMap& left, const PropertyMap& right) {
    // Size is checked first because std::equal with three iterators reads `right` only as far as
    // `left` has entries. Entries are then compared pairwise in iteration order.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
}

}  // namespace studio
}  // namespace soundkit
