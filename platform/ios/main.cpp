#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    ShellOptions options;
    std::string error;
    if (!parseShellOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "oruk: %s\n%s", error.c_str(), shellUsage());
        return 2;
    }
    return runShell(options);
}
