#pragma once

#include <cstdint>

#include "soundbank/Result.h"
#include "soundbank/ShadowBank.h"

namespace soundkit {
namespace studio {

class BankSystem;

// A public bank handle: an integer that the Studio system maps to its shadow bank, so a handle
// kept after its bank was unloaded is simply no longer valid. A handle must not outlive its system.
class Bank {
public:
    Bank() = default;

    bool isValid() const;
    std::uint32_t handle() const { return handle_; }

    // Queues the unload; it runs on the update thread (after the bank's load, when one is pending).
    Result unload() const;
    Result getLoadingState(BankLoadingState* state) const;
    // The result of the bank's load: kResultNotReady while it is loading.
    Result getLoadResult(Result* result) const;
    // Buses of every kind that the loaded bank holds; kResultNotReady until the bank is loaded.
    Result getBusCount(int* count) const;

private:
    friend class BankSystem;
    Bank(BankSystem* system, std::uint32_t handle) : system_(system), handle_(handle) {}

    BankSystem* system_ = nullptr;
    std::uint32_t handle_ = 0;
};

}  // namespace studio
}  // namespace soundkit
