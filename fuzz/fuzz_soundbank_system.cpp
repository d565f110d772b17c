// Any bytes loaded as a bank file the way the game loads one: the blocking load in a Studio system
// (read, registration), a lookup of every path of its string table, an instance of every event
// made and started, a few updates on the silent output, then the unload.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "soundbank/PathTable.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"

namespace {

namespace studio = soundkit::studio;

constexpr int kChannels = 32;
constexpr int kUpdates = 3;
// Paths are read into this fixed buffer; only a path read with kResultOk is then looked up, and
// the needed size is not used.
constexpr std::size_t kPathBufferSize = 1024;

// Built on the first call and kept for the whole process: the low-level output is set to no sound
// before initialize, and every input loads its bank into this one system.
studio::System& fuzzedSystem() {
    static studio::System* const system = [] {
        auto* made = new studio::System;
        soundkit::System* lowLevel = nullptr;
        made->getLowLevelSystem(&lowLevel);
        lowLevel->setOutput(soundkit::OutputType::NoSound);
        made->initialize(kChannels, studio::kInitSynchronousUpdate, 0, nullptr);
        return made;
    }();
    return *system;
}

// The process id in the name keeps each fuzzing process on a file of its own.
const std::string& bankPath() {
    static const std::string path = "/tmp/fuzz_soundbank_system_" + std::to_string(getpid()) + ".bank";
    return path;
}

void lookUpEveryPath(studio::System& system, const studio::PathTable& table) {
    char path[kPathBufferSize];
    for (std::size_t index = 0; index < table.guids.size(); ++index) {
        soundkit::Guid guid;
        std::size_t needed = 0;
        if (studio::getPathFromStringTable(table, static_cast<int>(index), &guid, path, sizeof path, &needed) ==
            soundkit::kResultOk) {
            system.lookupID(path, &guid);
        }
    }
}

// Each event of the model is found by its id, and an instance is made, started and released at
// once; an event whose lookup or creation fails is skipped.
void playEveryEvent(studio::System& system, const studio::BankModel& bank) {
    for (const auto& event : bank.events) {
        studio::EventDescription* description = nullptr;
        studio::EventInstance* instance = nullptr;
        if (system.getEventByID(&event->id, &description) == soundkit::kResultOk &&
            description->createInstance(&instance) == soundkit::kResultOk) {
            instance->start();
            instance->release();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The stream lives in its own block so it is closed, and its bytes written, before the
        // system opens the file.
        std::ofstream file(bankPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    studio::System& system = fuzzedSystem();
    studio::Bank bank;
    if (system.loadBankFile(bankPath().c_str(), 0, &bank) == soundkit::kResultOk) {
        // The parsed model is reached through the shadow bank of this handle; either may be
        // absent, and the path table is optional as well.
        const std::shared_ptr<studio::ShadowBank> shadow = system.runtime()->findShadowBank(bank.handle());
        const std::shared_ptr<studio::BankModel> model = shadow ? shadow->model() : nullptr;
        if (model && model->pathTable) {
            lookUpEveryPath(system, *model->pathTable);
        }
        if (model) {
            playEveryEvent(system, *model);
        }
        for (int update = 0; update < kUpdates; ++update) {
            system.update();
        }
        // The unload is followed by a flush of commands and one more update within this input,
        // ahead of the next input's load into the same system.
        bank.unload();
        system.flushCommands();
        system.update();
    }
    // The file is removed whether or not it loaded.
    std::remove(bankPath().c_str());
    return 0;
}
