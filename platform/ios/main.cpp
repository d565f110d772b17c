#include "platform/ios/GameApplication.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Mesa's software renderer frees and reallocates large buffers every frame; with malloc's default trim
// threshold those pages go back to the kernel and are faulted in again next frame (a third of a frame's
// time with thousands of sprites).
constexpr int kMallocTrimThreshold = 512 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, kMallocTrimThreshold);
    ShellOptions options;
    std::string error;
    if (!parseShellOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "oruk: %s (oruk --help lists the options)\n", error.c_str());
        return kExitBadInput;
    }
    return runShell(options, [] { return std::make_unique<GameApplication>(); });
}
