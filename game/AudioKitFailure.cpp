#include "game/AudioKitFailure.h"

#include <cstdio>
#include <cstdlib>

namespace noxvale {

namespace {

[[noreturn]] void stop(const std::string& reason, int status) {
    std::fprintf(stderr, "oruk: sound kit: %s\n", reason.c_str());
    std::fflush(nullptr);
    // Not exit(): the failure comes from inside the game's frame or its start, with the kit's threads
    // running; destroying the process's objects under them could hang or crash on the way out.
    std::_Exit(status);
}

}  // namespace

void requireKitSuccess(soundkit::Result result, const std::string& call) {
    if (result != soundkit::kResultOk) {
        stopForSound(call + " failed with result " + std::to_string(result));
    }
}

void requireBankLoaded(soundkit::Result result, const std::string& call) {
    if (result != soundkit::kResultOk) {
        stopForBank(call + " failed with result " + std::to_string(result));
    }
}

void stopForSound(const std::string& reason) {
    stop(reason, kExitStatusSoundKit);
}

void stopForBank(const std::string& reason) {
    stop(reason, kExitStatusSoundBank);
}

}  // namespace noxvale
