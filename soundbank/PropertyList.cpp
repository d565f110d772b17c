/*
 * Creates, removes and reads an object's property nodes, and tells the owner's two listener lists
 * about each node added or removed. findOrCreateProperty and removeProperty notify through
 * notifyAll, which runs the first list and then the second, stopping at the first failure.
 * Listeners may change the owner's properties, and the sorted map moves its nodes on any change.
 * Each step therefore looks the node up again by id instead of keeping a pointer. readPropertyList
 * reads LIST "PRPS" as a count chunk followed by "PROP" chunks, each holding an id and then its
 * value.
 */
#include "soundbank/PropertyList.h"

#include <algorithm>
#include <new>

#include "soundbank/BankChunkIds.h"

namespace soundkit {
namespace studio {

namespace {

enum class PropertyChange { Added, Removed };

// Every "PROP" takes at least its chunk header, which bounds the room a damaged count can claim.
constexpr std::uint64_t kMinPropertyBytes = 8;

// Each listener is handed the node as it stands then: an earlier listener may have added or removed
// nodes of the owner, which moves them. Once the node is gone, the later listeners are not told.
Result notifyListeners(const PropertyListeners::List& listeners, ModelObject& owner, std::uint32_t propertyId,
                       PropertyChange change) {
    // The id alone picks the extended or the plain operations, for both additions and removals.
    const bool extended = propertyId >= kFirstExtendedPropertyId;
    for (PropertyListener* listener : listeners) {
        // The lookup is repeated for each listener because the previous listener may have moved or
        // removed the node.
        const auto found = owner.properties.find(propertyId);
        if (found == owner.properties.end()) {
            return kResultOk;
        }
        PropertyNode& node = found->second;
        Result result = kResultOk;
        if (change == PropertyChange::Added) {
            result = extended ? listener->extendedPropertyAdded(owner, node) : listener->propertyAdded(owner, node);
        } else {
            result = extended ? listener->extendedPropertyRemoved(owner, node) : listener->propertyRemoved(owner, node);
        }
        if (result != kResultOk) {
            return result;
        }
    }
    return kResultOk;
}

Result notifyAll(ModelObject& owner, std::uint32_t propertyId, PropertyChange change) {
    const Result result = notifyListeners(owner.listeners.first(), owner, propertyId, change);
    // The second list is told only when every listener in the first returned kResultOk.
    return result == kResultOk ? notifyListeners(owner.listeners.second(), owner, propertyId, change) : result;
}

}  // namespace

Result findOrCreateProperty(ModelObject& owner, std::uint32_t propertyId, PropertyNode** node) {
    auto found = owner.properties.find(propertyId);
    if (found != owner.properties.end()) {
        *node = &found->second;
        return kResultOk;
    }
    try {
        // emplace places the node at its sorted position by id; an allocation failure is turned
        // into kResultOutOfMemory before any listener is told.
        found = owner.properties.emplace(propertyId, PropertyNode{}).first;
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    // The id is set before notifying, so listeners see a node that already knows its own id.
    found->second.propertyId = propertyId;
    const Result result = notifyAll(owner, propertyId, PropertyChange::Added);
    // A listener may have changed the owner's properties, which moves the nodes: look again.
    found = owner.properties.find(propertyId);
    *node = found != owner.properties.end() ? &found->second : nullptr;
    // When all listeners succeed but one removed the node, the result is kResultInternal with
    // *node null. A listener's failure is returned as it is, with *node pointing at the node if it
    // is still there.
    return result == kResultOk && *node == nullptr ? kResultInternal : result;
}

Result removeProperty(ModelObject& owner, std::uint32_t propertyId) {
    const auto found = owner.properties.find(propertyId);
    if (found == owner.properties.end()) {
        return kResultOk;
    }
    // The node is marked removed before the listeners run, so they can tell it is on its way out.
    found->second.state = PropertyNode::kRemovedState;
    const Result result = notifyAll(owner, propertyId, PropertyChange::Removed);
    // A listener may have changed the owner's properties, which moves the nodes: look again.
    const auto removed = owner.properties.find(propertyId);
    // A listener may already have erased the node, so it is erased only if the id is still found.
    // This happens even when a listener failed, and that failure is still returned.
    if (removed != owner.properties.end()) {
        owner.properties.erase(removed);
    }
    return result;
}

// Fields are read in file order and reading stops at the first failure. The fields read before it
// stay in the node.
Result readPropertyValue(PropertyNode& node, RiffStream& stream) {
    Result result = stream.readUInt16(&node.firstWord);
    if (result == kResultOk) {
        result = stream.readUInt16(&node.secondWord);
    }
    if (result == kResultOk) {
        result = stream.readGUID(&node.guid);
    }
    if (result == kResultOk) {
        result = stream.readGUIDArray(&node.firstGuids);
    }
    if (result == kResultOk) {
        result = stream.readGUIDArray(&node.secondGuids);
    }
    return result;
}

Result readPropertyList(ModelObject& owner, RiffStream& stream) {
    ChunkHeader list;
    Result result = stream.findChunk(ChunkKind::List, chunks::kProperties, &list);
    if (result != kResultOk) {
        return result;
    }
    std::uint32_t count = 0;
    result = stream.readListCount(&count);
    // A list without an "LCNT" chunk is taken as empty and closed. Any other failure skips the
    // loop and is returned.
    if (result == kResultChunkNotFound) {
        return stream.closeChunk(list);
    }
    try {
        // The reservation is capped by the bytes left divided by the smallest "PROP" size. For
        // example, a count of 1000000 with 800 bytes left reserves room for only 100 more nodes.
        const std::uint64_t affordable = stream.bytesLeft() / kMinPropertyBytes;
        owner.properties.reserve(owner.properties.size() +
                                 static_cast<std::size_t>(std::min<std::uint64_t>(count, affordable)),
                                 stream.arena());
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    // Reading stops at the first failure. A repeated id finds the node made for its first
    // occurrence and reads the new value into it.
    for (std::uint32_t i = 0; result == kResultOk && i < count; ++i) {
        ChunkHeader property;
        result = stream.findChunk(ChunkKind::Plain, chunks::kProperty, &property);
        std::uint32_t propertyId = 0;
        if (result == kResultOk) {
            result = stream.readUInt32(&propertyId);
        }
        PropertyNode* node = nullptr;
        if (result == kResultOk) {
            result = findOrCreateProperty(owner, propertyId, &node);
        }
        if (result == kResultOk) {
            result = readPropertyValue(*node, stream);
        }
        if (result == kResultOk) {
            result = stream.closeChunk(property);
        }
    }
    // The list is closed only after every property was read; on failure the error is returned and
    // the list stays open.
    return result == kResultOk ? stream.closeChunk(list) : result;
}

}  // namespace studio
}  // namespace soundkit
