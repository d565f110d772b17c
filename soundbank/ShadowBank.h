#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "soundbank/BankModel.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Load result of a bank that has not finished loading, or has been unloaded.
constexpr Result kResultNotReady = 46;

enum class BankLoadingState : int { Unloading = 0, Unloaded = 1, Loading = 2, Loaded = 3, Error = 4 };

// The record behind a public bank handle. State and result are read from the caller's thread
// while the update thread changes them.
class ShadowBank {
public:
    explicit ShadowBank(std::uint32_t handle) : handle_(handle) {}

    std::uint32_t handle() const { return handle_; }

    // The model is set and cleared on the update thread and read from the caller's thread.
    std::shared_ptr<BankModel> model() const {
        std::lock_guard<std::mutex> lock(modelMutex_);
        return model_;
    }
    void setModel(std::shared_ptr<BankModel> model) {
        std::lock_guard<std::mutex> lock(modelMutex_);
        model_ = std::move(model);
    }

    std::atomic<BankLoadingState> loadingState{BankLoadingState::Unloaded};
    std::atomic<Result> loadResult{kResultNotReady};
    // Touched by the update thread only.
    bool loadPending = false;
    bool unloadPending = false;
    // Sample-data loads of this bank that are still running; an unload waits for them.
    std::atomic<int> sampleDataLoads{0};

private:
    std::uint32_t handle_;
    mutable std::mutex modelMutex_;
    std::shared_ptr<BankModel> model_;
};

}  // namespace studio
}  // namespace soundkit
