#include "game/AudioKitFailure.h"

#include <cstdio>
#include <cstdlib>

namespace noxvale {

void requireKitSuccess(soundkit::Result result, const std::string& call) {
    if (result != soundkit::kResultOk) {
        stopForSound(call + " failed with result " + std::to_string(result));
    }
}

void stopForSound(const std::string& reason) {
    std::fprintf(stderr, "oruk: sound kit: %s\n", reason.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace noxvale
