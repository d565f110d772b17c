/*
 * Bridges three game notification sources (pad buttons, collected items and checkpoints) to screen
 * nodes. Each create checks that the node implements the matching listener interface, and, for
 * items and checkpoints, that the play context exists, then registers the new observer with its
 * source and autoreleases it; each destructor unregisters it. Keyboard observers go into the pad
 * module's observer collection, the other two into vectors held by the play context. Registered
 * observers turn the source's callbacks into calls on the listener's methods.
 */
#include "game/NXEventObservers.h"

#include "game/Application.h"

namespace noxvale {

namespace {

namespace pad = oruk::commons::notification::pad;

// The play context of the running game; null before the application exists.
oruk::context* playContext() {
    // Read afresh on each call rather than cached, so an observer destroyed after the application
    // is gone finds null and skips unregistering.
    oruk::application* application = oruk::application::sharedApplication();
    return application != nullptr ? &application->getContext() : nullptr;
}

}  // namespace

NXKeyboardObserver* NXKeyboardObserver::create(gx::GxObject* node) {
    auto* listener = dynamic_cast<NXKeyboardListener*>(node);
    if (listener == nullptr) {
        return nullptr;
    }
    // The listener is the same node seen through its interface; this pointer is not retained.
    auto* observer = new NXKeyboardObserver(listener);
    // The destructor erases this same pointer, so the observer stays registered for exactly as
    // long as it lives.
    pad::observers().insert(observer);
    observer->autorelease();
    return observer;
}

NXKeyboardObserver::~NXKeyboardObserver() {
    pad::observers().erase(this);
}

void NXKeyboardObserver::handle(pad::button pressedButton, bool pressed) {
    // Each listed button maps to one listener method and passes `pressed` through unchanged; any
    // other button value falls to the default and is ignored.
    switch (pressedButton) {
        case pad::left:
            listener_->onKeyLeft(pressed);
            break;
        case pad::right:
            listener_->onKeyRight(pressed);
            break;
        case pad::jump:
            listener_->onKeyJump(pressed);
            break;
        case pad::back:
            listener_->onKeyBack(pressed);
            break;
        case pad::validate:
            listener_->onKeyValidate(pressed);
            break;
        case pad::up:
            listener_->onKeyUp(pressed);
            break;
        case pad::down:
            listener_->onKeyDown(pressed);
            break;
        case pad::restart:
            listener_->onKeyRestart(pressed);
            break;
        default:
            break;
    }
}

NXItemEventObserver* NXItemEventObserver::create(gx::GxObject* node) {
    auto* listener = dynamic_cast<NXItemEventListener*>(node);
    oruk::context* context = playContext();
    if (listener == nullptr || context == nullptr) {
        return nullptr;
    }
    auto* observer = new NXItemEventObserver(listener);
    // Appended without a duplicate check; the destructor's removeAll takes out every entry equal
    // to this observer.
    context->itemObservers.push_back(observer);
    observer->autorelease();
    return observer;
}

NXItemEventObserver::~NXItemEventObserver() {
    if (oruk::context* context = playContext()) {
        oruk::item_notification::removeAll(context->itemObservers, this);
    }
}

void NXItemEventObserver::notify(bool molecule, unsigned int) {
    // A molecule is reported on its own, with no counts.
    if (molecule) {
        listener_->onMoleculeCollected();
        return;
    }
    if (oruk::context* context = playContext()) {
        // Counts are read from the context at call time, e.g. 3 of 10 atoms collected gives
        // onAtomsChanged(3, 10); with no context an atom reports nothing.
        listener_->onAtomsChanged(context->atomsCollected(), context->atomTotal);
    }
}

NXCheckpointEventObserver* NXCheckpointEventObserver::create(gx::GxObject* node) {
    auto* listener = dynamic_cast<NXCheckpointEventListener*>(node);
    oruk::context* context = playContext();
    if (listener == nullptr || context == nullptr) {
        return nullptr;
    }
    auto* observer = new NXCheckpointEventObserver(listener);
    context->checkpointObservers.push_back(observer);
    observer->autorelease();
    return observer;
}

NXCheckpointEventObserver::~NXCheckpointEventObserver() {
    if (oruk::context* context = playContext()) {
        oruk::checkpoint_notification::removeAll(context->checkpointObservers, this);
    }
}

void NXCheckpointEventObserver::notify(unsigned int id, bool isLast, bool newlySaved) {
    // A checkpoint passed again without a new save produces no call at all.
    if (!newlySaved) {
        return;
    }
    listener_->onCheckpointReached(id);
    // When the newly saved checkpoint is the last one, onCheckpointReached runs before
    // onLevelEndReached.
    if (isLast) {
        listener_->onLevelEndReached();
    }
}

}  // namespace noxvale
