/*
 * Runs the effects side of the sound stack on a platform sound context: a fixed pool of sources
 * split into groups, and a growable table of buffers indexed by sound id. playSound picks a source
 * from a group round-robin, attaches the loaded buffer, starts it and returns the source name.
 * soundSourceForSound instead locks a source into an object that holds the engine. Buffer-table
 * changes and attachments run under mutexBufferLoad_, so a load on another thread can replace a
 * buffer while sounds are being played. Mute and master gain are kept here and applied to the
 * listener.
 */
#include "engine/sound/SNSoundEngine.h"

#include <cmath>
#include <new>

#include "engine/core/GxArray.h"
#include "engine/core/GxInteger.h"
#include "engine/sound/SNAsynchBufferLoader.h"
#include "engine/sound/SNAudioFileLoading.h"
#include "engine/sound/SNSoundSource.h"
#include "engine/sound/SNUtilities.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostOperationQueue.h"
#include "platform/linux/SoundContext.h"

using gx::platform::SoundContext;
using gx::platform::SoundSourceState;

namespace {

// Rate passed to the context unless another was set. setMixerSampleRate affects only engines
// created afterwards, since initOpenAL reads the rate once.
constexpr float kDefaultMixerRate = 44100.0f;
constexpr int kBufferGrowthStep = 16;
// Gain written and read back by testGetGain.
constexpr float kGainProbe = 0.7f;

std::atomic<float> mixerSampleRate{kDefaultMixerRate};

}  // namespace

void SNSoundEngine::setMixerSampleRate(float rate) { mixerSampleRate = rate; }

std::shared_ptr<SNSoundEngine> SNSoundEngine::create() {
    // A failed context still yields an engine, marked not functioning, so callers get refusals
    // rather than a null pointer.
    std::shared_ptr<SNSoundEngine> engine(new SNSoundEngine());
    if (!engine->initOpenAL()) {
        engine->functioning_ = false;
        return engine;
    }
    // By default one group holds every created source.
    engine->setUpSourceGroups({engine->sourceTotal_});
    engine->functioning_ = true;
    // The listener's starting gain is what an unmute restores if setMasterGain was never called.
    engine->preMuteGain_ = engine->context_->listenerGain();
    engine->mute_ = false;
    engine->enabled_ = true;
    engine->testGetGain();
    return engine;
}

SNSoundEngine::SNSoundEngine() : buffers_(kInitialBufferTotal) {}

SNSoundEngine::~SNSoundEngine() {
    if (!context_) {
        return;
    }
    // Sources are stopped and detached from their buffers before deletion, and buffers are deleted
    // only after every source has let go.
    stopAllSounds();
    sourceGroups_.clear();
    forEachCreatedSource([this](SourceInfo& source) {
        context_->setSourceBuffer(source.name, 0);
        context_->deleteSource(source.name);
        lastErrorCode_ = context_->takeError();
    });
    for (const BufferInfo& buffer : buffers_) {
        context_->deleteBuffer(buffer.name);
    }
}

bool SNSoundEngine::initOpenAL() {
    // The rate is rounded to whole hertz, so 44100.4 becomes 44100.
    const auto rate = static_cast<int>(std::lround(mixerSampleRate.load()));
    // Without a device or a context there is nothing to make sources and buffers on.
    context_ = SoundContext::open(rate);
    if (!context_) {
        return false;
    }
    generateBuffers(0, static_cast<int>(buffers_.size()) - 1);
    generateSources();
    // Clears any error left by generation so the next check starts fresh.
    context_->takeError();
    return true;
}

void SNSoundEngine::generateSources() {
    // Sources are generated until the first failure or kMaximumSources. sourceTotal_ counts the
    // usable prefix, and every slot after it is marked unusable, so loops up to sourceTotal_ touch
    // only real sources.
    sources_.assign(kMaximumSources, SourceInfo{});
    sourceTotal_ = 0;
    while (sourceTotal_ < kMaximumSources) {
        SourceInfo& source = sources_[static_cast<std::size_t>(sourceTotal_)];
        context_->generateSource(source.name);
        if (context_->takeError() != SoundContext::kNoError) {
            break;
        }
        context_->setSourceBuffer(source.name, 0);
        if (context_->takeError() != SoundContext::kNoError) {
            context_->deleteSource(source.name);
            break;
        }
        source.usable = true;
        ++sourceTotal_;
    }
    for (std::size_t index = static_cast<std::size_t>(sourceTotal_); index < sources_.size(); ++index) {
        sources_[index].usable = false;
    }
}

void SNSoundEngine::generateBuffers(int first, int last) {
    for (int id = first; id <= last; ++id) {
        BufferInfo& buffer = buffers_[static_cast<std::size_t>(id)];
        context_->generateBuffer(buffer.name);
        // A buffer that could not be generated stays in the table as failed, so ids stay aligned
        // with slots.
        buffer.state = context_->takeError() == SoundContext::kNoError ? kBufferEmpty : kBufferFailed;
    }
}

void SNSoundEngine::testGetGain() {
    if (sourceTotal_ == 0) {
        return;
    }
    const std::uint32_t first = sources_[0].name;
    // Writing 0 first means a read of 0.7 can only come from the second write; getGainWorks_
    // records whether the context reports gain back exactly.
    context_->setGain(first, 0.0f);
    context_->setGain(first, kGainProbe);
    getGainWorks_ = context_->gain(first) == kGainProbe;
}

template <typename Operation>
void SNSoundEngine::forEachCreatedSource(Operation operation) {
    for (int index = 0; index < sourceTotal_; ++index) {
        operation(sources_[static_cast<std::size_t>(index)]);
    }
}

bool SNSoundEngine::setUpSourceGroups(const std::vector<int>& counts) {
    // All counts are checked before the table is touched: each must be non-negative and the
    // running sum must not pass sourceTotal_.
    int assigned = 0;
    for (int count : counts) {
        if (count < 0 || count > sourceTotal_ - assigned) {
            return false;
        }
        assigned += count;
    }
    sourceGroups_.clear();
    int firstSource = 0;
    for (int count : counts) {
        SourceGroup group;
        for (int offset = 0; offset < count; ++offset) {
            // Groups take consecutive, disjoint source ranges. Each status holds the source index
            // shifted left one bit, and the low bit is the lock: counts {4, 2} give statuses 0, 2,
            // 4, 6 and then 8, 10.
            group.sourceStatuses.push_back((firstSource + offset) << 1);
        }
        firstSource += count;
        sourceGroups_.push_back(std::move(group));
    }
    return true;
}

void SNSoundEngine::redefineSourceGroups(const std::vector<int>& counts) {
    if (!sourceGroups_.empty()) {
        // The old groups' sources are stopped before the groups are replaced.
        stopAllSounds();
        sourceGroups_.clear();
    }
    setUpSourceGroups(counts);
}

bool SNSoundEngine::defineSourceGroups(const int* counts, int total) {
    if (counts == nullptr || total < 0) {
        return false;
    }
    redefineSourceGroups(std::vector<int>(counts, counts + total));
    return true;
}

bool SNSoundEngine::defineSourceGroups(gx::GxArray* counts) {
    if (counts == nullptr) {
        return false;
    }
    std::vector<int> values;
    for (gx::GxObject* element : *counts) {
        const auto* number = dynamic_cast<const gx::GxInteger*>(element);
        // An element that is not a GxInteger counts as a group of zero sources.
        values.push_back(number != nullptr ? number->getValue() : 0);
    }
    redefineSourceGroups(values);
    return true;
}

bool SNSoundEngine::sourceGroupIdInTable(int sourceGroupId) const {
    return sourceGroupId >= 0 && static_cast<std::size_t>(sourceGroupId) < sourceGroups_.size();
}

void SNSoundEngine::setSourceGroupNonInterruptible(int groupId, bool nonInterruptible) {
    if (sourceGroupIdInTable(groupId)) {
        sourceGroups_[static_cast<std::size_t>(groupId)].nonInterruptible = nonInterruptible;
    }
}

void SNSoundEngine::setSourceGroupEnabled(int groupId, bool enabled) {
    if (!sourceGroupIdInTable(groupId)) {
        return;
    }
    sourceGroups_[static_cast<std::size_t>(groupId)].silenced = enabled;
    if (enabled) {
        stopSourceGroup(groupId);
    }
}

bool SNSoundEngine::sourceGroupEnabled(int groupId) const {
    return sourceGroupIdInTable(groupId) && sourceGroups_[static_cast<std::size_t>(groupId)].silenced;
}

std::uint32_t SNSoundEngine::sourceIndexForSourceGroup(int sourceGroupId) {
    if (!sourceGroupIdInTable(sourceGroupId)) {
        return SNSoundNoSource;
    }
    SourceGroup& group = sourceGroups_[static_cast<std::size_t>(sourceGroupId)];
    const int total = static_cast<int>(group.sourceStatuses.size());
    // A group defined with no sources has nothing to choose from.
    if (total == 0) {
        return SNSoundNoSource;
    }
    std::uint32_t taken = SNSoundNoSource;
    // The search starts where the last pick left off and walks the group once round, skipping
    // locked sources and, in a non-interruptible group, playing ones. With three sources,
    // startIndex 2 and source 2 locked, it tries 2, then 0, takes 0 and sets startIndex to 1. The
    // result is an index into sources_, not a source name.
    group.currentIndex = group.startIndex;
    do {
        const int status = group.sourceStatuses[static_cast<std::size_t>(group.currentIndex)];
        if ((status & 1) == 0) {
            const int candidate = status >> 1;
            const bool busy = group.nonInterruptible &&
                              context_->state(sources_[static_cast<std::size_t>(candidate)].name) ==
                                  SoundSourceState::Playing;
            if (!busy) {
                taken = static_cast<std::uint32_t>(candidate);
                group.startIndex = group.currentIndex + 1;
                break;
            }
        }
        group.currentIndex = (group.currentIndex + 1) % total;
    } while (group.currentIndex != group.startIndex);
    // Taking the group's last source leaves startIndex at the group size, and it wraps to 0 here.
    if (group.startIndex >= total) {
        group.startIndex = 0;
    }
    return taken;
}

SNSoundEngine::Attachment SNSoundEngine::attachBuffer(std::size_t sourceIndex, int soundId, bool onlyLoaded) {
    // One step under the load lock: a load replacing the buffer on another thread either finds this
    // source holding it (and stops it) or is over before the source takes the new one.
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // playSound passes onlyLoaded true; soundSourceForSound passes false, so an empty or failed
    // slot can still be attached.
    if (soundId < 0 || static_cast<std::size_t>(soundId) >= buffers_.size() ||
        (onlyLoaded && buffers_[static_cast<std::size_t>(soundId)].state != kBufferLoaded)) {
        return Attachment::kNoBuffer;
    }
    SourceInfo& source = sources_[sourceIndex];
    const std::uint32_t bufferName = buffers_[static_cast<std::size_t>(soundId)].name;
    // A playing source is stopped before it takes another buffer.
    if (context_->state(source.name) == SoundSourceState::Playing) {
        context_->stop(source.name);
    }
    // Clears any pending error so the code read below belongs to the attach.
    context_->takeError();
    context_->setSourceBuffer(source.name, bufferName);
    lastErrorCode_ = context_->takeError();
    if (lastErrorCode_ != SoundContext::kNoError) {
        return Attachment::kFailed;
    }
    // The attached buffer name is recorded so unloading that buffer can find and detach this
    // source.
    source.attachedBuffer = bufferName;
    return Attachment::kAttached;
}

bool SNSoundEngine::bufferIdInTable(int soundId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return soundId >= 0 && static_cast<std::size_t>(soundId) < buffers_.size();
}

std::uint32_t SNSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                       bool loop) {
    // Refused when the engine is disabled or not functioning, the group is unknown or silenced, or
    // the sound id has no loaded buffer.
    if (!enabled_ || !functioning_ || !sourceGroupIdInTable(sourceGroupId) ||
        sourceGroups_[static_cast<std::size_t>(sourceGroupId)].silenced) {
        return SNSoundRefused;
    }
    if (!validateBufferId(soundId)) {
        return SNSoundRefused;
    }
    const std::uint32_t sourceIndex = sourceIndexForSourceGroup(sourceGroupId);
    // Every source in the group is locked or, in a non-interruptible group, still playing.
    if (sourceIndex == SNSoundNoSource) {
        return SNSoundNoSource;
    }
    const Attachment attachment = attachBuffer(sourceIndex, soundId, true);
    if (attachment == Attachment::kNoBuffer) {
        // Unloaded by another thread since the check above.
        return SNSoundRefused;
    }
    const std::uint32_t sourceName = sources_[sourceIndex].name;
    if (attachment == Attachment::kAttached) {
        context_->setPitch(sourceName, pitch);
        context_->setLooping(sourceName, loop);
        context_->setGain(sourceName, gain);
        // The pan is the source's x position.
        context_->setPosition(sourceName, pan, 0.0f, 0.0f);
        context_->takeError();
        context_->play(sourceName);
        lastErrorCode_ = context_->takeError();
        if (lastErrorCode_ == SoundContext::kNoError) {
            // Success returns the source's context name, the handle that stopSound, pauseSound and
            // resumeSound take.
            return sourceName;
        }
    }
    // A failed attach or a failed play ends here and returns SNSoundNoSource.
    reportFailureWithoutContext();
    return SNSoundNoSource;
}

void SNSoundEngine::reportFailureWithoutContext() {
    // The notification is posted only when a context exists but is not attached, not for every
    // failure.
    if (context_ && !context_->attached()) {
        gx::platform::HostNotificationCenter::defaultCenter().post(kSNN_BadAlContext);
    }
}

std::shared_ptr<SNSoundSource> SNSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!functioning_) {
        return nullptr;
    }
    const std::uint32_t sourceIndex = sourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == SNSoundNoSource) {
        return nullptr;
    }
    auto source = std::make_shared<SNSoundSource>(sources_[sourceIndex].name, static_cast<int>(sourceIndex),
                                                  shared_from_this());
    // Locked so round-robin picks skip the source while the object holds it; the object also keeps
    // the engine alive through shared_from_this.
    lockSource(static_cast<int>(sourceIndex), true);
    if (!soundSourceAttachToBuffer(*source, soundId)) {
        // Dropping the object unlocks the source again.
        return nullptr;
    }
    // A returned source starts at neutral pitch, centred pan, full gain and no looping.
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    return source;
}

void SNSoundEngine::soundSourcePreRelease(const SNSoundSource& source) { lockSource(source.sourceIndex(), false); }

void SNSoundEngine::lockSource(int sourceIndex, bool lock) {
    // Groups are disjoint, so the first status holding the index is its only one; a source in no
    // group is left unchanged.
    for (SourceGroup& group : sourceGroups_) {
        for (int& status : group.sourceStatuses) {
            if ((status >> 1) == sourceIndex) {
                status = lock ? (status | 1) : (status & ~1);
                return;
            }
        }
    }
}

bool SNSoundEngine::soundSourceAttachToBuffer(SNSoundSource& source, int soundId) {
    if (attachBuffer(static_cast<std::size_t>(source.sourceIndex()), soundId, false) != Attachment::kAttached) {
        return false;
    }
    source.setAttachedSoundId(soundId);
    return true;
}

void SNSoundEngine::stopSound(std::uint32_t sourceName) {
    if (functioning_) {
        context_->stop(sourceName);
        context_->takeError();
    }
}

void SNSoundEngine::pauseSound(std::uint32_t sourceName) {
    if (functioning_) {
        context_->pause(sourceName);
        context_->takeError();
    }
}

void SNSoundEngine::resumeSound(std::uint32_t sourceName) {
    // Only a paused source is restarted, so stopped or finished sources stay silent.
    if (functioning_ && context_->state(sourceName) == SoundSourceState::Paused) {
        context_->play(sourceName);
    }
}

void SNSoundEngine::stopAllSounds() {
    forEachCreatedSource([this](SourceInfo& source) { context_->stop(source.name); });
}

void SNSoundEngine::pauseAllSounds() {
    forEachCreatedSource([this](SourceInfo& source) { pauseSound(source.name); });
}

void SNSoundEngine::resumeAllSounds() {
    forEachCreatedSource([this](SourceInfo& source) { resumeSound(source.name); });
}

void SNSoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!functioning_ || !sourceGroupIdInTable(sourceGroupId)) {
        return;
    }
    for (int status : sourceGroups_[static_cast<std::size_t>(sourceGroupId)].sourceStatuses) {
        // Stops every source of the group, whatever its lock bit.
        context_->stop(sources_[static_cast<std::size_t>(status >> 1)].name);
    }
}

int SNSoundEngine::bufferTotal() const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return static_cast<int>(buffers_.size());
}

bool SNSoundEngine::resizeBuffers(int increment) {
    const int first = static_cast<int>(buffers_.size());
    try {
        // On allocation failure no new buffers are generated and false is returned.
        buffers_.resize(buffers_.size() + static_cast<std::size_t>(increment));
    } catch (const std::bad_alloc&) {
        return false;
    }
    generateBuffers(first, static_cast<int>(buffers_.size()) - 1);
    return true;
}

bool SNSoundEngine::loadBufferFromData(int soundId, const void* soundData, int format, int size, int frequency) {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // The lock is held for the whole load, so a source is never attached to a buffer that is half
    // replaced.
    if (soundId < 0 || !functioning_) {
        return false;
    }
    const int total = static_cast<int>(buffers_.size());
    if (soundId >= total) {
        // Growth is the smallest multiple of kBufferGrowthStep that reaches past soundId: with 32
        // slots, id 32 adds 16 for 48 slots, and id 50 adds 32 for 64.
        const int increment = (soundId - total) / kBufferGrowthStep * kBufferGrowthStep + kBufferGrowthStep;
        if (!resizeBuffers(increment)) {
            return false;
        }
    }
    BufferInfo& buffer = buffers_[static_cast<std::size_t>(soundId)];
    if (soundData == nullptr) {
        // Null data marks the slot failed, so validateBufferId refuses it until a later load
        // succeeds.
        buffer.state = kBufferFailed;
        return false;
    }
    // A slot that is loaded or failed is emptied first. The locked variant is used because
    // mutexBufferLoad_ is already held and a std::mutex is not recursive.
    if (buffer.state != kBufferEmpty && !unloadBufferLocked(soundId)) {
        return false;
    }
    context_->bufferData(buffer.name, format, soundData, size, frequency);
    lastErrorCode_ = context_->takeError();
    if (lastErrorCode_ != SoundContext::kNoError) {
        buffer.state = kBufferFailed;
        return false;
    }
    buffer.format = format;
    buffer.size = size;
    buffer.frequency = frequency;
    buffer.state = kBufferLoaded;
    return true;
}

bool SNSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
    const std::string fullPath = SNUtilities::fullPathFromRelativePath(filePath);
    // An empty full path fails without touching the table.
    if (fullPath.empty()) {
        return false;
    }
    std::optional<SNPcmData> pcm = SNReadAudioData(fullPath);
    if (!pcm) {
        // A file that cannot be read still marks its slot failed, through the null-data path.
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    }
    return loadBufferFromData(soundId, pcm->samples.get(), pcm->format, pcm->size, pcm->frequency);
}

void SNSoundEngine::loadBuffersAsynchronously(const std::vector<std::shared_ptr<SNBufferLoadRequest>>& requests) {
    // Starts are serialised: each one resets the progress and queues one loader.
    std::lock_guard<std::mutex> lock(asynchLoadStart_);
    asynchLoadProgress_ = 0.0f;
    // The loader keeps the engine alive until its last load; the queue lives for the process.
    static auto* loadQueue = new gx::platform::HostOperationQueue();
    auto loader = std::make_shared<SNAsynchBufferLoader>(requests, shared_from_this());
    loadQueue->addOperation([loader] { loader->main(); });
}

bool SNSoundEngine::unloadBuffer(int soundId) {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return unloadBufferLocked(soundId);
}

bool SNSoundEngine::unloadBufferLocked(int soundId) {
    if (soundId < 0 || static_cast<std::size_t>(soundId) >= buffers_.size() || !context_) {
        return false;
    }
    BufferInfo& buffer = buffers_[static_cast<std::size_t>(soundId)];
    forEachCreatedSource([this, &buffer](SourceInfo& source) {
        // Only sources holding this buffer's name are stopped and detached; a source whose detach
        // fails keeps its record.
        if (source.attachedBuffer != buffer.name) {
            return;
        }
        context_->stop(source.name);
        context_->setSourceBuffer(source.name, 0);
        if (context_->takeError() == SoundContext::kNoError) {
            source.attachedBuffer = 0;
        }
    });
    // The buffer is deleted and a fresh name is generated in its slot, so the id stays usable and
    // the next load starts from empty.
    context_->deleteBuffer(buffer.name);
    lastErrorCode_ = context_->takeError();
    if (lastErrorCode_ != SoundContext::kNoError) {
        buffer.state = kBufferFailed;
        return false;
    }
    context_->generateBuffer(buffer.name);
    lastErrorCode_ = context_->takeError();
    if (lastErrorCode_ != SoundContext::kNoError) {
        buffer.state = kBufferFailed;
        return false;
    }
    buffer.state = kBufferEmpty;
    return true;
}

bool SNSoundEngine::validateBufferId(int soundId) const {
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    // Only a loaded buffer counts; empty and failed slots are refused.
    return soundId >= 0 && static_cast<std::size_t>(soundId) < buffers_.size() &&
           buffers_[static_cast<std::size_t>(soundId)].state == kBufferLoaded;
}

float SNSoundEngine::bufferDurationInSeconds(int soundId) const {
    if (!validateBufferId(soundId)) {
        return -1.0f;
    }
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    const BufferInfo& buffer = buffers_[static_cast<std::size_t>(soundId)];
    // The factor turns bytes into frames by the format's bytes per frame, and an unknown format
    // gives 0 seconds. A one-second Stereo16 buffer at 44100 Hz has 176400 bytes: 0.25 × 176400 /
    // 44100 = 1.
    float bytesToSamples = 0.0f;
    switch (buffer.format) {
        case SNFormatMono8:
            bytesToSamples = 1.0f;
            break;
        case SNFormatMono16:
        case SNFormatStereo8:
            bytesToSamples = 0.5f;
            break;
        case SNFormatStereo16:
            bytesToSamples = 0.25f;
            break;
        default:
            break;
    }
    return bytesToSamples * static_cast<float>(buffer.size) / static_cast<float>(buffer.frequency);
}

int SNSoundEngine::bufferSizeInBytes(int soundId) const {
    if (!validateBufferId(soundId)) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return buffers_[static_cast<std::size_t>(soundId)].size;
}

int SNSoundEngine::bufferFrequencyInHertz(int soundId) const {
    if (!validateBufferId(soundId)) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(mutexBufferLoad_);
    return buffers_[static_cast<std::size_t>(soundId)].frequency;
}

float SNSoundEngine::masterGain() {
    // While muted the listener is at 0, so the gain that unmuting will restore is reported
    // instead.
    if (mute_ || !context_) {
        return preMuteGain_;
    }
    return context_->listenerGain();
}

void SNSoundEngine::setMasterGain(float gain) {
    if (mute_ || !context_) {
        // While muted the new gain is only stored, and it takes effect on unmute.
        preMuteGain_ = gain;
        return;
    }
    context_->setListenerGain(gain);
}

void SNSoundEngine::setMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    if (mute) {
        // This is read before mute_ is set, so it returns the listener's live gain.
        preMuteGain_ = masterGain();
        if (context_) {
            context_->setListenerGain(0.0f);
        }
        mute_ = true;
    } else {
        // mute_ is cleared first, and then the stored gain is written to the listener.
        mute_ = false;
        if (context_) {
            context_->setListenerGain(preMuteGain_);
        }
    }
}

void SNSoundEngine::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Disabling stops every source; re-enabling restarts nothing.
    if (!enabled) {
        stopAllSounds();
    }
}
