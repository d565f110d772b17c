#pragma once

#include "engine/scene/GxNode.h"
#include "screens/NXLabelTTF.h"

#include <cstring>

namespace noxvale {

// Binds a document node to a member of a binding base when the node's member name is the member's
// own: the member holds the node when it is of the member's type, null otherwise. True when the
// names match, whatever the node.
template <typename Member>
bool bindMember(const char* name, const char* memberName, gx::GxNode* node, Member*& member) {
    if (name == nullptr || std::strcmp(name, memberName) != 0) {
        return false;
    }
    member = dynamic_cast<Member*>(node);
    return true;
}

// A label member also takes its member name as its text key, so it shows its scene's text for it.
inline bool bindMember(const char* name, const char* memberName, gx::GxNode* node, NXLabelTTF*& member) {
    if (name == nullptr || std::strcmp(name, memberName) != 0) {
        return false;
    }
    member = dynamic_cast<NXLabelTTF*>(node);
    if (member != nullptr) {
        member->setKey(memberName);
    }
    return true;
}

}  // namespace noxvale
