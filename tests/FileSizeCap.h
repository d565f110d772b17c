#pragma once

// Writes beyond a size fail while a cap lives, as on a full disk; the process's limit and the signal
// that would end the process are put back after.

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

}  // namespace test_support
