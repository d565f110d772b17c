/*
 * Each port sets an atomic pending flag and signals the run loop it belongs to. The run loop
 * collects the flagged ports under its mutex and runs their handlers after releasing it. A signal
 * also sets signalled_ and calls the wake hook, so runUntil or an outside event wait can return.
 */
#include "platform/linux/HostRunLoop.h"

#include <algorithm>

namespace gx::platform {

void MessagePort::send() {
    pending_.store(true);
    if (HostRunLoop* runLoop = runLoop_.load()) {
        runLoop->signal();
    }
}

HostRunLoop& HostRunLoop::main() {
    // Never destroyed: threads that outlive main() may still send to it while the process exits.
    static HostRunLoop* runLoop = new HostRunLoop();
    return *runLoop;
}

void HostRunLoop::addPort(MessagePort* port) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(ports_.begin(), ports_.end(), port) == ports_.end()) {
        ports_.push_back(port);
    }
    // A send before addPort leaves its flag set, so the handler runs on the first runPending after
    // it.
    port->runLoop_.store(this);
}

void HostRunLoop::removePort(MessagePort* port) {
    std::lock_guard<std::mutex> lock(mutex_);
    ports_.erase(std::remove(ports_.begin(), ports_.end(), port), ports_.end());
    port->runLoop_.store(nullptr);
}

void HostRunLoop::setWakeHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    wakeHook_ = std::move(hook);
}

void HostRunLoop::signal() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
        hook = wakeHook_;
    }
    messageArrived_.notify_all();
    if (hook) {
        hook();
    }
}

int HostRunLoop::runPending() {
    std::vector<MessagePort*> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = false;
        for (MessagePort* port : ports_) {
            // exchange clears the flag as it reads it, so all sends since the last pass run the
            // handler once.
            if (port->pending_.exchange(false)) {
                ready.push_back(port);
            }
        }
    }
    for (MessagePort* port : ready) {
        port->handler_();
    }
    return static_cast<int>(ready.size());
}

bool HostRunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        runPending();
        if (done()) {
            return true;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // runPending clears signalled_ before running handlers, so a send made meanwhile leaves it
        // set and this wait returns at once. On timeout, one more pass lets a message that just
        // arrived still count.
        if (!messageArrived_.wait_until(lock, deadline, [this] { return signalled_; })) {
            lock.unlock();
            runPending();
            return done();
        }
    }
}

}  // namespace gx::platform
