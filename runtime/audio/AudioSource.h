#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/AudioServer.h"
#include "runtime/core/Component.h"

namespace rt {

class AudioClip;
class AudioMixerGroup;

// A sound source: its clip (Play), any number of overlapping one-shots of other clips, a volume and
// the mixer group it is routed to. Deactivating, disabling or destroying it stops everything it plays.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    // 0..1; heard at once, on the one-shots too.
    void setVolume(float volume);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Read when Play starts the clip.
    bool loop = false;
    // Play whenever the source becomes active and enabled.
    bool playOnAwake = true;

    // Starts the clip from its beginning; on a paused source it is UnPause.
    void Play();
    // Pauses the clip and the one-shots, where they are.
    void Pause();
    void UnPause();
    void Stop();
    // Plays the clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing (a paused source is not).
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

private:
    std::vector<AudioServer::VoiceId> Voices() const;
    // The server to play on; null (logged) when the source is not active and enabled.
    AudioServer* ServerToPlay();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    std::shared_ptr<AudioMixerGroup> _group;
    AudioServer::VoiceId _voice = 0;
    std::vector<AudioServer::VoiceId> _oneShots;
};

}  // namespace rt
