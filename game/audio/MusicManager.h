#pragma once
#include <memory>
#include <vector>

#include "game/audio/VolumeFade.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

// The background music: tracks "Audio/Music/0" to "Audio/Music/3" one after another, from the track
// saved as the user's `music`, saving the track after the one that starts, so each launch continues
// the playlist. Made from the template "Audio/MusicManager", whose source is routed to the music mixer.
class MusicManager : public rt::Component {
public:
    static constexpr int kTrackCount = 4;
    static constexpr float kFadeSeconds = 0.25f;

    static inline rt::Ref<MusicManager> instance;

    // Set in the template.
    rt::Ref<rt::AudioSource> audioSource;
    // The playlist position now playing.
    int index = 0;
    // The source's volume at Init: where fades return to.
    float volume = 1;
    // Null where a track could not be loaded (or has not arrived: see rt::LateAssets).
    std::vector<std::shared_ptr<rt::AudioClip>> musics;
    bool appPaused = false;
    bool musicPaused = false;

    // Made from the template on first call, or again if it was destroyed; null (the pool logs the
    // path) when the template is missing.
    static MusicManager* GetInstance();

    // Starts the playlist at the saved track (track 0 when the saved value is not a track).
    void Init();
    // Fades out, then pauses where it is; Unpause resumes there and fades in.
    void Pause();
    void Unpause();
    // Starts track i, or the first after it that plays, and saves the one after that as `music`. With
    // no track that plays the playlist stops.
    void Play(int i);
    static int NextPosition(int position);

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool StartTrack(int position);
    // Loads the tracks not loaded yet; for those still on their way, waits for them to arrive.
    void LoadTracks();
    void OnTracksArrived();
    static bool AnyTrackPending();
    void OnFadedOut();

    // Init ran and some track could play.
    bool _running = false;
    VolumeFade _fade;
};
