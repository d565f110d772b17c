/*
 * Runs the Studio side of bank loading, spread over three threads of use. A handle is issued
 * together with its shadow bank. executeLoadCommand gives the shadow a fresh BankModel and posts
 * it to the load thread. processLoadResults drains what comes back on the update thread: it
 * registers each read bank and records the outcome in its shadow. unloadBank undoes registration
 * and reports the handle through the unloaded callback. handlesMutex_ guards handles and the
 * callback, runtimeMutex_ guards the loaded-bank table and the string-block list, and
 * sampleDataMutex_ guards a waveform's bank and loading mode; sampleDataMutex_ is held while
 * runtimeMutex_ is taken, never the other way round.
 */
#include "soundbank/RuntimeManager.h"

#include <algorithm>
#include <new>
#include <thread>

#include "soundbank/BankRegistration.h"

namespace soundkit {
namespace studio {

namespace {

// Banks of these versions and older keep no primary-event count / no waveform loading mode.
constexpr std::uint32_t kLastVersionWithoutPrimaryEventCount = 64;
// registerLoadedBank compares a bank's format version against this: at or below it, each
// waveform's loading mode is copied from the instruments that use it.
constexpr std::uint32_t kLastVersionWithInstrumentLoadingMode = 69;

}  // namespace

// Destruction runs the same shutdown, so banks still registered are unloaded while the registry
// and load thread still exist.
RuntimeManager::~RuntimeManager() { shutDown(); }

Result RuntimeManager::start() { return loadThread_.start(); }

void RuntimeManager::shutDown() {
    // The thread is stopped first so that no new result can arrive while the ones already back are
    // drained and registered.
    loadThread_.stop();
    processLoadResults();
    // The shadow banks are copied out under the lock and unloaded after it is released, because
    // unloadBank takes handlesMutex_ itself and std::mutex is not recursive.
    std::vector<std::shared_ptr<ShadowBank>> remaining;
    {
        std::lock_guard<std::mutex> lock(handlesMutex_);
        for (const auto& entry : shadowBanks_) {
            remaining.push_back(entry.second);
        }
    }
    for (const std::shared_ptr<ShadowBank>& shadow : remaining) {
        if (std::shared_ptr<BankModel> model = shadow->model()) {
            unloadBank(std::move(model));
        }
    }
    // This also drops shadow banks that never got a model, which unloadBank never sees.
    std::lock_guard<std::mutex> lock(handlesMutex_);
    shadowBanks_.clear();
}

void RuntimeManager::setBankUnloadedCallback(std::function<void(std::uint32_t)> callback) {
    std::lock_guard<std::mutex> lock(handlesMutex_);
    bankUnloaded_ = std::move(callback);
}

// Handle 0 is never issued. When the counter wraps and yields 0, the next value is taken:
// nextHandle_ 0 gives handle 1 and leaves the counter at 2.
std::shared_ptr<ShadowBank> RuntimeManager::createShadowBank() {
    std::lock_guard<std::mutex> lock(handlesMutex_);
    std::uint32_t handle = nextHandle_++;
    if (handle == 0) {
        handle = nextHandle_++;
    }
    auto shadow = std::make_shared<ShadowBank>(handle);
    shadow->loadingState = BankLoadingState::Loading;
    shadowBanks_[handle] = shadow;
    return shadow;
}

std::shared_ptr<ShadowBank> RuntimeManager::findShadowBank(std::uint32_t handle) const {
    std::lock_guard<std::mutex> lock(handlesMutex_);
    const auto found = shadowBanks_.find(handle);
    return found != shadowBanks_.end() ? found->second : nullptr;
}

// A shadow bank takes one model only. An allocation or posting failure is written into the shadow
// (state Error), and setLoadResult then returns kResultOk, so the caller reads failures from the
// shadow, not from this return.
Result RuntimeManager::executeLoadCommand(const std::shared_ptr<ShadowBank>& shadow, const std::string& path,
                                          std::uint32_t flags) {
    if (shadow->model()) {
        return kResultInternal;
    }
    std::shared_ptr<BankModel> model(new (std::nothrow) BankModel);
    if (!model) {
        return setLoadResult(*shadow, kResultOutOfMemory);
    }
    model->source.mode = BankSourceMode::FilePath;
    model->source.path = path;
    model->loadFlags = flags;
    // A raw back link; the shadow holds the shared model through setModel.
    model->shadowBank = shadow.get();
    shadow->setModel(model);
    const Result result = requestLoad(model);
    return result == kResultOk ? kResultOk : setLoadResult(*shadow, result);
}

Result RuntimeManager::requestLoad(const std::shared_ptr<BankModel>& model) {
    if (!model || model->shadowBank == nullptr) {
        return kResultInternal;
    }
    // Set before posting so that a requestUnload made meanwhile queues behind the load instead of
    // unloading a bank still being read.
    model->shadowBank->loadPending = true;
    loadThread_.postRequest(LoadRequest{LoadRequestKind::Load, kResultOk, model});
    return kResultOk;
}

Result RuntimeManager::requestUnload(std::shared_ptr<BankModel> model) {
    if (!model) {
        return kResultInternal;
    }
    ShadowBank* shadow = model->shadowBank;
    // A second unload request while one is queued is accepted and ignored.
    if (shadow != nullptr && shadow->unloadPending) {
        return kResultOk;
    }
    if (shadow != nullptr && shadow->loadPending) {
        // The load comes back first; the unload rides behind it through the load thread.
        shadow->unloadPending = true;
        shadow->loadingState = BankLoadingState::Unloading;
        loadThread_.postRequest(LoadRequest{LoadRequestKind::Unload, kResultOk, model});
        return kResultOk;
    }
    // No load in flight: the bank is unloaded at once.
    return unloadBank(model);
}

// Each result is handled, then acknowledged with finishRequest, in the order the thread returns
// them. setLoadResult always returns kResultOk, so only a failed unload stops the loop, and the
// results after it stay queued for the next call.
Result RuntimeManager::processLoadResults() {
    LoadRequest request;
    while (loadThread_.popResult(&request) == kResultOk) {
        Result result = kResultOk;
        if (request.kind == LoadRequestKind::Load) {
            Result loadResult = request.result;
            // A bank is registered only if the thread read it without error; a registration
            // failure becomes the shadow's load result.
            if (loadResult == kResultOk) {
                loadResult = registerLoadedBank(request.model);
            }
            if (request.model->shadowBank != nullptr) {
                result = setLoadResult(*request.model->shadowBank, loadResult);
            }
        } else if (request.kind == LoadRequestKind::Unload) {
            result = unloadBank(request.model);
        }
        loadThread_.finishRequest();
        if (result != kResultOk) {
            return result;
        }
    }
    return kResultOk;
}

// An unload queued behind this load keeps the state at Unloading; the load result is still
// recorded. Example: a load comes back kResultOk with an unload pending, so the state stays
// Unloading and loadResult becomes kResultOk.
Result RuntimeManager::setLoadResult(ShadowBank& shadow, Result result) {
    if (shadow.loadingState != BankLoadingState::Unloading) {
        shadow.loadingState = result != kResultOk ? BankLoadingState::Error : BankLoadingState::Loaded;
    }
    shadow.loadResult = result;
    shadow.loadPending = false;
    return kResultOk;
}

// Without a preparer nothing is prepared. A built-in effect failure always fails the bank, and the
// first failure stops preparation.
Result RuntimeManager::prepareEffects(BankModel& model) {
    if (effectPreparer_ == nullptr) {
        return kResultOk;
    }
    for (const std::shared_ptr<BuiltinEffect>& effect : model.builtinEffects) {
        const Result result = effectPreparer_->prepareBuiltinEffect(*effect);
        if (result != kResultOk) {
            return result;
        }
    }
    for (const std::shared_ptr<PluginEffect>& effect : model.pluginEffects) {
        const Result result = effectPreparer_->preparePluginEffect(*effect);
        // Example: with studioFlags_ 0x2 and kResultPluginMissing the effect is skipped; with
        // flags 0 the same result fails the bank.
        const bool tolerated = (studioFlags_ & kInitAllowMissingPlugins) != 0 &&
                               (result == kResultPluginFailed || result == kResultPluginMissing);
        if (result != kResultOk && !tolerated) {
            return result;
        }
    }
    return kResultOk;
}

// Each event with a nonzero fourthGuid writes its id into the registered object holding that GUID,
// but only into an empty slot, so the first event in model.events order wins and a slot filled by
// another bank stays.
void RuntimeManager::linkEventBackReferences(BankModel& model) {
    for (const std::shared_ptr<Event>& event : model.events) {
        if (event->fourthGuid.isZero()) {
            continue;
        }
        ObjectManager* manager = registry_.managerHolding(event->fourthGuid);
        if (manager != nullptr) {
            manager->changeEntry(event->fourthGuid, [&](RegisteredObject& entry) {
                if (entry.eventSlot.isZero()) {
                    entry.eventSlot = event->id;
                }
            });
        }
    }
}

// Held so that a sample-data use never reads a loading mode while it changes. A waveform takes the
// mode of the first instrument naming it; missing or non-Waveform entries are ignored.
void RuntimeManager::passWaveformLoadingModes(BankModel& model) {
    ObjectManager* waveforms = registry_.manager(ModelKind::Waveform);
    std::lock_guard<std::mutex> lock(sampleDataMutex_);
    for (const std::shared_ptr<WaveformInstrument>& instrument : model.waveformInstruments) {
        auto waveform = std::dynamic_pointer_cast<Waveform>(waveforms->find(instrument->waveform));
        if (waveform && waveform->loadingMode == kLoadingModeNone) {
            waveform->loadingMode = instrument->loadingMode;
        }
    }
}

// Order matters: the id checks come first, then effects, object registration, back links and the
// version-gated fixes, and only then the tables that path lookups see under runtimeMutex_.
Result RuntimeManager::registerLoadedBank(const std::shared_ptr<BankModel>& model) {
    if (model->id.isZero()) {
        return kResultInternal;
    }
    if (findLoadedBank(model->id)) {
        return kResultAlreadyLoaded;
    }
    Result result = prepareEffects(*model);
    if (result == kResultOk) {
        result = registerObjects(*model, registry_);
    }
    if (result != kResultOk) {
        return result;
    }
    linkEventBackReferences(*model);
    if (model->formatVersion <= kLastVersionWithoutPrimaryEventCount) {
        result = partitionEvents(*model, registry_);
        if (result != kResultOk) {
            return result;
        }
    }
    if (model->formatVersion <= kLastVersionWithInstrumentLoadingMode) {
        passWaveformLoadingModes(*model);
    }
    std::lock_guard<std::mutex> lock(runtimeMutex_);
    if (model->stringTableBlock) {
        // A bank listed twice with a string block is refused.
        if (std::find(stringBlockBanks_.begin(), stringBlockBanks_.end(), model.get()) != stringBlockBanks_.end()) {
            return kResultInternal;
        }
        // Inserted at the front, so the bank registered last comes first in the list.
        stringBlockBanks_.insert(stringBlockBanks_.begin(), model.get());
    }
    std::shared_ptr<BankModel>* existing = nullptr;
    // Checked again under the lock: a non-null `existing` means another model already holds this
    // id.
    result = loadedBanks_.findOrInsert(model->id, model, &existing);
    if (result == kResultOk && existing != nullptr) {
        result = kResultAlreadyLoaded;
    }
    // A refused bank is taken back off the string-block list, so that list only names banks in
    // loadedBanks_.
    if (result != kResultOk) {
        stringBlockBanks_.erase(std::remove(stringBlockBanks_.begin(), stringBlockBanks_.end(), model.get()),
                                stringBlockBanks_.end());
    }
    return result;
}

// Scans the loaded banks other than `leaving` for one whose waveform list holds this same Waveform
// object and returns the first in table order, or null. Returning false from the visitor stops the
// scan.
BankModel* RuntimeManager::otherHolderOf(const Waveform& waveform, const BankModel& leaving) const {
    BankModel* holder = nullptr;
    std::lock_guard<std::mutex> lock(runtimeMutex_);
    loadedBanks_.forEach([&](const std::shared_ptr<BankModel>& bank) {
        if (bank.get() == &leaving) {
            return true;
        }
        for (const std::shared_ptr<Waveform>& candidate : bank->waveforms) {
            if (candidate.get() == &waveform) {
                holder = bank.get();
                return false;
            }
        }
        return true;
    });
    return holder;
}

// Under sampleDataMutex_, a sample-data use sees either the waveform's old bank with its shadow
// link or its new holder (or null). Only waveforms whose bank is this model move.
void RuntimeManager::detachSampleData(BankModel& model, ShadowBank* shadow) {
    std::lock_guard<std::mutex> lock(sampleDataMutex_);
    for (const std::shared_ptr<Waveform>& waveform : model.waveforms) {
        if (waveform->bank == &model) {
            waveform->bank = otherHolderOf(*waveform, model);
        }
    }
    if (shadow != nullptr) {
        shadow->setModel(nullptr);
    }
    model.shadowBank = nullptr;
}

Result RuntimeManager::unloadBank(std::shared_ptr<BankModel> model) {
    if (!model) {
        return kResultInternal;
    }
    std::shared_ptr<ShadowBank> shadow;
    if (model->shadowBank != nullptr) {
        // Looked up by handle to hold a shared reference while the callback runs and the map entry
        // is erased.
        shadow = findShadowBank(model->shadowBank->handle());
    }
    // No new sample-data use can reach the bank once its waveforms have left it; the ones already
    // running are waited for before anything of the bank is freed.
    ShadowBank* linked = model->shadowBank;
    detachSampleData(*model, linked);
    if (linked != nullptr) {
        // Spins with yield until every sample-data load counted on the shadow has finished.
        while (linked->sampleDataLoads.load() > 0) {
            std::this_thread::yield();
        }
        linked->loadResult = kResultNotReady;
        linked->loadingState = BankLoadingState::Unloaded;
    }
    // A failed unregistration is returned, but unloading still goes on.
    const Result result = unregisterObjects(*model, registry_);
    {
        std::lock_guard<std::mutex> lock(runtimeMutex_);
        const std::shared_ptr<BankModel>* registered = loadedBanks_.find(model->id);
        // The entry is removed only if it is this very model, so a model refused with
        // kResultAlreadyLoaded cannot evict the registered bank of the same id.
        if (registered != nullptr && registered->get() == model.get()) {
            loadedBanks_.remove(model->id);
        }
        stringBlockBanks_.erase(std::remove(stringBlockBanks_.begin(), stringBlockBanks_.end(), model.get()),
                                stringBlockBanks_.end());
    }
    // Counted even when unregistration failed.
    unloadCount_.fetch_add(1);
    if (shadow) {
        // The callback is copied under the lock and called without it, so it may call back into
        // handle functions or replace the callback without deadlocking.
        std::function<void(std::uint32_t)> callback;
        {
            std::lock_guard<std::mutex> lock(handlesMutex_);
            callback = bankUnloaded_;
        }
        if (callback) {
            callback(shadow->handle());
        }
        std::lock_guard<std::mutex> lock(handlesMutex_);
        shadowBanks_.erase(shadow->handle());
    }
    return result;
}

// Banks are tried in table order, skipping those without a path table. The scan stops at the first
// result other than kResultNotFound, whether a match or an error; with no match the result stays
// kResultNotFound.
Result RuntimeManager::lookupPath(const char* path, Guid* guid) const {
    Result result = kResultNotFound;
    std::lock_guard<std::mutex> lock(runtimeMutex_);
    loadedBanks_.forEach([&](const std::shared_ptr<BankModel>& bank) {
        if (!bank->pathTable) {
            return true;
        }
        result = lookupPathInStringTable(*bank->pathTable, path, guid);
        return result == kResultNotFound;
    });
    return result;
}

std::shared_ptr<BankModel> RuntimeManager::findLoadedBank(const Guid& guid) const {
    std::lock_guard<std::mutex> lock(runtimeMutex_);
    const std::shared_ptr<BankModel>* found = loadedBanks_.find(guid);
    return found != nullptr ? *found : nullptr;
}

std::uint32_t RuntimeManager::loadedBankCount() const {
    std::lock_guard<std::mutex> lock(runtimeMutex_);
    return loadedBanks_.count();
}

}  // namespace studio
}  // namespace soundkit
