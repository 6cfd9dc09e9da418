#pragma once
#include <cstddef>
#include <span>
#include <vector>

// Interleaved float samples, one or two channels, growing as notes are mixed in.
class AudioBuffer {
public:
    AudioBuffer(int sampleRate, int channels, size_t frames = 0);

    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    size_t frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    const std::vector<float>& samples() const { return _samples; }

    float& At(size_t frame, int channel) {
        return _samples[frame * static_cast<size_t>(_channels) + static_cast<size_t>(channel)];
    }
    void EnsureFrames(size_t frames);
    void Truncate(size_t frames);

    // Adds a mono signal; pan -1 is left, +1 right (equal power). A mono buffer ignores the pan.
    void AddMono(size_t startFrame, std::span<const float> mono, float gain, float pan = 0.0f);
    void Add(const AudioBuffer& other, float gain);

    float Peak() const;
    void Scale(float gain);
    void Normalize(float peak);
    // Gentle saturation so stacked voices never clip hard.
    void SoftClip();
    void FadeIn(double seconds);
    void FadeOut(double seconds);

private:
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
};
