#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "soundbank/RequestQueue.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// The "Studio bank load thread": reads the banks that the update thread posts, one at a time, and
// hands each request back on the result queue, which the update thread drains.
class BankLoadThread {
public:
    BankLoadThread() = default;
    ~BankLoadThread();
    BankLoadThread(const BankLoadThread&) = delete;
    BankLoadThread& operator=(const BankLoadThread&) = delete;

    // kResultInternal when already started.
    Result start();
    // Posts a stop request behind every pending one and joins the thread.
    void stop();

    void postRequest(LoadRequest request);
    // kResultNotFound when no result is waiting.
    Result popResult(LoadRequest* request);
    // Called by the update thread once it has dealt with a popped result.
    void finishRequest();
    // Requests posted and not yet finished.
    std::int32_t pendingCount() const { return pending_.load(); }

private:
    void threadMain();

    RequestQueue requests_{true};
    RequestQueue results_{false};
    std::thread thread_;
    std::atomic<std::int32_t> pending_{0};
};

}  // namespace studio
}  // namespace soundkit
