#include "platform/ios/DemoApplication.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    ShellOptions options;
    std::string error;
    if (!parseShellOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "oruk: %s (oruk --help lists the options)\n", error.c_str());
        return kExitBadInput;
    }
    return runShell(options, [] { return std::make_unique<DemoApplication>(); });
}
