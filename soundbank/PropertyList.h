#pragma once

#include <cstdint>

#include "soundbank/ModelObject.h"
#include "soundbank/PropertyNode.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// Property ids from this one on are reported through the listeners' "extended" operations.
constexpr std::uint32_t kFirstExtendedPropertyId = 1000;

// The owner's node for `propertyId`, created in id order (and announced to the listeners) when
// absent. kResultOutOfMemory when the node cannot be allocated.
Result findOrCreateProperty(ModelObject& owner, std::uint32_t propertyId, PropertyNode** node);
// Removes and frees the node with that id, telling the listeners first; nothing without one.
Result removeProperty(ModelObject& owner, std::uint32_t propertyId);

// LIST "PRPS" (the stream stands inside the owner's LIST, after its other chunks).
Result readPropertyList(ModelObject& owner, RiffStream& stream);
// The body of one "PROP" after its id.
Result readPropertyValue(PropertyNode& node, RiffStream& stream);

}  // namespace studio
}  // namespace soundkit
