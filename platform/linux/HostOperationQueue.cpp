/*
 * Runs operations on one worker thread started by the constructor. The worker takes them from a
 * mutex-guarded deque and runs each outside the lock. A single condition variable wakes both the
 * worker and any waiter.
 */
#include "platform/linux/HostOperationQueue.h"

namespace gx::platform {

HostOperationQueue::HostOperationQueue() : thread_([this] { run(); }) {}

HostOperationQueue::~HostOperationQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HostOperationQueue::addOperation(std::function<void()> operation) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(operation));
    }
    changed_.notify_all();
}

void HostOperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Both conditions are needed: an empty deque alone would return while the last operation is
    // still running.
    changed_.wait(lock, [this] { return pending_.empty() && !running_; });
}

void HostOperationQueue::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !pending_.empty(); });
        // Reached only when closing, so the worker leaves once the deque is drained.
        if (pending_.empty()) {
            return;
        }
        std::function<void()> operation = std::move(pending_.front());
        pending_.pop_front();
        running_ = true;
        lock.unlock();
        operation();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace gx::platform
