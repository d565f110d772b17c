#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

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

    std::atomic<BankLoadingState> loadingState{BankLoadingState::Unloaded};
    std::atomic<Result> loadResult{kResultNotReady};
    // Touched by the update thread only.
    bool loadPending = false;
    bool unloadPending = false;
    std::shared_ptr<BankModel> model;
    // Sample-data loads of this bank that are still running; an unload waits for them.
    std::atomic<int> sampleDataLoads{0};

private:
    std::uint32_t handle_;
};

}  // namespace studio
}  // namespace soundkit
