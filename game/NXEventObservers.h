#pragma once

#include "engine/core/GxObject.h"
#include "game/NXEventListeners.h"
#include "game/PadNotification.h"
#include "game/PlayContext.h"

namespace noxvale {

// Each observer registers with its event's source while it lives and hands the events to the
// screen node it was made for. `create` gives null when the node does not listen to that kind.

class NXKeyboardObserver : public gx::GxObject, public oruk::commons::notification::pad::observer {
public:
    static NXKeyboardObserver* create(gx::GxObject* node);
    ~NXKeyboardObserver() override;
    // Buttons 0 to 7 reach their handler; the debug button and anything above reach none.
    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override;

private:
    explicit NXKeyboardObserver(NXKeyboardListener* listener) : listener_(listener) {}
    NXKeyboardListener* listener_;
};

class NXItemEventObserver : public gx::GxObject, public oruk::item_notification::observer {
public:
    static NXItemEventObserver* create(gx::GxObject* node);
    ~NXItemEventObserver() override;
    // An atom reports the play context's counts as they stand; the payload's count is not used.
    void notify(bool molecule, unsigned int count) override;

private:
    explicit NXItemEventObserver(NXItemEventListener* listener) : listener_(listener) {}
    NXItemEventListener* listener_;
};

class NXCheckpointEventObserver : public gx::GxObject, public oruk::checkpoint_notification::observer {
public:
    static NXCheckpointEventObserver* create(gx::GxObject* node);
    ~NXCheckpointEventObserver() override;
    // Only a newly saved checkpoint is reported, and the level's end after the last one.
    void notify(unsigned int id, bool isLast, bool newlySaved) override;

private:
    explicit NXCheckpointEventObserver(NXCheckpointEventListener* listener) : listener_(listener) {}
    NXCheckpointEventListener* listener_;
};

}  // namespace noxvale
