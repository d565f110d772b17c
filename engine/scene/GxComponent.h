#pragma once

#include "engine/core/GxObject.h"

#include <string>

namespace gx {

class GxNode;

// A named piece of behaviour attached to a node through its component container: told when it is
// attached and detached, and ticked every frame while attached. The owner is not retained.
class GxComponent : public GxObject {
public:
    explicit GxComponent(const std::string& name);
    ~GxComponent() override;

    virtual bool init();
    virtual void onEnter();
    virtual void onExit();
    // Per-frame hook with the elapsed seconds.
    void update(float delta) override;

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    const char* getName() const { return name_.c_str(); }
    GxNode* getOwner() const { return owner_; }
    void setOwner(GxNode* owner) { owner_ = owner; }

private:
    GxNode* owner_ = nullptr;
    std::string name_;
    bool enabled_ = true;
};

}  // namespace gx
