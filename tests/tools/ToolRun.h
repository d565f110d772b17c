#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"

namespace tools::test {

// How a tool's run ended: its exit status (-1 when a signal ended it) and what it wrote.
struct ToolRun {
    int exitStatus = -1;
    std::string outputText;
    std::string errorText;
};

inline std::string takeFile(const std::string& path) {
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

// Runs a command line through the shell.
inline ToolRun runTool(const std::string& commandLine) {
    static int runs = 0;
    const std::string stem =
        test_support::scratchFolder() + "tool-run-" + std::to_string(getpid()) + "-" + std::to_string(runs++);
    const int status =
        std::system((commandLine + " >\"" + stem + ".out\" 2>\"" + stem + ".err\"").c_str());
    ToolRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.outputText = takeFile(stem + ".out");
    run.errorText = takeFile(stem + ".err");
    return run;
}

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A link at `path` to the device that refuses every write as a full disk does. A tool that wrongly
// replaced or removed its output would replace or remove the link, never the device.
inline bool makeFullDiskLink(const std::string& path) { return symlink("/dev/full", path.c_str()) == 0; }

inline bool isLinkToFullDisk(const std::string& path) {
    struct stat status {};
    char target[32] = {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
           readlink(path.c_str(), target, sizeof target - 1) > 0 && std::string(target) == "/dev/full";
}

// One line, ending in a newline.
inline bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

}  // namespace tools::test
