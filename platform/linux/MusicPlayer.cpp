/*
 * Streams a 16-bit audio file through one sound source, using a fixed set of buffers that each
 * hold about a quarter second. play queues the first pieces and starts a thread that wakes every
 * 20 ms under the same mutex as the public calls. The thread refills processed buffers, restarts a
 * starved source, and rewinds and calls the finish handler once nothing is queued. readFrame_ is
 * the next frame to read and queuedFrames_ holds each queued buffer's start frame; currentTime
 * adds the source's played seconds to the first of these.
 */
#include "platform/linux/MusicPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/linux/AudioFileReader.h"
#include "platform/linux/SoundContext.h"

namespace gx::platform {

namespace {

constexpr int kMono16 = 0x1101;
constexpr int kStereo16 = 0x1103;
constexpr int kPiecesPerSecond = 4;
constexpr auto kStreamInterval = std::chrono::milliseconds(20);

}  // namespace

// Only mono or stereo files with a positive rate are accepted. When the sound context fails, a
// player is still returned, but its play answers false.
std::unique_ptr<MusicPlayer> MusicPlayer::open(const std::string& path) {
    std::unique_ptr<ConvertingAudioFileReader> reader = ConvertingAudioFileReader::open(path);
    if (!reader || reader->channels() < 1 || reader->channels() > 2 || reader->sampleRate() < 1.0) {
        return nullptr;
    }
    return std::unique_ptr<MusicPlayer>(new MusicPlayer(std::move(reader), SoundContext::open(0)));
}

MusicPlayer::MusicPlayer(std::unique_ptr<ConvertingAudioFileReader> reader, std::unique_ptr<SoundContext> context)
    : reader_(std::move(reader)), context_(std::move(context)) {
    // A quarter second plus one frame: 44100 Hz gives 11025 + 1 = 11026 frames, times the channel
    // count in samples.
    const auto pieceFrames = static_cast<std::size_t>(reader_->sampleRate()) / kPiecesPerSecond + 1;
    piece_.resize(pieceFrames * static_cast<std::size_t>(reader_->channels()));
    if (!context_) {
        return;
    }
    bool made = context_->generateSource(source_);
    for (std::uint32_t& buffer : buffers_) {
        made = made && context_->generateBuffer(buffer);
    }
    // Any failure making the source or a buffer drops the whole context.
    if (!made || context_->takeError() != SoundContext::kNoError) {
        context_.reset();
    }
}

MusicPlayer::~MusicPlayer() {
    stopStreamingThread();
    if (context_) {
        context_->stop(source_);
        context_->setSourceBuffer(source_, 0);
        context_->deleteSource(source_);
        for (std::uint32_t buffer : buffers_) {
            context_->deleteBuffer(buffer);
        }
    }
}

// Reads up to one piece, wrapping to frame 0 at the end of the file while loops remain. A negative
// numberOfLoops_ loops forever.
bool MusicPlayer::fillLocked(std::uint32_t buffer) {
    const std::int64_t pieceFrames = static_cast<std::int64_t>(piece_.size()) / reader_->channels();
    std::int64_t filled = 0;
    const std::int64_t startFrame = readFrame_;
    while (filled < pieceFrames) {
        if (readFrame_ >= reader_->frameCount()) {
            const std::int64_t loops = numberOfLoops_;
            if (loops >= 0 && loopsPlayed_ >= loops) {
                break;
            }
            ++loopsPlayed_;
            readFrame_ = 0;
            if (!reader_->seek(0)) {
                break;
            }
        }
        // count is 0 only for a file with no frames, which ends the fill instead of spinning.
        const std::int64_t count = std::min(pieceFrames - filled, reader_->frameCount() - readFrame_);
        if (count <= 0 || !reader_->readFrames(piece_.data() + filled * reader_->channels(), count)) {
            break;
        }
        filled += count;
        readFrame_ += count;
    }
    // Nothing was read, so the track is over and this buffer stays unqueued.
    if (filled == 0) {
        return false;
    }
    const int format = reader_->channels() == 2 ? kStereo16 : kMono16;
    const auto bytes = static_cast<int>(filled * reader_->channels() * static_cast<std::int64_t>(sizeof(std::int16_t)));
    context_->bufferData(buffer, format, piece_.data(), bytes, static_cast<int>(reader_->sampleRate()));
    context_->queueBuffer(source_, buffer);
    queuedFrames_.push_back(startFrame);
    return true;
}

bool MusicPlayer::queueInitialLocked() {
    if (!context_) {
        return false;
    }
    queuedFrames_.clear();
    for (std::uint32_t buffer : buffers_) {
        if (!fillLocked(buffer)) {
            break;
        }
    }
    queued_ = !queuedFrames_.empty();
    queueStartFrame_ = queued_ ? queuedFrames_.front() : readFrame_;
    context_->setGain(source_, volume_);
    return queued_;
}

void MusicPlayer::unqueueAllLocked() {
    if (context_) {
        context_->stop(source_);
        context_->setSourceBuffer(source_, 0);
        context_->takeError();
    }
    queuedFrames_.clear();
    queued_ = false;
}

bool MusicPlayer::prepareToPlay() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_ || queueInitialLocked();
}

bool MusicPlayer::play() {
    // The old thread must be ended before streamer_ is assigned a new one: assigning over a
    // joinable std::thread terminates the program.
    stopStreamingThread();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queued_ && !queueInitialLocked()) {
        return false;
    }
    context_->play(source_);
    playing_ = true;
    streaming_ = true;
    streamer_ = std::thread([this] { stream(); });
    return true;
}

void MusicPlayer::pause() {
    stopStreamingThread();
    std::lock_guard<std::mutex> lock(mutex_);
    if (context_) {
        context_->pause(source_);
    }
    playing_ = false;
}

void MusicPlayer::stop() {
    // Read first, while the queue still places the source. After unqueueAllLocked, currentTime
    // would fall back to readFrame_, which is ahead by the queued pieces.
    const double position = currentTime();
    stopStreamingThread();
    std::lock_guard<std::mutex> lock(mutex_);
    unqueueAllLocked();
    playing_ = false;
    readFrame_ = static_cast<std::int64_t>(position * reader_->sampleRate());
    reader_->seek(readFrame_);
}

bool MusicPlayer::isPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
}

double MusicPlayer::duration() const { return static_cast<double>(reader_->frameCount()) / reader_->sampleRate(); }

double MusicPlayer::currentTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queued_ || !context_) {
        return static_cast<double>(readFrame_) / reader_->sampleRate();
    }
    const double seconds = static_cast<double>(queueStartFrame_) / reader_->sampleRate() +
                           context_->playedSeconds(source_);
    // For example, 130 s played into a 60 s track gives 130 − 60 × 2 = 10 s.
    const double length = duration();
    // A looping track's position wraps back to its start.
    return length > 0.0 ? seconds - length * std::floor(seconds / length) : 0.0;
}

void MusicPlayer::setCurrentTime(double seconds) {
    // Read before the reset below, so a playing track resumes at the new time.
    const bool wasPlaying = isPlaying();
    stopStreamingThread();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unqueueAllLocked();
        playing_ = false;
        // Negative times clamp to frame 0 and times past the end clamp to the frame count, so the
        // next fill wraps or finishes.
        const auto frame = static_cast<std::int64_t>(std::max(0.0, seconds) * reader_->sampleRate());
        readFrame_ = std::min(frame, reader_->frameCount());
        reader_->seek(readFrame_);
    }
    if (wasPlaying) {
        play();
    }
}

void MusicPlayer::setVolume(float volume) {
    volume_ = volume;
    if (context_) {
        context_->setGain(source_, volume);
    }
}

void MusicPlayer::setFinishHandler(FinishHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = std::move(handler);
}

void MusicPlayer::stopStreamingThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        streaming_ = false;
    }
    wake_.notify_all();
    if (!streamer_.joinable()) {
        return;
    }
    if (streamer_.get_id() == std::this_thread::get_id()) {
        // Asked from the finish handler: the thread ends by itself once the handler returns.
        streamer_.detach();
    } else {
        streamer_.join();
    }
}

void MusicPlayer::stream() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (streaming_) {
        // Sleeps up to 20 ms, or until stopStreamingThread clears streaming_. The lock is then
        // held for the rest of the pass.
        wake_.wait_for(lock, kStreamInterval, [this] { return !streaming_; });
        if (!streaming_) {
            return;
        }
        // Each processed buffer leaves the front of the queue, so its start frame is dropped and
        // the buffer is refilled and requeued at the back.
        for (int processed = context_->processedBuffers(source_); processed > 0; --processed) {
            const std::uint32_t buffer = context_->unqueueBuffer(source_);
            if (!queuedFrames_.empty()) {
                queuedFrames_.erase(queuedFrames_.begin());
            }
            fillLocked(buffer);
            queueStartFrame_ = queuedFrames_.empty() ? readFrame_ : queuedFrames_.front();
        }
        if (context_->state(source_) == SoundSourceState::Playing) {
            continue;
        }
        if (!queuedFrames_.empty()) {
            // Starved while the machine was busy: carry on where it stopped.
            context_->play(source_);
            continue;
        }
        // The source has stopped with nothing queued, so the track has ended. The player rewinds
        // and counts loops from zero again.
        unqueueAllLocked();
        playing_ = false;
        streaming_ = false;
        readFrame_ = 0;
        loopsPlayed_ = 0;
        reader_->seek(0);
        FinishHandler handler = finished_;
        // Unlocked so the handler may call play or stop, which take the mutex. stopStreamingThread
        // then detaches this thread instead of joining it.
        lock.unlock();
        if (handler) {
            handler(true);
        }
        return;
    }
}

}  // namespace gx::platform
