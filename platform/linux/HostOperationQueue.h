#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace gx::platform {

// A queue that runs its operations one after another, in the order they were added, on a thread of
// its own. Destroying the queue lets the operations already added finish first.
class HostOperationQueue {
public:
    HostOperationQueue();
    ~HostOperationQueue();
    HostOperationQueue(const HostOperationQueue&) = delete;
    HostOperationQueue& operator=(const HostOperationQueue&) = delete;

    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> pending_;
    bool running_ = false;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace gx::platform
