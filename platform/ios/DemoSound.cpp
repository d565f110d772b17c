/*
 * Owns a sound-kit studio system for the demo. Construction registers it as a pad observer, starts
 * the kit and loads the two banks, stopping at the first failure. Any failure goes through giveUp,
 * which logs and releases the kit. The update and playback both check for a released kit, so the
 * demo carries on silent. A validate press plays the click as a one-shot event.
 */
#include "platform/ios/DemoSound.h"

#include "engine/core/GxFileUtils.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioHeaderVersion.h"
#include "soundkit/System.h"

#include <cstdio>
#include <string>

namespace {

namespace pad = oruk::commons::notification::pad;
namespace studio = soundkit::studio;

// The second bank holds the string table through which event paths are found.
constexpr const char* kBankFiles[] = {"Master Bank.bank", "Master Bank.bank.strings"};

std::string withResult(const std::string& reason, int result) {
    // For example, the reason "x" with result -3 gives "x (kit result -3)".
    return reason + " (kit result " + std::to_string(result) + ")";
}

}  // namespace

DemoSound::DemoSound() {
    pad::observers().insert(this);
    if (!startKit()) {
        return;
    }
    for (const char* fileName : kBankFiles) {
        if (!loadBank(fileName)) {
            return;
        }
    }
}

DemoSound::~DemoSound() {
    pad::observers().erase(this);
    if (studio_ != nullptr) {
        studio_->release();
    }
}

// The game's order: create, take the low-level system, keep its buffer size and output as found
// (so the output settings of the environment apply), then initialise both.
bool DemoSound::startKit() {
    int result = studio::System::create(&studio_, studio::kStudioHeaderVersion);
    if (result != soundkit::kResultOk) {
        giveUp(withResult("the sound kit could not be made", result));
        return false;
    }
    soundkit::System* lowLevel = nullptr;
    unsigned bufferLength = 0;
    int bufferCount = 0;
    soundkit::OutputType output = soundkit::OutputType::AutoDetect;
    result = studio_->getLowLevelSystem(&lowLevel);
    // Each step runs only when every step before it succeeded, so result holds the first failure,
    // and the single check below reports it.
    if (result == soundkit::kResultOk) {
        result = lowLevel->getDSPBufferSize(&bufferLength, &bufferCount);
    }
    if (result == soundkit::kResultOk) {
        result = lowLevel->getOutput(&output);
    }
    if (result == soundkit::kResultOk) {
        // The output read just before is set back unchanged, as is the buffer size below.
        result = lowLevel->setOutput(output);
    }
    if (result == soundkit::kResultOk) {
        result = lowLevel->setDSPBufferSize(bufferLength, bufferCount);
    }
    if (result == soundkit::kResultOk) {
        result = studio_->initialize(kChannelCount, 0, 0, nullptr);
    }
    if (result != soundkit::kResultOk) {
        giveUp(withResult("the sound kit did not start", result));
        return false;
    }
    return true;
}

bool DemoSound::loadBank(const char* fileName) {
    // A name the resources do not hold comes back relative: it must not be read from the working folder.
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    const std::string path = fileUtils->fullPathForFilename(fileName);
    // A path that did not resolve to an absolute one means the file was not found among the
    // resources.
    if (!fileUtils->isAbsolutePath(path)) {
        giveUp(std::string("\"") + fileName + "\" is not among the resources");
        return false;
    }
    studio::Bank bank;
    int busCount = 0;
    int result = studio_->loadBankFile(path.c_str(), 0, &bank);
    if (result == soundkit::kResultOk) {
        // The bus count query runs only after a successful load, and its failure is treated like a
        // load failure.
        result = bank.getBusCount(&busCount);
    }
    if (result != soundkit::kResultOk) {
        giveUp(withResult(path + " could not be loaded", result));
        return false;
    }
    return true;
}

void DemoSound::update(float) {
    if (studio_ != nullptr) {
        const int result = studio_->update();
        // After a failure, giveUp has released the kit, so later updates do nothing.
        if (result != soundkit::kResultOk) {
            giveUp(withResult("the sound kit's update failed", result));
        }
    }
}

void DemoSound::handle(pad::button pressedButton, bool pressed) {
    if (pressedButton == pad::validate && pressed) {
        playOneShot(kClickEvent);
    }
}

// Started and handed back to the kit at once: it plays to its end and is freed by a later update.
void DemoSound::playOneShot(const char* path) {
    soundkit::Guid id;
    studio::EventDescription* description = nullptr;
    studio::EventInstance* instance = nullptr;
    // Short-circuits in order: path to ID, ID to description, description to instance. Any lookup
    // that fails drops the sound silently without giving up the kit.
    if (studio_ == nullptr || studio_->lookupID(path, &id) != soundkit::kResultOk ||
        studio_->getEventByID(&id, &description) != soundkit::kResultOk ||
        description->createInstance(&instance) != soundkit::kResultOk) {
        return;
    }
    int result = instance->start();
    // Released whether or not the start succeeded; a release failure is reported only when the
    // start succeeded, so the start's error wins.
    const int releaseResult = instance->release();
    if (result == soundkit::kResultOk) {
        result = releaseResult;
    }
    if (result != soundkit::kResultOk) {
        giveUp(withResult("an event could not be played", result));
    }
}

void DemoSound::giveUp(const std::string& reason) {
    std::fprintf(stderr, "oruk: no sound: %s\n", reason.c_str());
    if (studio_ != nullptr) {
        // Set to null so the destructor and the other methods see the kit as gone and do not
        // release it twice.
        studio_->release();
        studio_ = nullptr;
    }
}
