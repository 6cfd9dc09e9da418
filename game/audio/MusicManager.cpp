#include "game/audio/MusicManager.h"

#include <string>

#include "game/core/GameObjectPool.h"
#include "game/data/GameSession.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/LateAssets.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/resources/Resources.h"

namespace {
const rt::ComponentClass<MusicManager> kClass("MusicManager", [](auto& c) {
    c.Field("audioSource", &MusicManager::audioSource);
});

std::string TrackPath(int position) { return "Audio/Music/" + std::to_string(position); }
}  // namespace

MusicManager* MusicManager::GetInstance() {
    if (!instance) instance = GameObjectPool::Instantiate<MusicManager>("Audio/MusicManager");
    return instance.get();
}

int MusicManager::NextPosition(int position) { return position + 1 == kTrackCount ? 0 : position + 1; }

void MusicManager::Init() {
    if (!audioSource)
        return rt::Log::Error("The music player \"" + gameObject()->path() + "\" has no sound source");
    index = GameSession::userData.music;
    if (index < 0 || index >= kTrackCount) {
        rt::Log::Error("The saved music track " + std::to_string(index) + " is not one of 0.." +
                       std::to_string(kTrackCount - 1) + "; the playlist starts at track 0");
        index = 0;
    }
    volume = audioSource->volume();
    musics.assign(kTrackCount, nullptr);
    LoadTracks();
    _running = true;
    Play(index);
}

void MusicManager::LoadTracks() {
    bool waiting = false;
    for (int position = 0; position < kTrackCount; ++position) {
        auto& clip = musics[static_cast<size_t>(position)];
        if (clip) continue;
        clip = rt::Resources::Load<rt::AudioClip>(TrackPath(position));
        if (clip) continue;
        if (rt::LateAssets::IsPending(TrackPath(position)))
            waiting = true;
        else
            rt::Log::Error("The music track \"" + TrackPath(position) +
                           "\" cannot be loaded; the playlist skips it");
    }
    if (waiting)
        rt::LateAssets::WhenArrived([self = rt::Ref<MusicManager>(this)] {
            if (self) self->OnTracksArrived();
        });
}

void MusicManager::OnTracksArrived() {
    LoadTracks();
    if (_running) return;
    // Nothing could play before: the playlist starts now, held if the game holds the music.
    _running = true;
    Play(index);
    if (musicPaused && audioSource) audioSource->Pause();
}

void MusicManager::Play(int i) {
    // Only a manager that Init set up has a source and its tracks.
    if (!audioSource || musics.size() != static_cast<size_t>(kTrackCount)) return;
    if (i < 0 || i >= kTrackCount) i = 0;
    for (int tried = 0; tried < kTrackCount; ++tried, i = NextPosition(i)) {
        if (!StartTrack(i)) continue;
        index = i;
        const int next = NextPosition(index);
        if (GameSession::userData.music != next) GameSession::userData.SetMusic(next);
        return;
    }
    _running = false;
    audioSource->Stop();
    // Tracks still on their way start the playlist when they arrive.
    if (!AnyTrackPending()) rt::Log::Error("No music track can play; the music stops");
}

bool MusicManager::AnyTrackPending() {
    for (int position = 0; position < kTrackCount; ++position)
        if (rt::LateAssets::IsPending(TrackPath(position))) return true;
    return false;
}

bool MusicManager::StartTrack(int position) {
    const auto& clip = musics.at(static_cast<size_t>(position));
    if (!clip) return false;
    audioSource->setClip(clip);
    audioSource->Play();
    // An empty track would end at once and the playlist would spin through every frame.
    return audioSource->isPlaying();
}

void MusicManager::Pause() {
    if (!audioSource) return;
    _fade.Start(audioSource, kFadeSeconds, volume, 0, SimpleEvent::Listener(this, &MusicManager::OnFadedOut));
}

void MusicManager::OnFadedOut() {
    musicPaused = true;
    if (audioSource) audioSource->Pause();
}

void MusicManager::Unpause() {
    if (!audioSource) return;
    musicPaused = false;
    audioSource->UnPause();
    _fade.Start(audioSource, kFadeSeconds, 0, volume);
}

void MusicManager::Update() {
    if (!_running || appPaused || musicPaused || !audioSource || audioSource->isPlaying()) return;
    index = NextPosition(index);
    Play(index);
}

void MusicManager::OnApplicationPause(bool paused) { appPaused = paused; }
