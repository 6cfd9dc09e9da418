#pragma once
#include "AudioBuffer.h"
#include "Song.h"
#include "VoiceRenderer.h"

// Plays a song with the band: drums, bass, chords, melody and bells, into a stereo mix with a room.
class SongRenderer {
public:
    explicit SongRenderer(int sampleRate);

    // Throws std::invalid_argument when a section's melody and chords disagree in length.
    AudioBuffer Render(const Song& song) const;

private:
    class Session;

    int _sampleRate;
    VoiceRenderer _voices;
};
