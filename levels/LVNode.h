#pragma once

#include "engine/scene/GxNode.h"

#include <string>

class b2Body;
namespace gx {
class GxDictionary;
}

// A plain node of a level with an optional body (the physic boundaries); it builds no children.
class LVNode : public gx::GxNode {
public:
    static LVNode* nodeWithDictionary(gx::GxDictionary* node);

    ~LVNode() override;

    virtual bool initWithDictionary(gx::GxDictionary* node);

    // The caller sets the body's user data; the node destroys the body when it goes.
    void setBody(b2Body* body) { body_ = body; }
    // Destroys the body and its joints now; the node keeps no body.
    void removeBody();
    b2Body* getBody() const { return body_; }
    const std::string& uniqueName() const { return uniqueName_; }

private:
    std::string uniqueName_;
    b2Body* body_ = nullptr;  // owned
};
