#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace gx::platform {

class HostRunLoop;

// A wake-up channel into a run loop: any thread sends, the run loop's thread runs the handler.
// Several sends before the run loop comes round run the handler once.
class MessagePort {
public:
    explicit MessagePort(std::function<void()> handler) : handler_(std::move(handler)) {}
    MessagePort(const MessagePort&) = delete;
    MessagePort& operator=(const MessagePort&) = delete;

    // Any thread.
    void send();

private:
    friend class HostRunLoop;

    std::function<void()> handler_;
    std::atomic<bool> pending_{false};
    std::atomic<HostRunLoop*> runLoop_{nullptr};
};

// The main thread's run loop between frames: the shell runs it once per pass of its main loop,
// tests wait on it for messages from other threads.
class HostRunLoop {
public:
    static HostRunLoop& main();

    // Main thread. A port belongs to one run loop until removed.
    void addPort(MessagePort* port);
    void removePort(MessagePort* port);

    // Runs the handlers of the ports that received a message; the number run.
    int runPending();
    // Runs messages as they arrive until `done` answers true or the time is up; whether done.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // Called from the sending thread after every send, so a loop blocked elsewhere (an event
    // wait) wakes up as well.
    void setWakeHook(std::function<void()> hook);

private:
    friend class MessagePort;
    void signal();

    std::mutex mutex_;
    std::condition_variable messageArrived_;
    std::vector<MessagePort*> ports_;
    std::function<void()> wakeHook_;
    bool signalled_ = false;
};

}  // namespace gx::platform
