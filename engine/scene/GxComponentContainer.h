#pragma once

namespace gx {

class GxComponent;
class GxDictionary;
class GxNode;

// The table of named components of one node, owned and deleted by that node. The first component
// makes the owner tick every frame; only removeAll stops that again.
class GxComponentContainer {
public:
    explicit GxComponentContainer(GxNode* owner);
    GxComponentContainer(const GxComponentContainer&) = delete;
    GxComponentContainer& operator=(const GxComponentContainer&) = delete;
    // The components are not told.
    virtual ~GxComponentContainer();

    // Null for a null name or when nothing is stored under it.
    virtual GxComponent* get(const char* name) const;
    // False when a component with the same name is already attached.
    virtual bool add(GxComponent* component);
    virtual bool remove(const char* name);
    // True whenever a table exists, found or not.
    virtual bool remove(GxComponent* component);
    // Detaches every component in the order they were added, then stops the owner's per-frame update.
    virtual void removeAll();
    // Ticks every component in the order they were added.
    virtual void visit(float delta);
    bool isEmpty() const;

private:
    void detach(GxComponent* component);

    GxDictionary* components_ = nullptr;
    GxNode* owner_;
};

}  // namespace gx
