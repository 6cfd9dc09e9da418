#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Subsystem.h"

namespace rt {

class AudioClip;
class AudioDevice;
class AudioMixerGroup;
class Clock;

// Where a new audio server plays. Automatic, the default, is heard nowhere (tests, tools); the host asks
// for the Device when it opened a window and is not muted (runtime/platform/audio/AudioDrivers.h).
enum class AudioOutput { Automatic, Null, Device };

// Plays the sound sources' voices. What plays, where it is and when it ends is kept here against the
// engine's real-time clock (the time scale does not touch sound), so a clip ends at its length whether
// the device is SDL's, SDL's dummy driver or the null one. The device only makes it heard, on one of
// AudioDevice::kChannels channels; when all are busy the quietest one-shot gives way.
//
// Application pause suspends every voice that was playing and resume continues exactly those where they
// were; what the game sees (playing, position) does not change meanwhile.
class AudioServer final : public Subsystem {
public:
    using VoiceId = uint64_t;  // 0 is none

    // What a source asks to play.
    struct VoiceRequest {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        // One-shots give way to newer sounds when every channel is busy.
        bool oneShot = false;
        float volume = 1;  // the source's
        float volumeScale = 1;
        std::shared_ptr<AudioMixerGroup> group;
    };

    // For servers made from now on.
    static void SetOutput(AudioOutput output) { _output = output; }
    // The current engine's server, if it has one.
    static AudioServer* Find();

    AudioServer();
    ~AudioServer() override;
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // 0 when there is no clip, or when it is a one-shot quieter than every one-shot holding a channel.
    VoiceId Start(const VoiceRequest& request);
    // Paused by the game: stays paused through an application pause and resume.
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    void SetMix(VoiceId voice, float volume, std::shared_ptr<AudioMixerGroup> group);

    // Started, not ended, not paused by the game.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Playing or paused.
    bool IsAlive(VoiceId voice) const;
    // Seconds into the clip; 0 when the voice is gone.
    double Position(VoiceId voice) const;

    // A mixer changed: every voice's gain again.
    void RefreshGains();
    // Muted, the device is silent; mixers and sources keep their settings.
    void setMuted(bool muted);
    bool muted() const { return _muted; }
    // False on the null device, or when no sound device could be opened.
    bool usesSoundDevice() const { return _usesSoundDevice; }

    AudioDevice& device() { return *_device; }
    size_t voiceCount() const { return _voices.size(); }

    void BeforeUpdate() override;
    void ApplicationPause(bool paused) override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool oneShot = false;
        float volume = 1;
        float volumeScale = 1;
        std::shared_ptr<AudioMixerGroup> group;
        int channel = -1;       // -1: every channel was busy, not heard
        bool onDevice = false;  // started on the device (a voice made during an application pause waits)
        bool pausedByGame = false;
        bool pausedByApp = false;
        double startTime = 0;     // real time at which the clip would have begun, had it never paused
        double heldPosition = 0;  // while paused
        bool suspended() const { return pausedByGame || pausedByApp; }
    };

    double Now() const;
    bool Ended(const Voice& voice, double now) const;
    double PositionOf(const Voice& voice, double now) const;
    float GainOf(const Voice& voice) const;
    Voice* FindLive(VoiceId id);
    const Voice* FindLive(VoiceId id) const;
    void RemoveEnded();
    void Remove(size_t index);
    void Suspend(Voice& voice);
    void Continue(Voice& voice);
    // A free channel, one taken from the quietest one-shot, or -1 (none for this one-shot: kDropped).
    int TakeChannel(const Voice& newcomer);

    static constexpr int kDropped = -2;
    static inline AudioOutput _output = AudioOutput::Automatic;

    Clock& _clock;
    std::unique_ptr<AudioDevice> _device;
    bool _usesSoundDevice = false;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    bool _muted = false;
    bool _applicationPaused = false;
};

}  // namespace rt
