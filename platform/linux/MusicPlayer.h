#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gx::platform {

class ConvertingAudioFileReader;
class SoundContext;

// Plays one music file, decoded a piece at a time and streamed through an OpenAL source of its own
// on the sound engine's playback device. Without a playback device it keeps its settings and plays
// nothing.
class MusicPlayer {
public:
    // Told on the player's streaming thread when the file has played to its end.
    using FinishHandler = std::function<void(bool successfully)>;

    // Null when the file cannot be read as sound.
    static std::unique_ptr<MusicPlayer> open(const std::string& path);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Fills the first buffers, so that playing starts at once.
    bool prepareToPlay();
    bool play();
    void pause();
    // Stops playing; the position is kept.
    void stop();
    bool isPlaying() const;

    double duration() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    float volume() const { return volume_; }
    void setVolume(float volume);
    // −1 repeats forever; n plays the file n + 1 times.
    std::int64_t numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(std::int64_t loops) { numberOfLoops_ = loops; }
    void setFinishHandler(FinishHandler handler);

private:
    static constexpr int kQueuedBuffers = 4;

    MusicPlayer(std::unique_ptr<ConvertingAudioFileReader> reader, std::unique_ptr<SoundContext> context);
    // Decodes the next piece into `buffer`; false at the very end (all loops played).
    bool fillLocked(std::uint32_t buffer);
    bool queueInitialLocked();
    void unqueueAllLocked();
    void stopStreamingThread();
    void stream();

    std::unique_ptr<ConvertingAudioFileReader> reader_;
    std::unique_ptr<SoundContext> context_;
    std::uint32_t source_ = 0;
    std::array<std::uint32_t, kQueuedBuffers> buffers_{};
    std::vector<std::int16_t> piece_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread streamer_;
    bool streaming_ = false;
    bool playing_ = false;
    bool queued_ = false;
    // Frame of the file at which the oldest queued buffer starts, and the decoder's frame.
    std::int64_t queueStartFrame_ = 0;
    std::int64_t readFrame_ = 0;
    std::vector<std::int64_t> queuedFrames_;
    std::int64_t loopsPlayed_ = 0;
    std::atomic<float> volume_{1.0f};
    std::atomic<std::int64_t> numberOfLoops_{0};
    FinishHandler finished_;
};

}  // namespace gx::platform
