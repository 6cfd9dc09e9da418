#include "SoundEffects.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "Biquad.h"
#include "Noise.h"
#include "Reverb.h"
#include "VoiceRenderer.h"

namespace {

constexpr int kRate = SoundEffects::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Runs `sample(t)` for every frame of `seconds`.
AudioBuffer Synthesize(double seconds, const std::function<float(double)>& sample) {
    AudioBuffer buffer(kRate, 1, static_cast<size_t>(seconds * kRate));
    for (size_t frame = 0; frame < buffer.frames(); ++frame) {
        buffer.At(frame, 0) = sample(static_cast<double>(frame) / kRate);
    }
    return buffer;
}

// A sine whose frequency glides; keeps the phase continuous.
class Glide {
public:
    float Next(double frequency) {
        _phase += frequency / kRate;
        _phase -= std::floor(_phase);
        return static_cast<float>(std::sin(kTwoPi * _phase));
    }

private:
    double _phase = 0.0;
};

void AddNote(AudioBuffer& buffer, Instrument instrument, int midi, double start, double held, float gain,
             uint32_t seed = 1) {
    const VoiceRenderer voices(kRate);
    VoiceRenderer::Note note;
    note.frequency = VoiceRenderer::MidiToFrequency(midi);
    note.held = held;
    note.seed = seed;
    const std::vector<float> samples = voices.Render(instrument, note);
    buffer.AddMono(static_cast<size_t>(start * kRate), samples, gain);
}

// A little room around chimes and fanfares, folded back to mono.
AudioBuffer WithRoom(const AudioBuffer& dry, float amount) {
    Reverb room(kRate, 0.5f, 0.4f);
    const AudioBuffer wet = room.Process(dry, 0.0);
    AudioBuffer out = dry;
    const std::vector<float>& stereo = wet.samples();
    for (size_t frame = 0; frame < out.frames(); ++frame) {
        out.At(frame, 0) += amount * 0.5f * (stereo[frame * 2] + stereo[frame * 2 + 1]);
    }
    return out;
}

AudioBuffer Finish(AudioBuffer buffer, float peak) {
    buffer.Normalize(peak);
    buffer.FadeIn(0.002);
    buffer.FadeOut(0.02);
    return buffer;
}

// A rising water-drop "plop".
AudioBuffer Plop() {
    Glide tone;
    return Finish(Synthesize(0.16,
                             [&](double t) {
                                 const double frequency = 280.0 + 520.0 * (1.0 - std::exp(-t / 0.03));
                                 return tone.Next(frequency) * static_cast<float>(std::exp(-t / 0.045));
                             }),
                  0.89f);
}

// Two wobbling bubbles rising one after the other.
AudioBuffer Bubble() {
    Glide first;
    Glide second;
    return Finish(Synthesize(0.3,
                             [&](double t) {
                                 const double wobble = 1.0 + 0.06 * std::sin(kTwoPi * 28.0 * t);
                                 float value = first.Next((380.0 + 900.0 * t / 0.3) * wobble) *
                                               static_cast<float>(std::exp(-t / 0.05));
                                 if (t >= 0.08) {
                                     const double u = t - 0.08;
                                     value += 0.8f * second.Next((560.0 + 1400.0 * u / 0.2) * wobble) *
                                              static_cast<float>(std::exp(-u / 0.05));
                                 }
                                 return value;
                             }),
                  0.89f);
}

// A round bubbly click with a bright second blip: the confirm of a button.
AudioBuffer BubbleButton() {
    Glide low;
    Glide high;
    return Finish(Synthesize(0.2,
                             [&](double t) {
                                 float value = low.Next(520.0 + 480.0 * (1.0 - std::exp(-t / 0.02))) *
                                               static_cast<float>(std::exp(-t / 0.035));
                                 if (t >= 0.055) {
                                     const double u = t - 0.055;
                                     value += 0.7f * high.Next(980.0 + 600.0 * (1.0 - std::exp(-u / 0.015))) *
                                              static_cast<float>(std::exp(-u / 0.03));
                                 }
                                 return value;
                             }),
                  0.89f);
}

// A tiny high bubble for light touches.
AudioBuffer BubbleLight() {
    Glide tone;
    return Finish(Synthesize(0.1,
                             [&](double t) {
                                 const double frequency = 1250.0 + 1000.0 * (1.0 - std::exp(-t / 0.015));
                                 return tone.Next(frequency) * static_cast<float>(std::exp(-t / 0.022));
                             }),
                  0.7f);
}

// Star chime; the three stars climb C, E, G.
AudioBuffer Rate(int midi) {
    AudioBuffer buffer(kRate, 1);
    AddNote(buffer, Instrument::Glockenspiel, midi, 0.0, 0.5, 1.0f);
    AddNote(buffer, Instrument::Glockenspiel, midi + 12, 0.035, 0.5, 0.35f);
    AddNote(buffer, Instrument::ElectricPiano, midi - 12, 0.0, 0.6, 0.35f);
    AudioBuffer out = WithRoom(buffer, 0.6f);
    out.Truncate(static_cast<size_t>(1.3 * kRate));
    out.FadeOut(0.4);
    return Finish(std::move(out), 0.89f);
}

// A clean count-down blip over a wood tick.
AudioBuffer CountDown() {
    Glide tone;
    Glide octave;
    Noise noise(7);
    Biquad wood(Biquad::Kind::BandPass, kRate, 2400.0, 3.0);
    return Finish(Synthesize(0.22,
                             [&](double t) {
                                 const double level = std::min(t / 0.004, 1.0) * std::exp(-t / 0.06);
                                 const float blip = tone.Next(988.0) + 0.2f * octave.Next(1976.0);
                                 const float tick =
                                     wood.Process(noise.Next()) * static_cast<float>(std::exp(-t / 0.008));
                                 return blip * static_cast<float>(level) + 1.5f * tick;
                             }),
                  0.89f);
}

// A rising glittering arpeggio with a shimmer of air.
AudioBuffer Magical() {
    AudioBuffer buffer(kRate, 1, static_cast<size_t>(1.6 * kRate));
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (size_t i = 0; i < std::size(notes); ++i) {
        AddNote(buffer, Instrument::Glockenspiel, notes[i], 0.055 * static_cast<double>(i), 0.4, 0.55f);
    }
    Noise noise(11);
    Biquad air(Biquad::Kind::HighPass, kRate, 6000.0, 0.7);
    for (size_t frame = 0; frame < buffer.frames(); ++frame) {
        const double t = static_cast<double>(frame) / kRate;
        const double swell = std::sin(std::numbers::pi * std::min(t / 1.2, 1.0));
        buffer.At(frame, 0) += 0.12f * air.Process(noise.Next()) * static_cast<float>(swell);
    }
    AudioBuffer out = WithRoom(buffer, 0.7f);
    out.Truncate(static_cast<size_t>(2.0 * kRate));
    out.FadeOut(0.6);
    return Finish(std::move(out), 0.89f);
}

// A little brass fanfare landing on a ringing C major chord.
AudioBuffer Win() {
    AudioBuffer buffer(kRate, 1, static_cast<size_t>(2.8 * kRate));
    const int pickup[] = {67, 72, 76};
    for (size_t i = 0; i < std::size(pickup); ++i) {
        AddNote(buffer, Instrument::Brass, pickup[i], 0.13 * static_cast<double>(i), 0.1, 0.9f);
    }
    for (int midi : {72, 76, 79, 84}) {
        AddNote(buffer, Instrument::Brass, midi, 0.39, 1.2, 0.32f);
    }
    for (int i = 0; i < 5; ++i) {
        AddNote(buffer, Instrument::Glockenspiel, 84 + (i % 3) * 4 + (i / 3) * 12, 0.45 + 0.08 * i, 0.4,
                0.25f);
    }
    AddNote(buffer, Instrument::Kick, 36, 0.39, 0.1, 0.6f);
    AddNote(buffer, Instrument::Crash, 49, 0.39, 0.1, 0.12f, 5);
    AudioBuffer out = WithRoom(buffer, 0.5f);
    out.Truncate(static_cast<size_t>(2.8 * kRate));
    out.FadeOut(0.8);
    return Finish(std::move(out), 0.89f);
}

// A sharp crack, then a rolling rumble that dies away.
AudioBuffer Thunder() {
    Noise noise(13);
    Noise swell(17);
    Biquad crack(Biquad::Kind::HighPass, kRate, 900.0, 0.7);
    Biquad rumble(Biquad::Kind::LowPass, kRate, 160.0, 0.8);
    Biquad body(Biquad::Kind::LowPass, kRate, 500.0, 0.7);
    Biquad growl(Biquad::Kind::BandPass, kRate, 380.0, 0.9);
    double brown = 0.0;
    double movement = 0.0;
    return Finish(
        Synthesize(4.8,
                   [&](double t) {
                       const float white = noise.Next();
                       brown = 0.995 * brown + 0.05 * white;
                       movement = 0.9995 * movement + 0.0005 * swell.Next() * 40.0;
                       const double roll = 1.0 + 0.6 * std::sin(kTwoPi * 1.7 * t) * std::exp(-t / 2.0);
                       const double crackLevel = std::exp(-t / 0.12) * std::min(t / 0.003, 1.0);
                       const double rumbleLevel =
                           std::min(t / 0.15, 1.0) * std::exp(-t / 1.6) * (roll + 0.4 * movement);
                       const double second = t > 0.9 ? 0.7 * std::exp(-(t - 0.9) / 0.9) : 0.0;
                       const double rolling = rumbleLevel + second;
                       return static_cast<float>(0.6 * crack.Process(white) * crackLevel +
                                                 1.8 * rumble.Process(static_cast<float>(brown)) * rolling +
                                                 1.8 * growl.Process(white) * rolling +
                                                 0.6 * body.Process(white) * crackLevel);
                   }),
        0.89f);
}

// Steady rain with scattered drops; the end is cross-faded into the start so it loops without a seam.
AudioBuffer Rain() {
    constexpr double kLength = 4.0;
    constexpr double kOverlap = 0.5;
    Noise noise(19);
    Noise drops(23);
    Biquad hiss(Biquad::Kind::LowPass, kRate, 3500.0, 0.7);
    Biquad floor(Biquad::Kind::HighPass, kRate, 400.0, 0.7);
    Biquad drop(Biquad::Kind::BandPass, kRate, 3000.0, 6.0);
    double dropLevel = 0.0;
    AudioBuffer raw = Synthesize(kLength + kOverlap, [&](double) {
        if (drops.Unit() < 45.0 / kRate) {
            dropLevel = 0.4 + 0.6 * drops.Unit();
            drop.Tune(1800.0 + 3500.0 * drops.Unit(), 6.0);
        }
        dropLevel *= 0.9965;
        const float white = noise.Next();
        const float bed = floor.Process(hiss.Process(white));
        return 0.35f * bed + static_cast<float>(dropLevel) * drop.Process(white) * 1.6f;
    });
    const size_t length = static_cast<size_t>(kLength * kRate);
    const size_t overlap = raw.frames() - length;
    AudioBuffer loop(kRate, 1, length);
    for (size_t frame = 0; frame < length; ++frame) {
        float value = raw.At(frame, 0);
        if (frame < overlap) {
            const double mix = static_cast<double>(frame) / static_cast<double>(overlap);
            value = static_cast<float>(value * std::sin(mix * std::numbers::pi / 2.0) +
                                       raw.At(length + frame, 0) * std::cos(mix * std::numbers::pi / 2.0));
        }
        loop.At(frame, 0) = value;
    }
    loop.Normalize(0.6f);
    return loop;
}

// A soft rubbery bop for every bounce on a plate.
AudioBuffer Bounce() {
    Glide tone;
    Glide overtone;
    return Finish(Synthesize(0.22,
                             [&](double t) {
                                 const double wobble =
                                     1.0 + 0.05 * std::sin(kTwoPi * 22.0 * t) * std::exp(-t / 0.06);
                                 const double frequency = (300.0 + 260.0 * std::exp(-t / 0.03)) * wobble;
                                 const double level = std::min(t / 0.003, 1.0) * std::exp(-t / 0.06);
                                 return (tone.Next(frequency) + 0.35f * overtone.Next(frequency * 2.0)) *
                                        static_cast<float>(level);
                             }),
                  0.89f);
}

// Ice shattering: bright inharmonic rings, a burst of grit and a few late tinkles.
AudioBuffer Glass() {
    struct Ring {
        double frequency, start, decay, gain;
    };
    const std::vector<Ring> rings = {
        {2093, 0.0, 0.25, 0.5},   {3271, 0.004, 0.2, 0.4}, {4482, 0.01, 0.15, 0.35},
        {5651, 0.016, 0.12, 0.3}, {6893, 0.02, 0.1, 0.25}, {3840, 0.09, 0.12, 0.3},
        {5230, 0.16, 0.1, 0.25},  {4410, 0.24, 0.09, 0.2}, {6120, 0.31, 0.08, 0.15}};
    Noise noise(29);
    Biquad grit(Biquad::Kind::HighPass, kRate, 3000.0, 0.7);
    return Finish(Synthesize(0.65,
                             [&](double t) {
                                 double value = 0.6 * grit.Process(noise.Next()) * std::exp(-t / 0.04);
                                 for (const Ring& ring : rings) {
                                     if (t >= ring.start) {
                                         const double u = t - ring.start;
                                         value += ring.gain * std::sin(kTwoPi * ring.frequency * u) *
                                                  std::exp(-u / ring.decay);
                                     }
                                 }
                                 return static_cast<float>(value);
                             }),
                  0.89f);
}

// A crunchy bite followed by a happy gulp.
AudioBuffer Eat() {
    Noise noise(31);
    Biquad crunch(Biquad::Kind::BandPass, kRate, 1500.0, 1.5);
    Glide gulp;
    Glide ping;
    return Finish(Synthesize(0.28,
                             [&](double t) {
                                 double value = 1.2 * crunch.Process(noise.Next()) * std::exp(-t / 0.02);
                                 if (t >= 0.03) {
                                     const double u = t - 0.03;
                                     value += 0.8 * gulp.Next(330.0 + 500.0 * (1.0 - std::exp(-u / 0.04))) *
                                              std::exp(-u / 0.06);
                                 }
                                 if (t >= 0.1) {
                                     const double u = t - 0.1;
                                     value += 0.35 * ping.Next(1320.0) * std::exp(-u / 0.07);
                                 }
                                 return static_cast<float>(value);
                             }),
                  0.89f);
}

// Tick, tock, and a small bell.
AudioBuffer Clock() {
    AudioBuffer buffer(kRate, 1, static_cast<size_t>(0.95 * kRate));
    Noise noise(37);
    Biquad tick(Biquad::Kind::BandPass, kRate, 2600.0, 4.0);
    Biquad tock(Biquad::Kind::BandPass, kRate, 1500.0, 4.0);
    for (size_t frame = 0; frame < buffer.frames(); ++frame) {
        const double t = static_cast<double>(frame) / kRate;
        const float white = noise.Next();
        double value = 9.0 * tick.Process(white) * std::exp(-t / 0.01);
        if (t >= 0.16) {
            value += 9.0 * tock.Process(white) * std::exp(-(t - 0.16) / 0.012);
        }
        buffer.At(frame, 0) = static_cast<float>(value);
    }
    AddNote(buffer, Instrument::Glockenspiel, 96, 0.32, 0.3, 0.45f);
    AddNote(buffer, Instrument::Glockenspiel, 100, 0.36, 0.3, 0.3f);
    buffer.Truncate(static_cast<size_t>(0.95 * kRate));
    buffer.FadeOut(0.3);
    return Finish(std::move(buffer), 0.89f);
}

// A pop: a falling sine over a short burst of air; the dark one is lower and fuller.
AudioBuffer Pop(double high, double low, double noiseTone, double length) {
    Glide tone;
    Noise noise(41);
    Biquad air(Biquad::Kind::BandPass, kRate, noiseTone, 1.0);
    return Finish(Synthesize(length,
                             [&](double t) {
                                 const double frequency = low + (high - low) * std::exp(-t / 0.018);
                                 const double level =
                                     std::min(t / 0.001, 1.0) * std::exp(-t / (length / 4.0));
                                 const double burst = air.Process(noise.Next()) * std::exp(-t / 0.008);
                                 return static_cast<float>(tone.Next(frequency) * level + 1.4 * burst);
                             }),
                  0.89f);
}

const std::vector<std::pair<std::string_view, std::function<AudioBuffer()>>>& Catalog() {
    static const std::vector<std::pair<std::string_view, std::function<AudioBuffer()>>> catalog = {
        {"Audio/UI/Plop", Plop},
        {"Audio/UI/Bubble", Bubble},
        {"Audio/UI/BubbleButton", BubbleButton},
        {"Audio/UI/BubbleLight", BubbleLight},
        {"Audio/UI/RateLeft", [] { return Rate(84); }},
        {"Audio/UI/RateMiddle", [] { return Rate(88); }},
        {"Audio/UI/RateRight", [] { return Rate(91); }},
        {"Audio/UI/CountDown", CountDown},
        {"Audio/UI/Magical", Magical},
        {"Audio/UI/Win", Win},
        {"Audio/UI/Thunder", Thunder},
        {"Audio/UI/Rain", Rain},
        {"Audio/Object/Bounce", Bounce},
        {"Audio/Object/Glass", Glass},
        {"Audio/Object/Eat", Eat},
        {"Audio/Object/Clock", Clock},
        {"Audio/Object/PopDark", [] { return Pop(620.0, 230.0, 900.0, 0.13); }},
        {"Audio/Object/PopLight", [] { return Pop(1300.0, 520.0, 2400.0, 0.09); }},
    };
    return catalog;
}

}  // namespace

std::optional<AudioBuffer> SoundEffects::Make(std::string_view path) {
    for (const auto& [name, make] : Catalog()) {
        if (name == path) {
            return make();
        }
    }
    return std::nullopt;
}

std::vector<std::string> SoundEffects::Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : Catalog()) paths.emplace_back(entry.first);
    return paths;
}
