#include "VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Envelope.h"
#include "Noise.h"
#include "Oscillator.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

// Slow vibrato that fades in after the attack, as a player would add it.
double Vibrato(double time, double rate, double depth, double delay) {
    const double amount = std::clamp((time - delay) / 0.2, 0.0, 1.0);
    return 1.0 + depth * amount * std::sin(kTwoPi * rate * time);
}

}  // namespace

double VoiceRenderer::MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> VoiceRenderer::Render(Instrument instrument, const Note& note) const {
    switch (instrument) {
        case Instrument::SoftSquare:
            return SoftSquare(note);
        case Instrument::Marimba:
            return Marimba(note);
        case Instrument::Flute:
            return Flute(note);
        case Instrument::SawLead:
            return SawLead(note);
        case Instrument::Glockenspiel:
            return Glockenspiel(note);
        case Instrument::ElectricPiano:
            return ElectricPiano(note);
        case Instrument::Pluck:
            return Pluck(note);
        case Instrument::Pad:
            return Pad(note);
        case Instrument::Bass:
            return Bass(note);
        case Instrument::Brass:
            return Brass(note);
        case Instrument::Kick:
            return Kick(note);
        case Instrument::Snare:
            return Snare(note);
        case Instrument::Clap:
            return Clap(note);
        case Instrument::ClosedHat:
            return Hat(note, 8000.0, 0.03, 0.09);
        case Instrument::OpenHat:
            return Hat(note, 7000.0, 0.18, 0.45);
        case Instrument::Crash:
            return Crash(note);
        case Instrument::Shaker:
            return Shaker(note);
    }
    return {};
}

std::vector<float> VoiceRenderer::SoftSquare(const Note& note) const {
    const Envelope envelope(0.006, 0.25, 0.6, 0.1);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator pulse(Waveform::Pulse, _sampleRate);
    pulse.SetPulseWidth(0.3);
    Oscillator body(Waveform::Triangle, _sampleRate);
    Biquad tone(Biquad::Kind::LowPass, _sampleRate, std::min(note.frequency * 6.0, 4500.0), 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double frequency = note.frequency * Vibrato(t, 5.5, 0.004, 0.15);
        const float raw = 0.45f * pulse.Next(frequency) + 0.6f * body.Next(frequency);
        out[i] = tone.Process(raw) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::Marimba(const Note& note) const {
    const double decay = std::clamp(0.55 * 440.0 / note.frequency, 0.18, 0.8);
    const double length = std::min(note.held, decay * 1.5) + decay * 2.5;
    std::vector<float> out(Frames(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double attack = std::min(t / 0.0015, 1.0);
        const double damp = t > note.held ? std::exp(-(t - note.held) / 0.08) : 1.0;
        const double body = std::sin(kTwoPi * note.frequency * t) * std::exp(-t / decay);
        const double overtone = 0.3 * std::sin(kTwoPi * note.frequency * 3.93 * t) * std::exp(-t / 0.06);
        const double knock = 0.1 * std::sin(kTwoPi * note.frequency * 9.2 * t) * std::exp(-t / 0.015);
        out[i] = static_cast<float>((body + overtone + knock) * attack * damp * note.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Flute(const Note& note) const {
    const Envelope envelope(0.04, 0.2, 0.8, 0.14);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator body(Waveform::Triangle, _sampleRate);
    Oscillator pure(Waveform::Sine, _sampleRate);
    Noise breath(note.seed);
    Biquad breathTone(Biquad::Kind::BandPass, _sampleRate, note.frequency * 2.0, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double frequency = note.frequency * Vibrato(t, 5.0, 0.006, 0.12);
        const float tone = 0.35f * body.Next(frequency) + 0.75f * pure.Next(frequency);
        const float air = 0.25f * breathTone.Process(breath.Next());
        out[i] = (tone + air) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::SawLead(const Note& note) const {
    const Envelope envelope(0.005, 0.3, 0.7, 0.12);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator low(Waveform::Saw, _sampleRate, 0.0);
    Oscillator high(Waveform::Saw, _sampleRate, 0.37);
    Oscillator square(Waveform::Square, _sampleRate);
    Biquad tone(Biquad::Kind::LowPass, _sampleRate, 3000.0, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        if (i % 32 == 0) {
            tone.Tune(1800.0 + 3200.0 * std::exp(-t / 0.12), 0.9);
        }
        const double frequency = note.frequency * Vibrato(t, 5.8, 0.005, 0.18);
        const float raw = 0.4f * low.Next(frequency * Cents(-7)) + 0.4f * high.Next(frequency * Cents(7)) +
                          0.25f * square.Next(frequency * 0.5);
        out[i] = tone.Process(raw) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::Glockenspiel(const Note& note) const {
    struct Partial {
        double ratio, amplitude, decay;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.9}, {2.76, 0.45, 0.35}, {5.40, 0.22, 0.16}, {8.93, 0.1, 0.07}};
    std::vector<float> out(Frames(3.2));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double value = 0.0;
        for (const Partial& partial : kPartials) {
            value += partial.amplitude * std::sin(kTwoPi * note.frequency * partial.ratio * t) *
                     std::exp(-t / partial.decay);
        }
        out[i] = static_cast<float>(value * std::min(t / 0.001, 1.0) * note.velocity * 0.7);
    }
    return out;
}

std::vector<float> VoiceRenderer::ElectricPiano(const Note& note) const {
    const double release = 0.18;
    std::vector<float> out(Frames(note.held + release));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double index = 0.3 + 1.6 * std::exp(-t / 0.25) * note.velocity;
        const double modulator = std::sin(kTwoPi * note.frequency * t);
        const double tine = 0.12 * std::sin(kTwoPi * note.frequency * 14.0 * t) * std::exp(-t / 0.02);
        double value = std::sin(kTwoPi * note.frequency * t + index * modulator) + tine;
        value *= std::exp(-t / 1.2) * std::min(t / 0.002, 1.0);
        if (t > note.held) {
            value *= std::exp(-(t - note.held) / (release / 4.6));
        }
        out[i] = static_cast<float>(value * note.velocity * 0.8);
    }
    return out;
}

std::vector<float> VoiceRenderer::Pluck(const Note& note) const {
    // Karplus-Strong: a burst of soft noise circulating in a tuned, slowly damped delay line.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(_sampleRate / note.frequency));
    std::vector<float> line(period);
    Noise noise(note.seed);
    float previous = 0.0f;
    for (float& sample : line) {
        previous = 0.5f * previous + 0.5f * noise.Next();
        sample = previous;
    }
    const double length = std::min(note.held, 1.6) + 0.15;
    std::vector<float> out(Frames(length));
    size_t position = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const float damping = t > note.held ? 0.94f : 0.996f;
        const size_t next = (position + 1) % period;
        const float value = line[position];
        line[position] = damping * 0.5f * (line[position] + line[next]);
        position = next;
        out[i] = value * note.velocity * std::min(static_cast<float>(t / 0.002), 1.0f) * 1.4f;
    }
    return out;
}

std::vector<float> VoiceRenderer::Pad(const Note& note) const {
    const Envelope envelope(0.3, 0.6, 0.8, 0.6);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator a(Waveform::Saw, _sampleRate, 0.0);
    Oscillator b(Waveform::Saw, _sampleRate, 0.31);
    Oscillator c(Waveform::Saw, _sampleRate, 0.67);
    Biquad tone(Biquad::Kind::LowPass, _sampleRate, std::min(note.frequency * 4.0, 1600.0), 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const float raw =
            a.Next(note.frequency * Cents(-9)) + b.Next(note.frequency) + c.Next(note.frequency * Cents(9));
        out[i] = tone.Process(raw * 0.33f) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::Bass(const Note& note) const {
    const Envelope envelope(0.003, 0.3, 0.55, 0.06);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator saw(Waveform::Saw, _sampleRate);
    Oscillator sub(Waveform::Sine, _sampleRate);
    Biquad tone(Biquad::Kind::LowPass, _sampleRate, 800.0, 1.1);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        if (i % 32 == 0) {
            tone.Tune(250.0 + 1100.0 * std::exp(-t / 0.09) * note.velocity, 1.1);
        }
        const float raw = 0.55f * saw.Next(note.frequency) + 0.55f * sub.Next(note.frequency);
        out[i] = tone.Process(raw) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::Brass(const Note& note) const {
    const Envelope envelope(0.03, 0.35, 0.8, 0.2);
    std::vector<float> out(Frames(envelope.Length(note.held)));
    Oscillator a(Waveform::Saw, _sampleRate, 0.0);
    Oscillator b(Waveform::Saw, _sampleRate, 0.5);
    Biquad tone(Biquad::Kind::LowPass, _sampleRate, 800.0, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        if (i % 32 == 0) {
            tone.Tune(700.0 + 2600.0 * std::min(t / 0.07, 1.0) * (0.6 + 0.4 * std::exp(-t / 0.4)), 0.8);
        }
        const double frequency = note.frequency * Vibrato(t, 5.2, 0.004, 0.2);
        const float raw = 0.5f * a.Next(frequency * Cents(-5)) + 0.5f * b.Next(frequency * Cents(5));
        out[i] = tone.Process(raw) * envelope.At(t, note.held) * note.velocity;
    }
    return out;
}

std::vector<float> VoiceRenderer::Kick(const Note& note) const {
    std::vector<float> out(Frames(0.45));
    Noise click(note.seed);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += (48.0 + 120.0 * std::exp(-t / 0.035)) / _sampleRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22);
        const double snap = 0.25 * click.Next() * std::exp(-t / 0.003);
        out[i] = static_cast<float>((body + snap) * note.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Snare(const Note& note) const {
    std::vector<float> out(Frames(0.3));
    Noise noise(note.seed);
    Biquad rattle(Biquad::Kind::HighPass, _sampleRate, 1800.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double tone = 0.45 * std::sin(kTwoPi * 195.0 * t) * std::exp(-t / 0.05);
        const double wires = 0.7 * rattle.Process(noise.Next()) * std::exp(-t / 0.1);
        out[i] = static_cast<float>((tone + wires) * note.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Clap(const Note& note) const {
    std::vector<float> out(Frames(0.32));
    Noise noise(note.seed);
    Biquad body(Biquad::Kind::BandPass, _sampleRate, 1300.0, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Three quick hands, then the room.
        double level = 0.0;
        for (double start : {0.0, 0.011, 0.022}) {
            if (t >= start) {
                level = std::max(level, std::exp(-(t - start) / 0.005));
            }
        }
        if (t >= 0.022) {
            level = std::max(level, 0.6 * std::exp(-(t - 0.022) / 0.09));
        }
        out[i] = static_cast<float>(body.Process(noise.Next()) * level * note.velocity * 2.2);
    }
    return out;
}

std::vector<float> VoiceRenderer::Hat(const Note& note, double highPass, double decay, double length) const {
    std::vector<float> out(Frames(length));
    Noise noise(note.seed);
    Biquad tone(Biquad::Kind::HighPass, _sampleRate, highPass, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] = static_cast<float>(tone.Process(noise.Next()) * std::exp(-t / decay) * note.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Crash(const Note& note) const {
    std::vector<float> out(Frames(2.6));
    Noise noise(note.seed);
    Biquad high(Biquad::Kind::HighPass, _sampleRate, 4500.0, 0.7);
    Biquad shimmer(Biquad::Kind::BandPass, _sampleRate, 7500.0, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const float white = noise.Next();
        const double value = 0.6 * high.Process(white) + 0.5 * shimmer.Process(white);
        out[i] = static_cast<float>(value * std::exp(-t / 0.75) * std::min(t / 0.002, 1.0) * note.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Shaker(const Note& note) const {
    std::vector<float> out(Frames(0.12));
    Noise noise(note.seed);
    Biquad tone(Biquad::Kind::HighPass, _sampleRate, 6000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double level = std::min(t / 0.012, 1.0) * std::exp(-t / 0.035);
        out[i] = static_cast<float>(tone.Process(noise.Next()) * level * note.velocity);
    }
    return out;
}
