/*
 * Starts the sound kit, loads the two master banks, and turns event and bus paths into cached ID
 * objects from which descriptions, mixers and event instances are made. The constructor must run
 * first: it creates the studio system, writes the low-level system's current output and buffer
 * settings back onto it, initializes it, and then loads the master bank before its strings bank.
 * Every lookup goes through audioID, which fills the dictionary on the first successful resolve;
 * eventDescription and mixer only add their prefix. Each kit call's result goes to
 * requireKitSuccess or requireBankLoaded along with a description of the call.
 */
#include "game/NXAudioSystem.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/scene/GxApplication.h"
#include "game/AudioKitFailure.h"
#include "game/NXAudioEventDescription.h"
#include "game/NXAudioEventInstance.h"
#include "game/NXAudioID.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/StudioHeaderVersion.h"
#include "soundkit/System.h"

namespace noxvale {

namespace {

// Prepended to the caller's path, so "/General/click" becomes the full path
// "event:/General/click".
constexpr const char* kEventPrefix = "event:";
constexpr const char* kBusPrefix = "bus:";

// Wraps a name in double quotes for failure messages, e.g. Master Bank.bank becomes "Master
// Bank.bank".
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

NXAudioSystem::NXAudioSystem() {
    // loadBank needs studioSystem_, so the kit is started before either bank is loaded.
    startKit();
    loadBank(kMasterBankFile, 0);
    loadBank(kMasterStringsBankFile, 0);
    audioIDs_ = new gx::GxDictionary();
}

NXAudioSystem::~NXAudioSystem() {
    // The cache's hold on the IDs is dropped before the studio system is released; the low-level
    // pointer is only cleared, since it was obtained from the studio system and not created here.
    gx::gxReleaseIfHeld(audioIDs_);
    lowLevelSystem_ = nullptr;
    requireKitSuccess(studioSystem_->release(), "studio::System::release");
}

// The low-level system keeps the output and buffer size it was made with, so the environment's
// output setting (silent, recorded) applies to the game unchanged.
void NXAudioSystem::startKit() {
    using soundkit::studio::System;
    requireKitSuccess(System::create(&studioSystem_, soundkit::studio::kStudioHeaderVersion),
                      "studio::System::create");
    requireKitSuccess(studioSystem_->getLowLevelSystem(&lowLevelSystem_), "studio::System::getLowLevelSystem");
    unsigned bufferLength = 0;
    int bufferCount = 0;
    requireKitSuccess(lowLevelSystem_->getDSPBufferSize(&bufferLength, &bufferCount), "System::getDSPBufferSize");
    soundkit::OutputType output = soundkit::OutputType::AutoDetect;
    requireKitSuccess(lowLevelSystem_->getOutput(&output), "System::getOutput");
    requireKitSuccess(lowLevelSystem_->setOutput(output), "System::setOutput");
    requireKitSuccess(lowLevelSystem_->setDSPBufferSize(bufferLength, bufferCount), "System::setDSPBufferSize");
    // initialize comes after the output and buffer settings and asks for kChannelCount (64)
    // channels.
    requireKitSuccess(studioSystem_->initialize(kChannelCount, 0, 0, nullptr), "studio::System::initialize");
}

NXAudioSystem* NXAudioSystem::sharedAudioSystem() {
    return dynamic_cast<NXAudioSystem*>(gx::GxApplication::sharedApplication());
}

soundkit::studio::Bank NXAudioSystem::loadBank(const std::string& fileName, unsigned flags) {
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    const std::string fullPath = fileUtils->fullPathForFilename(fileName.c_str());
    // A name found nowhere comes back bare: it must not be read from the working folder.
    if (!fileUtils->isAbsolutePath(fullPath)) {
        stopForBank("the bank " + quoted(fileName) + " is not among the resources");
    }
    soundkit::studio::Bank bank;
    // The flags are passed through unchanged; the constructor passes 0 for both banks.
    requireBankLoaded(studioSystem_->loadBankFile(fullPath.c_str(), flags, &bank),
                      "loading the bank " + quoted(fullPath));
    // The bus count is not kept; only the success of the query on the freshly loaded bank is
    // checked.
    int busCount = 0;
    requireKitSuccess(bank.getBusCount(&busCount), "counting the buses of the bank " + quoted(fullPath));
    return bank;
}

void NXAudioSystem::update() {
    requireKitSuccess(studioSystem_->update(), "studio::System::update");
}

NXAudioID* NXAudioSystem::audioID(const std::string& fullPath) {
    // The dictionary is keyed by the full prefixed path, so "event:/x" and "bus:/x" are separate
    // entries.
    auto* cached = static_cast<NXAudioID*>(audioIDs_->objectForKey(fullPath));
    if (cached != nullptr) {
        return cached;
    }
    // On a miss NXAudioID::create is asked, and only a non-null result is stored, so a path the
    // banks do not hold is tried again on every call.
    NXAudioID* found = NXAudioID::create(studioSystem_, fullPath);
    if (found != nullptr) {
        audioIDs_->setObject(found, fullPath);
    }
    return found;
}

NXAudioEventDescription* NXAudioSystem::eventDescription(const std::string& path) {
    NXAudioID* id = audioID(kEventPrefix + path);
    // A path that does not resolve gives null here, with no further kit call.
    return id != nullptr ? id->eventDescription() : nullptr;
}

NXAudioMixer* NXAudioSystem::mixer(const std::string& path) {
    NXAudioID* id = audioID(kBusPrefix + path);
    return id != nullptr ? id->mixer() : nullptr;
}

NXAudioEventInstance* NXAudioSystem::createEventInstance(const std::string& path, bool start, bool stopOnRelease) {
    NXAudioEventDescription* description = eventDescription(path);
    // A missing event does not return early: it reaches NXAudioEventInstance::create as a null
    // handle.
    return NXAudioEventInstance::create(description != nullptr ? description->getHandle() : nullptr, start,
                                        stopOnRelease);
}

}  // namespace noxvale
