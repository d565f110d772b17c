/*
 * One screen's sound front end over the shared audio system. The constructor reads the user's
 * effects and music switches, and `init` applies them to the bus faders and schedules the
 * per-frame update. Numbered calls map onto the event path tables: the hero loop is retained one
 * at a time, one-shot effects are not kept, and `startEvent` keeps instances under random ids
 * until they are stopped or finish. The update runs the kit and drops finished kept instances.
 * Background music is handed to the application, and its type is recorded in the audio system.
 */
#include "game/NXAudioNode.h"

#include "engine/core/GxDictionary.h"
#include "game/Application.h"
#include "game/NXAudioEventInstance.h"
#include "game/NXAudioEventInstanceParameter.h"
#include "game/NXAudioMixer.h"
#include "game/NXAudioSystem.h"
#include "game/ProgressStore.h"

#include <cstdlib>
#include <iterator>

namespace noxvale {

namespace {

// The hero's loops (setCharacterLoop 1 to 6), then the general effects (playEvent 0 to 10).
const char* const kSoundEvents[] = {
    "/Oruk/Oruk_run",         "/Oruk/Oruk_jump",      "/Oruk/Oruk_2jump",   "/Oruk/Oruk_atterisage",
    "/Oruk/Oruk_jetpackfly",  "/Oruk/Oruk_Apparition", "/General/molecule", "/General/atoms",
    "/General/endword",       "/General/respawn",     "/General/click",     "/General/atomcompt",
    "/General/badgelose",     "/General/badgwin1",    "/General/badgwin2",  "/General/badgwin3",
    "/General/highscore",
};
// Splits kSoundEvents: entries 0 to 5 are the hero's loops and entries 6 to 16 are the 11 effects.
constexpr int kCharacterLoopCount = 6;
constexpr int kEffectCount = 11;

// Music by type; 0 is silence, 6 the current stage's music.
const char* const kBackgroundMusic[] = {
    "", "/Music/Background_story", "/Music/Background_home", "/Music/Background_win",
    "/Music/Background_end", "/Music/Background_final",
};
constexpr unsigned kStageMusicType = 6;

const char* const kEffectBuses[] = {"/bruitage", "/Reverb"};
const char* const kMusicBus = "/background";
// Pausing covers every bus, in this order.
const char* const kAllBuses[] = {"/bruitage", "/background", "/Reverb"};

constexpr const char* kEffectsSetting = "effects";
constexpr const char* kMusicSetting = "music";

// Loops are numbered from 1, so loop 2 is "/Oruk/Oruk_jump". Index 0 and out-of-range indexes give
// an empty path, which plays nothing.
std::string characterLoopPath(int index) {
    return index >= 1 && index <= kCharacterLoopCount ? kSoundEvents[index - 1] : "";
}

// Effects are offset past the six loops: effect 0 is "/General/molecule", effect 4 is
// "/General/click" and effect 10 is "/General/highscore".
std::string effectPath(int index) {
    return index >= 0 && index < kEffectCount ? kSoundEvents[kCharacterLoopCount + index] : "";
}

// Type 6 asks the progress store for the stage's path. Type 0 maps to the empty entry, and types 7
// and above give an empty path, so both play silence.
std::string backgroundMusicPath(unsigned type) {
    if (type == kStageMusicType) {
        return oruk::user::sharedUser().getBackground();
    }
    return type < std::size(kBackgroundMusic) ? kBackgroundMusic[type] : "";
}

// Parameters the event lacks are passed over.
void applyParameters(NXAudioEventInstance* instance, const NXAudioNode::Parameters& parameters) {
    for (const auto& [name, fraction] : parameters) {
        if (NXAudioEventInstanceParameter* parameter = instance->parameter(name)) {
            parameter->setValue(fraction);
        }
    }
}

}  // namespace

// The 17 sound events, then the five non-empty music paths, make 22 entries; the stage's music is
// not included.
std::vector<std::string> NXAudioNode::numberedEventPaths() {
    std::vector<std::string> paths(std::begin(kSoundEvents), std::end(kSoundEvents));
    for (const char* music : kBackgroundMusic) {
        if (*music != '\0') {
            paths.push_back(music);
        }
    }
    return paths;
}

NXAudioNode* NXAudioNode::create() {
    auto* node = new NXAudioNode();
    return gx::gxAutoreleaseIfInitialized(node, node->init());
}

NXAudioNode::NXAudioNode()
    : effectsMuted_(oruk::user::sharedUser().getSetting(kEffectsSetting)),
      musicMuted_(oruk::user::sharedUser().getSetting(kMusicSetting)) {}

// The update is unscheduled first so it cannot run on a half-destroyed node. Loop index 0 has an
// empty path, so setCharacterLoop(0) releases the hero's loop.
NXAudioNode::~NXAudioNode() {
    unscheduleUpdate();
    setCharacterLoop(0);
    gx::gxReleaseIfHeld(keptInstances_);
}

bool NXAudioNode::init() {
    // Any state set by an earlier call means this is a second initialisation.
    if (keptInstances_ != nullptr || characterLoop_ != nullptr || characterLoopIndex_ != 0) {
        return false;
    }
    audioSystem_ = NXAudioSystem::sharedAudioSystem();
    if (audioSystem_ == nullptr) {
        return false;
    }
    keptInstances_ = new gx::GxDictionary();
    if (!gx::GxLayer::init()) {
        return false;
    }
    // The fields hold the switches, so both setters see a change and write their buses once.
    setEffectsMuted(!effectsMuted_);
    // With music switched off, the field holds false, so setMusicMuted(true) sees a change and
    // sets the "/background" fader to 0.
    setMusicMuted(!musicMuted_);
    scheduleUpdate();
    return true;
}

void NXAudioNode::update(float delta) {
    gx::GxLayer::update(delta);
    audioSystem_->update();
    // The next element is read before the current one may be removed, so removal does not cut the
    // walk short.
    gx::GxDictElement* element = keptInstances_->getFirstElement();
    while (element != nullptr) {
        gx::GxDictElement* next = element->getNext();
        if (static_cast<NXAudioEventInstance*>(element->getObject())->hasFinished()) {
            keptInstances_->removeObjectForElement(element);
        }
        element = next;
    }
}

// Buses the audio system does not find are skipped.
void NXAudioNode::setFaderLevels(const char* const* buses, int busCount, bool muted) {
    for (int index = 0; index < busCount; ++index) {
        if (NXAudioMixer* bus = audioSystem_->mixer(buses[index])) {
            bus->setFaderLevel(muted ? 0.0f : 1.0f);
        }
    }
}

void NXAudioNode::setEffectsMuted(bool muted) {
    if (muted == effectsMuted_) {
        return;
    }
    effectsMuted_ = muted;
    setFaderLevels(kEffectBuses, static_cast<int>(std::size(kEffectBuses)), muted);
}

void NXAudioNode::setMusicMuted(bool muted) {
    if (muted == musicMuted_) {
        return;
    }
    musicMuted_ = muted;
    setFaderLevels(&kMusicBus, 1, muted);
}

void NXAudioNode::setPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    for (const char* path : kAllBuses) {
        if (NXAudioMixer* bus = audioSystem_->mixer(path)) {
            bus->setPaused(paused);
        }
    }
}

void NXAudioNode::setCharacterLoop(int index) {
    characterLoopIndex_ = index;
    const std::string path = characterLoopPath(index);
    // The new instance is created and started before gxReplaceRetained gives up the old one, which
    // is why the same index restarts the sound.
    NXAudioEventInstance* loop = path.empty() ? nullptr : audioSystem_->createEventInstance(path, true, true);
    gx::gxReplaceRetained(characterLoop_, loop);
}

void NXAudioNode::playEvent(int index, const Parameters& parameters) {
    const std::string path = effectPath(index);
    // The effect is not stored by the node and starts with stopOnRelease false, so it plays to its
    // end.
    NXAudioEventInstance* effect = path.empty() ? nullptr : audioSystem_->createEventInstance(path, true, false);
    if (effect != nullptr) {
        applyParameters(effect, parameters);
    }
}

unsigned NXAudioNode::keptInstanceCount() const {
    return keptInstances_->count();
}

unsigned NXAudioNode::startEvent(const std::string& path) {
    if (path.empty()) {
        return 0;
    }
    NXAudioEventInstance* instance = audioSystem_->createEventInstance(path, true, true);
    if (instance == nullptr) {
        return 0;
    }
    unsigned id = 0;
    // Draws random numbers until one is non-zero and not yet used as a key, so 0 can always mean
    // "nothing kept".
    while (id == 0 || keptInstances_->objectForKey(static_cast<intptr_t>(id)) != nullptr) {
        id = static_cast<unsigned>(std::rand());
    }
    keptInstances_->setObject(instance, static_cast<intptr_t>(id));
    return id;
}

NXAudioEventInstance* NXAudioNode::keptInstance(unsigned id) {
    return static_cast<NXAudioEventInstance*>(keptInstances_->objectForKey(static_cast<intptr_t>(id)));
}

void NXAudioNode::setEventParameters(unsigned id, const Parameters& parameters) {
    if (NXAudioEventInstance* instance = keptInstance(id)) {
        applyParameters(instance, parameters);
    }
}

void NXAudioNode::setEventPosition(unsigned id, float x, float y, float z) {
    if (NXAudioEventInstance* instance = keptInstance(id)) {
        instance->setPosition(x, y, z);
    }
}

// The caller's id is zeroed even when nothing was kept under it.
void NXAudioNode::stopEvent(unsigned& id) {
    keptInstances_->removeObjectForKey(static_cast<intptr_t>(id));
    id = 0;
}

void NXAudioNode::playBackgroundMusic(unsigned type) {
    if (type == audioSystem_->getBackgroundMusicType()) {
        return;
    }
    // The type is recorded before the music is made, so a path the banks lack still counts as the
    // playing type, and the application receives null.
    audioSystem_->setBackgroundMusicType(type);
    const std::string path = backgroundMusicPath(type);
    NXAudioEventInstance* music = path.empty() ? nullptr : audioSystem_->createEventInstance(path, true, true);
    if (oruk::application* application = oruk::application::sharedApplication()) {
        application->setBackgroundMusic(music);
    }
}

}  // namespace noxvale
