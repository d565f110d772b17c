#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "soundbank/BankLoadThread.h"
#include "soundbank/BankModel.h"
#include "soundbank/GuidRepository.h"
#include "soundbank/ObjectRegistry.h"
#include "soundbank/Result.h"
#include "soundbank/ShadowBank.h"

namespace soundkit {
namespace studio {

// Prepares a bank's effects against the low-level kit's DSP descriptions when the bank is
// registered: creates each built-in effect's DSP by type, finds each plug-in by name, and matches
// the stored parameter values. The kit that owns the DSPs installs it.
class EffectPreparer {
public:
    virtual ~EffectPreparer() = default;
    virtual Result prepareBuiltinEffect(BuiltinEffect& effect) = 0;
    virtual Result preparePluginEffect(PluginEffect& effect) = 0;
};

// Studio initialisation flag: a plug-in effect that fails or is missing does not fail its bank.
constexpr std::uint32_t kInitAllowMissingPlugins = 0x2;

// The Studio runtime's side of bank loading: handles and their shadow banks, the bank load
// thread, registration of read banks, unloading, and path lookup over the loaded banks. Apart
// from the handle operations and `lookupPath`, everything runs on the update thread.
class RuntimeManager {
public:
    explicit RuntimeManager(std::uint32_t studioFlags) : studioFlags_(studioFlags) {}
    ~RuntimeManager();
    RuntimeManager(const RuntimeManager&) = delete;
    RuntimeManager& operator=(const RuntimeManager&) = delete;

    Result start();
    // Stops the load thread, completes what came back and unloads every bank.
    void shutDown();

    ObjectRegistry& registry() { return registry_; }
    BankLoadThread& loadThread() { return loadThread_; }
    void setEffectPreparer(EffectPreparer* preparer) { effectPreparer_ = preparer; }
    void setBankUnloadedCallback(std::function<void(std::uint32_t handle)> callback);

    // Handles (any thread).
    std::shared_ptr<ShadowBank> createShadowBank();
    std::shared_ptr<ShadowBank> findShadowBank(std::uint32_t handle) const;

    // Update thread.
    Result executeLoadCommand(const std::shared_ptr<ShadowBank>& shadow, const std::string& path, std::uint32_t flags);
    Result requestLoad(const std::shared_ptr<BankModel>& model);
    Result requestUnload(std::shared_ptr<BankModel> model);
    Result processLoadResults();
    Result registerLoadedBank(const std::shared_ptr<BankModel>& model);
    Result unloadBank(std::shared_ptr<BankModel> model);
    Result setLoadResult(ShadowBank& shadow, Result result);

    // Any thread: the GUID of a path from the path tables of the loaded banks, in table order.
    Result lookupPath(const char* path, Guid* guid) const;
    std::shared_ptr<BankModel> findLoadedBank(const Guid& guid) const;
    std::uint32_t loadedBankCount() const;
    // Banks unloaded so far, so that what was made from a bank's objects can be checked only
    // after one went.
    std::uint64_t unloadCount() const { return unloadCount_.load(); }

private:
    friend class SampleDataUse;

    Result prepareEffects(BankModel& model);
    void detachSampleData(BankModel& model, ShadowBank* shadow);
    void linkEventBackReferences(BankModel& model);
    void passWaveformLoadingModes(BankModel& model);
    BankModel* otherHolderOf(const Waveform& waveform, const BankModel& leaving) const;

    const std::uint32_t studioFlags_;
    ObjectRegistry registry_;
    BankLoadThread loadThread_;
    EffectPreparer* effectPreparer_ = nullptr;

    mutable std::mutex handlesMutex_;
    std::map<std::uint32_t, std::shared_ptr<ShadowBank>> shadowBanks_;
    std::uint32_t nextHandle_ = 1;
    std::function<void(std::uint32_t)> bankUnloaded_;

    // Guards the loaded-bank table and the list of banks with an "STBL" block, which path lookups
    // read from other threads.
    mutable std::mutex runtimeMutex_;
    GuidRepository<std::shared_ptr<BankModel>> loadedBanks_;
    std::vector<BankModel*> stringBlockBanks_;

    // Guards what a sample-data use reads of a registered waveform (its bank and loading mode)
    // and of its bank's link to the shadow bank, whose count of sample-data loads it raises.
    std::mutex sampleDataMutex_;
    std::atomic<std::uint64_t> unloadCount_{0};
};

}  // namespace studio
}  // namespace soundkit
