#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sound/SNTypes.h"

namespace gx {
class GxArray;
namespace platform {
class SoundContext;
}  // namespace platform
}  // namespace gx

class SNBufferLoadRequest;
class SNSoundSource;

// Plays short sounds through OpenAL: a fixed pool of at most 32 sources divided into source groups,
// and a growable table of buffers whose ids stay stable. A play re-points an existing source at a
// buffer; sources are taken round-robin within their group.
class SNSoundEngine : public SNAudioInterruptProtocol, public std::enable_shared_from_this<SNSoundEngine> {
public:
    static constexpr int kMaximumSources = 32;
    static constexpr int kInitialBufferTotal = 64;

    enum BufferState { kBufferEmpty = 0, kBufferLoaded = 1, kBufferFailed = 2 };

    // For engines started afterwards; 44100 Hz unless set.
    static void setMixerSampleRate(float rate);

    // Always an engine: without an OpenAL device or context it is not functioning and refuses every
    // play.
    static std::shared_ptr<SNSoundEngine> create();
    ~SNSoundEngine() override;
    SNSoundEngine(const SNSoundEngine&) = delete;
    SNSoundEngine& operator=(const SNSoundEngine&) = delete;

    // Source groups: group i owns the next counts[i] sources; the counts add up to at most
    // sourceTotal().
    bool defineSourceGroups(const int* counts, int total);
    // An element that is not a GxInteger counts as 0.
    bool defineSourceGroups(gx::GxArray* counts);
    std::uint64_t sourceGroupTotal() const { return sourceGroups_.size(); }
    void setSourceGroupNonInterruptible(int groupId, bool nonInterruptible);
    // True silences the group: its sources stop and its plays are refused.
    void setSourceGroupEnabled(int groupId, bool enabled);
    bool sourceGroupEnabled(int groupId) const;

    // The OpenAL source name that plays the sound, SNSoundRefused or SNSoundNoSource. Ids outside
    // their tables are refused.
    std::uint32_t playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    // A source of the group reserved for the caller until the object goes; null when none is free.
    std::shared_ptr<SNSoundSource> soundSourceForSound(int soundId, int sourceGroupId);
    void stopSound(std::uint32_t sourceName);
    void pauseSound(std::uint32_t sourceName);
    void resumeSound(std::uint32_t sourceName);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    // Safe to call from any thread: loads are serialised.
    bool loadBufferFromData(int soundId, const void* soundData, int format, int size, int frequency);
    bool loadBuffer(int soundId, const std::string& filePath);
    // Loads the requests in order on an operation queue, then posts kSNN_AsynchLoadComplete.
    void loadBuffersAsynchronously(const std::vector<std::shared_ptr<SNBufferLoadRequest>>& requests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId) const;
    // −1 for an invalid id.
    float bufferDurationInSeconds(int soundId) const;
    int bufferSizeInBytes(int soundId) const;
    int bufferFrequencyInHertz(int soundId) const;

    float masterGain();
    void setMasterGain(float gain);
    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    gx::platform::SoundContext* openALContext() const { return context_.get(); }
    int lastErrorCode() const { return lastErrorCode_; }
    bool functioning() const { return functioning_; }
    float asynchLoadProgress() const { return asynchLoadProgress_; }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_ = progress; }
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }
    int bufferTotal() const;

    // For SNSoundSource.
    void soundSourcePreRelease(const SNSoundSource& source);
    bool soundSourceAttachToBuffer(SNSoundSource& source, int soundId);
    // Posts kSNN_BadAlContext when a failed call found no current context.
    void reportFailureWithoutContext();

private:
    struct BufferInfo {
        std::uint32_t name = 0;
        int state = kBufferEmpty;
        int format = 0;
        int size = 0;
        int frequency = 0;
    };
    struct SourceInfo {
        bool usable = false;
        std::uint32_t name = 0;
        std::uint32_t attachedBuffer = 0;
    };
    struct SourceGroup {
        int startIndex = 0;
        int currentIndex = 0;
        bool silenced = false;
        bool nonInterruptible = false;
        // (source index << 1) | lock bit.
        std::vector<int> sourceStatuses;
    };

    SNSoundEngine();
    bool initOpenAL();
    void generateSources();
    void generateBuffers(int first, int last);
    void testGetGain();
    bool setUpSourceGroups(const std::vector<int>& counts);
    void redefineSourceGroups(const std::vector<int>& counts);
    bool resizeBuffers(int increment);
    bool unloadBufferLocked(int soundId);
    enum class Attachment { kAttached, kNoBuffer, kFailed };
    // Points the source at the buffer of the id and records that it holds it; kNoBuffer for an id
    // outside the table or, when only loaded buffers count, one not loaded.
    Attachment attachBuffer(std::size_t sourceIndex, int soundId, bool onlyLoaded);
    // SNSoundNoSource when the group has no free source.
    std::uint32_t sourceIndexForSourceGroup(int sourceGroupId);
    void lockSource(int sourceIndex, bool lock);
    bool bufferIdInTable(int soundId) const;
    bool sourceGroupIdInTable(int sourceGroupId) const;
    template <typename Operation>
    void forEachCreatedSource(Operation operation);

    std::unique_ptr<gx::platform::SoundContext> context_;
    std::vector<BufferInfo> buffers_;
    std::vector<SourceInfo> sources_;
    std::vector<SourceGroup> sourceGroups_;
    float preMuteGain_ = 1.0f;
    // Guards the buffer table, and the buffer each source holds, against loads from several threads.
    mutable std::mutex mutexBufferLoad_;
    std::mutex asynchLoadStart_;
    bool mute_ = false;
    bool enabled_ = false;
    std::atomic<int> lastErrorCode_{0};
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0.0f};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;
};
