#pragma once

namespace noxvale {

// What a screen does with pad buttons; `pressed` is false on the release.
class NXKeyboardListener {
public:
    virtual ~NXKeyboardListener() = default;
    virtual void onKeyDown(bool) {}
    virtual void onKeyValidate(bool) {}
    virtual void onKeyBack(bool) {}
    virtual void onKeyJump(bool) {}
    virtual void onKeyLeft(bool) {}
    virtual void onKeyRestart(bool) {}
    virtual void onKeyRight(bool) {}
    virtual void onKeyUp(bool) {}
};

// What a screen does when an item is collected.
class NXItemEventListener {
public:
    virtual ~NXItemEventListener() = default;
    virtual void onMoleculeCollected() {}
    // The atoms collected so far in this play of the stage, and the stage's atoms.
    virtual void onAtomsChanged(unsigned, unsigned) {}
};

// What a screen does when a checkpoint is newly saved.
class NXCheckpointEventListener {
public:
    virtual ~NXCheckpointEventListener() = default;
    virtual void onCheckpointReached(unsigned) {}
    virtual void onLevelEndReached() {}
};

}  // namespace noxvale
