#pragma once

#include "engine/scene/GxNode.h"
#include "game/NXEventObservers.h"

namespace noxvale {

// Keeps one observer registered for a screen node while enabled. A node that does not listen to
// the kind stays enabled with no observer. Never added to the node tree: the node holds it.
template <typename Observer>
class NXEventDispatcher : public gx::GxNode {
public:
    ~NXEventDispatcher() override { setEnabled(0); }

    virtual int isEnabled() { return enabled_; }
    // A change registers a fresh observer (non-zero) or drops the current one (zero).
    virtual void setEnabled(int enabled) {
        if (enabled == enabled_) {
            return;
        }
        enabled_ = enabled;
        gx::gxReplaceRetained(observer_, enabled != 0 ? Observer::create(listener_) : nullptr);
    }

    Observer* getObserver() { return observer_; }

protected:
    explicit NXEventDispatcher(gx::GxObject* listener) : listener_(listener) {}

    template <typename Dispatcher>
    static Dispatcher* createFor(gx::GxObject* listener) {
        auto* dispatcher = new Dispatcher(listener);
        dispatcher->autorelease();
        return dispatcher;
    }

private:
    int enabled_ = 0;
    gx::GxObject* listener_;        // the screen node, not retained
    Observer* observer_ = nullptr;  // retained
};

// Pad buttons for an NXKeyboardListener.
class NXKeyboardDispatcher : public NXEventDispatcher<NXKeyboardObserver> {
public:
    static NXKeyboardDispatcher* create(gx::GxObject* listener) { return createFor<NXKeyboardDispatcher>(listener); }

private:
    friend class NXEventDispatcher<NXKeyboardObserver>;
    using NXEventDispatcher::NXEventDispatcher;
};

// Collected items for an NXItemEventListener.
class NXItemEventDispatcher : public NXEventDispatcher<NXItemEventObserver> {
public:
    static NXItemEventDispatcher* create(gx::GxObject* listener) { return createFor<NXItemEventDispatcher>(listener); }

private:
    friend class NXEventDispatcher<NXItemEventObserver>;
    using NXEventDispatcher::NXEventDispatcher;
};

// Saved checkpoints for an NXCheckpointEventListener.
class NXCheckpointEventDispatcher : public NXEventDispatcher<NXCheckpointEventObserver> {
public:
    static NXCheckpointEventDispatcher* create(gx::GxObject* listener) {
        return createFor<NXCheckpointEventDispatcher>(listener);
    }

private:
    friend class NXEventDispatcher<NXCheckpointEventObserver>;
    using NXEventDispatcher::NXEventDispatcher;
};

}  // namespace noxvale
