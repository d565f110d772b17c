/*
 * Opens an address by starting a desktop opener program with the address as its only argument.
 * When a recorder is installed, openUrl hands the address to it and starts nothing.
 */
#include "platform/linux/UrlOpener.h"

#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace gx::platform {

namespace {

UrlRecorder& urlRecorder() {
    static UrlRecorder recorder;
    return recorder;
}

}  // namespace

bool startUrlOpener(const char* program, const std::string& url) {
    // An address beginning with '-' would be read by the opener as an option.
    if (url.empty() || url[0] == '-') {
        platformLog("gx: refusing to open the address '%s'", excerpt(url).c_str());
        return false;
    }
    std::string programName(program);
    std::string argument(url);
    char* arguments[] = {programName.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (result != 0) {
        platformLog("gx: could not start %s: %s", program, std::strerror(result));
        return false;
    }
    // The opener is collected when it exits, without holding up the caller.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void setUrlRecorder(UrlRecorder recorder) {
    // An empty recorder makes openUrl start the opener again.
    urlRecorder() = std::move(recorder);
}

bool openUrl(const std::string& url) {
    if (const UrlRecorder& recorder = urlRecorder()) {
        recorder(url);
        return true;
    }
    return startUrlOpener(kDesktopUrlOpener, url);
}

}  // namespace gx::platform
