/*
 * Turns a note description into a buffer of mono samples at one fixed sample rate. That rate is
 * the only state held, and the rendering methods are const and return a new vector, so whatever
 * differs from note to note arrives through Note. Frames and Time tie the seconds used in Note to
 * sample positions at that rate.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Instrument.h"

// Renders one note of an instrument into mono samples, release tail included.
class VoiceRenderer {
public:
    struct Note {
        double frequency = 440.0;
        double held = 0.25;  // seconds between note on and note off
        float velocity = 1.0f;
        uint32_t seed = 1;  // noise and phase variation, so repeated notes are not identical
    };

    explicit VoiceRenderer(int sampleRate) : _sampleRate(sampleRate) {}

    std::vector<float> Render(Instrument instrument, const Note& note) const;

    static double MidiToFrequency(double midi);

private:
    std::vector<float> SoftSquare(const Note& note) const;
    std::vector<float> Marimba(const Note& note) const;
    std::vector<float> Flute(const Note& note) const;
    std::vector<float> SawLead(const Note& note) const;
    std::vector<float> Glockenspiel(const Note& note) const;
    std::vector<float> ElectricPiano(const Note& note) const;
    std::vector<float> Pluck(const Note& note) const;
    std::vector<float> Pad(const Note& note) const;
    std::vector<float> Bass(const Note& note) const;
    std::vector<float> Brass(const Note& note) const;
    std::vector<float> Kick(const Note& note) const;
    std::vector<float> Snare(const Note& note) const;
    std::vector<float> Clap(const Note& note) const;
    std::vector<float> Hat(const Note& note, double highPass, double decay, double length) const;
    std::vector<float> Crash(const Note& note) const;
    std::vector<float> Shaker(const Note& note) const;

    // Truncates, then adds one, so even zero seconds yields one frame: 0.25 s at 44100 Hz gives
    // 11025 + 1 = 11026. The duration must not be negative.
    size_t Frames(double seconds) const { return static_cast<size_t>(seconds * _sampleRate) + 1; }
    // The cast comes before the division to keep the fraction.
    double Time(size_t frame) const { return static_cast<double>(frame) / _sampleRate; }

    int _sampleRate;
};
