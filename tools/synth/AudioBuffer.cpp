/*
 * Mixes signals into one list of samples in which the channels of a frame lie side by side, and
 * shapes the result. The mixing methods lengthen the list to fit what is added, while the level
 * methods work on every sample and the fades on the frames at one end. Fades and levelling
 * therefore belong after the mixing: a note added later would miss them.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

AudioBuffer::AudioBuffer(int sampleRate, int channels, size_t frames)
    : _sampleRate(sampleRate), _channels(channels), _samples(frames * static_cast<size_t>(channels), 0.0f) {}

void AudioBuffer::EnsureFrames(size_t frames) {
    // Only ever lengthens, and the new frames are silent, so what is already mixed stays
    // untouched.
    if (frames > this->frames()) {
        _samples.resize(frames * static_cast<size_t>(_channels), 0.0f);
    }
}

void AudioBuffer::Truncate(size_t frames) {
    if (frames < this->frames()) {
        _samples.resize(frames * static_cast<size_t>(_channels));
    }
}

void AudioBuffer::AddMono(size_t startFrame, std::span<const float> mono, float gain, float pan) {
    EnsureFrames(startFrame + mono.size());
    if (_channels == 1) {
        for (size_t i = 0; i < mono.size(); ++i) {
            At(startFrame + i, 0) += mono[i] * gain;
        }
        return;
    }
    // Maps pan -1..1 to an angle of 0 to a quarter turn, so the squares of both gains always add
    // up to the same power. The root of two makes the centre come out at the plain gain on both
    // sides; hard left gives about 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
    for (size_t i = 0; i < mono.size(); ++i) {
        At(startFrame + i, 0) += mono[i] * left;
        At(startFrame + i, 1) += mono[i] * right;
    }
}

void AudioBuffer::Add(const AudioBuffer& other, float gain) {
    // Samples are then paired by plain index, so both buffers need the same channel count and
    // sample rate for the frames to line up.
    EnsureFrames(other.frames());
    for (size_t i = 0; i < other._samples.size(); ++i) {
        _samples[i] += other._samples[i] * gain;
    }
}

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (float sample : _samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void AudioBuffer::Scale(float gain) {
    for (float& sample : _samples) {
        sample *= gain;
    }
}

void AudioBuffer::Normalize(float peak) {
    const float current = Peak();
    // A silent or empty buffer has peak 0 and is left alone, which avoids dividing by zero.
    // Otherwise a peak of 0.5 with a target of 0.9 scales by 1.8.
    if (current > 0.0f) {
        Scale(peak / current);
    }
}

void AudioBuffer::SoftClip() {
    for (float& sample : _samples) {
        // Quiet samples hardly change and loud ones bend towards 1: 0.1 becomes about 0.0997, 2.0
        // about 0.964.
        sample = std::tanh(sample);
    }
}

void AudioBuffer::FadeIn(double seconds) {
    // A fade longer than the sound is cut to the sound's length. Over four frames the gains are 0,
    // 0.25, 0.5 and 0.75, so full level comes on the frame after.
    const size_t length = std::min(frames(), static_cast<size_t>(seconds * _sampleRate));
    for (size_t frame = 0; frame < length; ++frame) {
        const float gain = static_cast<float>(frame) / static_cast<float>(length);
        for (int channel = 0; channel < _channels; ++channel) {
            At(frame, channel) *= gain;
        }
    }
}

void AudioBuffer::FadeOut(double seconds) {
    const size_t length = std::min(frames(), static_cast<size_t>(seconds * _sampleRate));
    const size_t start = frames() - length;
    for (size_t i = 0; i < length; ++i) {
        // Counting from i + 1 brings the last frame to exactly 0. Over four frames the squared
        // gains are 0.5625, 0.25, 0.0625 and 0.
        const float gain = 1.0f - static_cast<float>(i + 1) / static_cast<float>(length);
        for (int channel = 0; channel < _channels; ++channel) {
            At(start + i, channel) *= gain * gain;
        }
    }
}
