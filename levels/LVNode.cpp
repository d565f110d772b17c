/*
 * Plain level node whose name comes from the document, or "UntitledNode_N" from a file-wide
 * counter. It owns an optional body: removing it, or destroying the node, first has LVJoint
 * release the body's joints, then destroys the body through its world.
 */
#include "levels/LVNode.h"

#include "levels/LVDocumentValues.h"
#include "levels/LVJoint.h"

#include <box2d/box2d.h>

namespace {

int untitledNodeCounter = 0;

}  // namespace

LVNode* LVNode::nodeWithDictionary(gx::GxDictionary* node) {
    auto* made = new LVNode();
    made->initWithDictionary(node);
    made->autorelease();
    return made;
}

LVNode::~LVNode() {
    removeBody();
}

void LVNode::removeBody() {
    if (body_ == nullptr) {
        return;
    }
    // Joints go first, so their LVJoint objects let go of Box2D joints that die with the body.
    LVJoint::removeJointsOfBody(body_);
    body_->GetWorld()->DestroyBody(body_);
    // Cleared so a later removeBody or the destructor does nothing.
    body_ = nullptr;
}

bool LVNode::initWithDictionary(gx::GxDictionary* node) {
    uniqueName_ = lvvalues::text(node, "UniqueName");
    if (uniqueName_.empty()) {
        uniqueName_ = "UntitledNode_" + std::to_string(untitledNodeCounter++);
    }
    return true;
}
