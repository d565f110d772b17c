/*
 * Coordinates the bank system's threads. API calls queue commands as closures under commandMutex_.
 * runUpdate runs them under runMutex_, either on the update thread or inline in synchronous mode,
 * then collects bank load results. The counters commandsQueued_ and commandsExecuted_ let
 * flushCommands wait until every command queued before it has run and the load thread has nothing
 * pending. A blocking load is a queued load followed by a flush, and an unload is queued by handle
 * and resolved when it runs.
 */
#include "soundbank/BankSystem.h"

#include <cstring>
#include <new>

namespace soundkit {
namespace studio {

namespace {

// A flush re-wakes the update thread this often while it waits, since bank results arrive
// without waking it.
constexpr std::chrono::milliseconds kFlushWakeInterval{1};
// In synchronous mode, a flush sleeps this long between polls instead of spinning.
constexpr std::chrono::microseconds kSynchronousFlushPause{1};

}  // namespace

BankSystem::~BankSystem() { release(); }

Result BankSystem::initialize(std::uint32_t studioFlags) {
    // A second initialize without a release in between is refused.
    if (runtime_) {
        return kResultInternal;
    }
    std::unique_ptr<RuntimeManager> runtime(new (std::nothrow) RuntimeManager(studioFlags));
    if (!runtime) {
        return kResultOutOfMemory;
    }
    // If start fails, the unique_ptr destroys the runtime and the system stays uninitialized.
    const Result result = runtime->start();
    if (result != kResultOk) {
        return result;
    }
    runtime_ = std::move(runtime);
    synchronousUpdate_ = (studioFlags & kInitSynchronousUpdate) != 0;
    stopping_ = false;
    if (!synchronousUpdate_) {
        // In synchronous mode no thread is created; the caller drives runUpdate through update.
        updateThread_ = std::thread(&BankSystem::updateThreadMain, this);
    }
    return kResultOk;
}

Result BankSystem::release() {
    // The update thread stops first and the runtime forgets the playback layer's effect preparer
    // before that layer goes, so a bank still registering never reaches a freed preparer.
    if (updateThread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(updateMutex_);
            stopping_ = true;
        }
        updateWake_.notify_all();
        updateThread_.join();
    }
    if (runtime_) {
        std::lock_guard<std::mutex> lock(runMutex_);
        runtime_->setEffectPreparer(nullptr);
    }
    if (playback_) {
        playback_->release();
        playback_.reset();
    }
    if (!runtime_) {
        return kResultOk;
    }
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        // Commands still queued run once more before shutdown, under runMutex_ just as in
        // runUpdate.
        std::vector<std::function<Result()>> commands;
        {
            std::lock_guard<std::mutex> commandLock(commandMutex_);
            commands.swap(commands_);
        }
        for (const auto& command : commands) {
            command();
        }
        runtime_->shutDown();
    }
    runtime_.reset();
    return kResultOk;
}

void BankSystem::queueCommand(std::function<Result()> command) {
    {
        std::lock_guard<std::mutex> lock(commandMutex_);
        commands_.push_back(std::move(command));
        commandsQueued_.fetch_add(1);
    }
    wakeUpdateThread();
}

Result BankSystem::runUpdate() {
    std::lock_guard<std::mutex> lock(runMutex_);
    std::vector<std::function<Result()>> commands;
    {
        std::lock_guard<std::mutex> commandLock(commandMutex_);
        // Swapping the batch out under commandMutex_ lets new commands queue while it runs; those
        // wait for the next update.
        commands.swap(commands_);
    }
    Result result = kResultOk;
    for (const auto& command : commands) {
        const Result commandResult = command();
        // The first failing command's result is kept, but every command still runs and counts as
        // executed.
        if (result == kResultOk) {
            result = commandResult;
        }
        commandsExecuted_.fetch_add(1);
    }
    const Result loadResults = runtime_->processLoadResults();
    // Command errors take precedence over load-result errors.
    return result != kResultOk ? result : loadResults;
}

void BankSystem::updateThreadMain() {
    std::unique_lock<std::mutex> lock(updateMutex_);
    while (!stopping_) {
        // The wait times out after kUpdatePeriod, so updates also run periodically without any
        // wake request.
        updateWake_.wait_for(lock, kUpdatePeriod, [this] { return wakeRequested_ || stopping_; });
        if (stopping_) {
            break;
        }
        wakeRequested_ = false;
        // The lock is released during the update, so callers can raise wakes meanwhile.
        lock.unlock();
        const Result result = runUpdate();
        lock.lock();
        Result noError = kResultOk;
        // Only the first error since the last update() is kept; later errors do not overwrite it.
        pendingUpdateError_.compare_exchange_strong(noError, result);
        updateDone_.notify_all();
    }
}

void BankSystem::wakeUpdateThread() {
    // Synchronous mode has no thread to wake; the next update call runs the commands.
    if (synchronousUpdate_) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(updateMutex_);
        wakeRequested_ = true;
    }
    updateWake_.notify_one();
}

Result BankSystem::update() {
    if (!runtime_) {
        return kResultNotInitialised;
    }
    if (playback_) {
        const Result result = playback_->update();
        if (result != kResultOk) {
            return result;
        }
    }
    if (synchronousUpdate_) {
        return runUpdate();
    }
    // Queuing a command already woke the update thread, so a frame with nothing queued takes no
    // lock and wakes nobody.
    if (pendingUpdateError_.load(std::memory_order_relaxed) == kResultOk) {
        return kResultOk;
    }
    // exchange returns the stored error and clears it in one step, so each error is reported once.
    return pendingUpdateError_.exchange(kResultOk);
}

Result BankSystem::flushCommands() {
    if (!runtime_) {
        return kResultNotInitialised;
    }
    // The target is the queued count at this moment. For example, with 5 queued and 3 executed,
    // the flush waits until executed reaches 5 and the load thread's pending count is 0.
    const std::uint64_t target = commandsQueued_.load();
    const auto done = [&] {
        return commandsExecuted_.load() >= target && runtime_->loadThread().pendingCount() == 0;
    };
    if (synchronousUpdate_) {
        Result result = kResultOk;
        while (true) {
            const Result updateResult = runUpdate();
            if (result == kResultOk) {
                result = updateResult;
            }
            if (done()) {
                return result;
            }
            std::this_thread::sleep_for(kSynchronousFlushPause);
        }
    }
    std::unique_lock<std::mutex> lock(updateMutex_);
    while (!done()) {
        wakeRequested_ = true;
        updateWake_.notify_one();
        updateDone_.wait_for(lock, kFlushWakeInterval);
    }
    return kResultOk;
}

Result BankSystem::loadBankFile(const char* path, std::uint32_t flags, Bank* bank) {
    // Null arguments and paths longer than kMaxBankPathLength are refused before anything is
    // queued.
    if (path == nullptr || bank == nullptr || std::strlen(path) > kMaxBankPathLength) {
        return kResultInvalidArgument;
    }
    if (!runtime_) {
        return kResultNotInitialised;
    }
    std::shared_ptr<ShadowBank> shadow = runtime_->createShadowBank();
    const std::string pathCopy(path);
    RuntimeManager* runtime = runtime_.get();
    // The closure holds its own shadow pointer and path copy, so it stays valid after this call
    // returns.
    queueCommand([runtime, shadow, pathCopy, flags] { return runtime->executeLoadCommand(shadow, pathCopy, flags); });
    *bank = Bank(this, shadow->handle());
    if ((flags & kLoadBankNonBlocking) != 0) {
        return kResultOk;
    }
    Result result = flushCommands();
    if (result == kResultOk) {
        result = shadow->loadResult.load();
    }
    // When a blocking load fails, the bank is unloaded and flushed, and the caller gets an empty
    // Bank along with the error.
    if (result != kResultOk) {
        bank->unload();
        flushCommands();
        *bank = Bank();
    }
    return result;
}

Result BankSystem::lookupID(const char* path, Guid* guid) {
    if (path == nullptr || guid == nullptr) {
        return kResultInvalidArgument;
    }
    if (!runtime_) {
        *guid = Guid{};
        return kResultNotInitialised;
    }
    const Result result = runtime_->lookupPath(path, guid);
    if (result != kResultOk) {
        *guid = Guid{};
    }
    return result;
}

Result BankSystem::setCallback(BankCallback callback, std::uint32_t mask) {
    if (!runtime_) {
        return kResultNotInitialised;
    }
    // If the mask lacks the unloaded bit or the callback is empty, any callback set earlier is
    // cleared.
    if ((mask & kCallbackBankUnloaded) == 0 || !callback) {
        runtime_->setBankUnloadedCallback(nullptr);
        return kResultOk;
    }
    runtime_->setBankUnloadedCallback(
        [this, callback](std::uint32_t handle) { callback(Bank(this, handle)); });
    return kResultOk;
}

std::shared_ptr<ShadowBank> BankSystem::shadowBank(std::uint32_t handle) const {
    return runtime_ ? runtime_->findShadowBank(handle) : nullptr;
}

Result BankSystem::unloadBank(std::uint32_t handle) {
    if (!runtime_) {
        return kResultNotInitialised;
    }
    // An unknown handle is refused at once; the command looks the handle up again because the bank
    // may be gone by the time it runs.
    if (!shadowBank(handle)) {
        return kResultInvalidArgument;
    }
    RuntimeManager* runtime = runtime_.get();
    queueCommand([runtime, handle] {
        const std::shared_ptr<ShadowBank> shadow = runtime->findShadowBank(handle);
        std::shared_ptr<BankModel> model = shadow ? shadow->model() : nullptr;
        // A shadow bank that no longer exists, or one with no model, unloads as a successful
        // no-op.
        if (!model) {
            return kResultOk;
        }
        return runtime->requestUnload(std::move(model));
    });
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
