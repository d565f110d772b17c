#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "soundbank/Bank.h"
#include "soundbank/Guid.h"
#include "soundbank/Result.h"
#include "soundbank/RuntimeManager.h"

namespace soundkit {
namespace studio {

// A layer that plays the loaded banks: it rides on the Studio system's update (on the caller's
// thread) and is released before the banks are unloaded.
class PlaybackHooks {
public:
    virtual ~PlaybackHooks() = default;
    virtual Result update() = 0;
    virtual void release() = 0;
};

// Studio initialisation flag: no update thread; `update` does the Studio update on the caller's
// thread.
constexpr std::uint32_t kInitSynchronousUpdate = 0x4;
// `loadBankFile` flags.
constexpr std::uint32_t kLoadBankNonBlocking = 0x1;
constexpr std::uint32_t kLoadBankDecompressSamples = 0x2;
// Longest bank path accepted, in characters.
constexpr std::size_t kMaxBankPathLength = 511;
// Callback mask bit: tell the application when a bank has been unloaded.
constexpr std::uint32_t kCallbackBankUnloaded = 0x4;

// The Studio system as far as banks go: commands queued by the caller and executed in order by
// the Studio update (on the "Studio update thread", or inside `update` with
// kInitSynchronousUpdate), bank reads on the bank load thread, and path lookups. The sound kit's
// system builds its playback on it.
class BankSystem {
public:
    using BankCallback = std::function<void(Bank bank)>;

    BankSystem() = default;
    ~BankSystem();
    BankSystem(const BankSystem&) = delete;
    BankSystem& operator=(const BankSystem&) = delete;

    Result initialize(std::uint32_t studioFlags);
    bool isInitialized() const { return runtime_ != nullptr; }
    // Stops the threads and unloads every bank.
    Result release();
    Result update();
    // Returns when every queued command has run and no bank load request is pending.
    Result flushCommands();

    // Queues the load of a bank file and gives its handle at once. Without kLoadBankNonBlocking
    // it waits for the load and returns its result; a bank that failed is unloaded again and
    // the handle given back invalid.
    Result loadBankFile(const char* path, std::uint32_t flags, Bank* bank);
    Result lookupID(const char* path, Guid* guid);
    Result setCallback(BankCallback callback, std::uint32_t mask);

    // The runtime behind the system, for the parts of the kit that use registered objects.
    RuntimeManager* runtime() { return runtime_.get(); }

protected:
    PlaybackHooks* playbackHooks() const { return playback_.get(); }
    void setPlaybackHooks(std::unique_ptr<PlaybackHooks> playback) { playback_ = std::move(playback); }

private:
    friend class Bank;

    static constexpr std::chrono::milliseconds kUpdatePeriod{20};

    void queueCommand(std::function<Result()> command);
    Result runUpdate();
    void updateThreadMain();
    void wakeUpdateThread();
    Result unloadBank(std::uint32_t handle);
    std::shared_ptr<ShadowBank> shadowBank(std::uint32_t handle) const;

    std::unique_ptr<RuntimeManager> runtime_;
    bool synchronousUpdate_ = false;

    std::mutex commandMutex_;
    std::vector<std::function<Result()>> commands_;
    std::atomic<std::uint64_t> commandsQueued_{0};
    std::atomic<std::uint64_t> commandsExecuted_{0};

    // The update thread sleeps on `updateWake_` between periods; flushes wait on `updateDone_`.
    std::thread updateThread_;
    std::mutex updateMutex_;
    std::condition_variable updateWake_;
    std::condition_variable updateDone_;
    bool wakeRequested_ = false;
    bool stopping_ = false;
    // The first error of the update thread since the caller last asked.
    std::atomic<Result> pendingUpdateError_{kResultOk};
    // Serialises Studio updates: the update thread's and a release's final one.
    std::mutex runMutex_;

    std::unique_ptr<PlaybackHooks> playback_;
};

}  // namespace studio
}  // namespace soundkit
