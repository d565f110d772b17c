/*
 * Keeps a node's components in a dictionary keyed by component name, and creates that dictionary
 * on the first add. Adding sets the component's owner, stores it and then calls onEnter. Every
 * removal path goes through detach, which calls onExit and clears the owner. visit passes the
 * frame time to each component's update.
 */
#include "engine/scene/GxComponentContainer.h"

#include "engine/core/GxDictionary.h"
#include "engine/scene/GxComponent.h"
#include "engine/scene/GxNode.h"

namespace gx {

GxComponentContainer::GxComponentContainer(GxNode* owner) : owner_(owner) {}

GxComponentContainer::~GxComponentContainer() {
    gxReleaseIfHeld(components_);
}

GxComponent* GxComponentContainer::get(const char* name) const {
    if (name == nullptr || components_ == nullptr) {
        return nullptr;
    }
    return dynamic_cast<GxComponent*>(components_->objectForKey(std::string(name)));
}

bool GxComponentContainer::add(GxComponent* component) {
    if (component == nullptr) {
        return false;
    }
    // The table is created, and the owner's per-frame update is started, only on the first add.
    if (components_ == nullptr) {
        components_ = new GxDictionary();
        owner_->scheduleUpdate();
    }
    const std::string name = component->getName();
    // A duplicate name is rejected before the owner is set, so a rejected component is left
    // untouched.
    if (components_->objectForKey(name) != nullptr) {
        return false;
    }
    // The owner is set and the component is stored before onEnter, so the hook can already see its
    // node.
    component->setOwner(owner_);
    components_->setObject(component, name);
    component->onEnter();
    return true;
}

void GxComponentContainer::detach(GxComponent* component) {
    component->onExit();
    component->setOwner(nullptr);
}

bool GxComponentContainer::remove(const char* name) {
    if (components_ == nullptr || name == nullptr) {
        return false;
    }
    const std::string key = name;
    GxComponent* component = dynamic_cast<GxComponent*>(components_->objectForKey(key));
    if (component == nullptr) {
        return false;
    }
    detach(component);
    components_->removeObjectForKey(key);
    return true;
}

bool GxComponentContainer::remove(GxComponent* component) {
    if (components_ == nullptr) {
        return false;
    }
    // Matches by pointer, not by name, and stops at the first match.
    for (GxDictElement* element = components_->getFirstElement(); element != nullptr; element = element->getNext()) {
        if (element->getObject() == component) {
            detach(component);
            components_->removeObjectForElement(element);
            break;
        }
    }
    return true;
}

void GxComponentContainer::removeAll() {
    if (components_ == nullptr) {
        return;
    }
    GxDictElement* element = components_->getFirstElement();
    while (element != nullptr) {
        GxDictElement* next = element->getNext();
        GxComponent* component = static_cast<GxComponent*>(element->getObject());
        // Kept alive past its removal from the table so it can still be told.
        component->retain();
        components_->removeObjectForElement(element);
        detach(component);
        component->release();
        element = next;
    }
    owner_->unscheduleUpdate();
}

void GxComponentContainer::visit(float delta) {
    if (components_ == nullptr) {
        return;
    }
    GxDictElement* element = components_->getFirstElement();
    while (element != nullptr) {
        // The next element is read before update runs, so the walk can go on if the current
        // element is removed during the call.
        GxDictElement* next = element->getNext();
        static_cast<GxComponent*>(element->getObject())->update(delta);
        element = next;
    }
}

bool GxComponentContainer::isEmpty() const { return components_ == nullptr || components_->count() == 0; }

}  // namespace gx
