/*
 * Holds a first-in first-out queue of load requests under one mutex. push appends and, on a
 * waitable queue, wakes one waiting consumer. tryPop returns at once, while waitPop sleeps until
 * an entry is there.
 */
#include "soundbank/RequestQueue.h"

#include <utility>

namespace soundkit {
namespace studio {

void RequestQueue::push(LoadRequest request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(std::move(request));
    }
    // The waiter is woken after the lock is released, so it does not wake only to block on the
    // mutex.
    if (waitable_) {
        arrived_.notify_one();
    }
}

Result RequestQueue::tryPop(LoadRequest* request) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.empty()) {
        return kResultNotFound;
    }
    *request = std::move(entries_.front());
    entries_.pop_front();
    return kResultOk;
}

LoadRequest RequestQueue::waitPop() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers spurious wakeups and entries that were pushed before the wait began.
    arrived_.wait(lock, [this] { return !entries_.empty(); });
    LoadRequest request = std::move(entries_.front());
    entries_.pop_front();
    return request;
}

}  // namespace studio
}  // namespace soundkit
