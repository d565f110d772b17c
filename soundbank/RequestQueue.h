#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "soundbank/BankModel.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

enum class LoadRequestKind : std::uint32_t { Unload = 0, Load = 1, Stop = 2 };

struct LoadRequest {
    LoadRequestKind kind = LoadRequestKind::Load;
    // Filled by the load thread.
    Result result = kResultOk;
    std::shared_ptr<BankModel> model;
};

// First-in first-out queue of load requests between the update thread and the bank load thread.
// With `waitable`, a consumer can sleep until an entry arrives.
class RequestQueue {
public:
    explicit RequestQueue(bool waitable) : waitable_(waitable) {}

    void push(LoadRequest request);
    // The oldest entry without waiting; kResultNotFound when the queue is empty.
    Result tryPop(LoadRequest* request);
    // Waits for an entry (waitable queues only).
    LoadRequest waitPop();

private:
    const bool waitable_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<LoadRequest> entries_;
};

}  // namespace studio
}  // namespace soundkit
