/*
 * Renders a Song to a stereo buffer. Render walks the sections in order with a running beat and a
 * Session that lives for that one call; PlaySection parses the text and schedules chords, melody
 * and drums. All of them end in Play, which renders one voice and adds it to the dry bus and, if
 * asked, to the reverb send. Mix then joins both buses and sets the final level, so it has to come
 * last and only once.
 */
#include "SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Noise.h"
#include "Notation.h"
#include "Reverb.h"

namespace {

constexpr double kBeatsPerBar = 4.0;
constexpr double kTailSeconds = 2.5;
// Mix levels; the lead sits on top, the bass and kick stay under it so small speakers keep the tune.
constexpr float kBassGain = 0.3f;
constexpr float kKickGain = 0.36f;

// One bass note, with its beat counted from the start of the chord, not of the bar.
struct BassStep {
    double beat;
    double beats;
    int interval;  // above the chord root: 0 root, 7 fifth, 12 octave
};

// Each pattern fills a four-beat bar. PlayBass drops the steps that start after a shorter chord
// has ended, so a two-beat chord in Pop plays only the steps at 0 and 1.5.
std::vector<BassStep> BassPattern(Song::Groove groove) {
    switch (groove) {
        case Song::Groove::Pop:
            return {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 1, 12}};
        case Song::Groove::March:
            return {{0, 0.8, 0}, {1, 0.8, 7}, {2, 0.8, 0}, {3, 0.8, 7}};
        case Song::Groove::Gentle:
            return {{0, 2, 0}, {2, 1.5, 7}, {3.5, 0.5, 12}};
        case Song::Groove::Dance:
            return {{0, 0.5, 0}, {0.5, 0.5, 12}, {1, 0.5, 0}, {1.5, 0.5, 12},
                    {2, 0.5, 0}, {2.5, 0.5, 12}, {3, 0.5, 0}, {3.5, 0.5, 12}};
    }
    return {};
}

// Chord tones from the first root at or above `lowest`.
std::vector<int> Voicing(const Notation::Chord& chord, int lowest) {
    // The remainder of a negative number is negative in C++, hence the added 12. For C above 57:
    // (0 - 57) % 12 = -9, plus 12 is 3, so the root is 60. The result lies between lowest and
    // lowest + 11.
    const int root = lowest + ((chord.root - lowest) % 12 + 12) % 12;
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        notes.push_back(root + interval);
    }
    return notes;
}

// Counts separators plus one, so an empty melody is one bar and a trailing '|' would add one.
int BarsOf(const std::string& melody) {
    return static_cast<int>(std::count(melody.begin(), melody.end(), '|')) + 1;
}

}  // namespace

// All state of one rendering: the two buses, the humanizer and the note counter. Keeping it out of
// SongRenderer lets Render be const and start afresh for each song.
class SongRenderer::Session {
public:
    Session(const SongRenderer& renderer, const Song& song)
        : _voices(renderer._voices),
          _song(song),
          _sampleRate(renderer._sampleRate),
          _beatSeconds(60.0 / song.bpm),
          _dry(renderer._sampleRate, 2),
          _send(renderer._sampleRate, 2),
          _humanizer(song.seed) {}

    void PlaySection(size_t index, double startBeat) {
        const Song::Section& section = _song.sections[index];
        const int bars = Notation::CountBars(section.chords);
        // Checked before any note is played, because the next section's start comes from the chord
        // count alone; a longer melody would run into it.
        if (bars != BarsOf(section.melody)) {
            throw std::invalid_argument(_song.title + ", section " + std::to_string(index + 1) +
                                        ": melody has " + std::to_string(BarsOf(section.melody)) +
                                        " bars, chords " + std::to_string(bars));
        }
        // First beat of the last bar: a two-bar ending that starts at beat 176 gives 180. Without
        // an ending, 1e9 lies far beyond any song, so the comparisons below stay false.
        const double endingBeat = section.ending ? startBeat + (bars - 1) * kBeatsPerBar : 1e9;
        const std::vector<Notation::Chord> chords = Notation::ParseChords(section.chords, startBeat);
        for (const Notation::Chord& chord : chords) {
            // The final chord replaces bass, comping and pad, whatever the section's flags say.
            if (chord.beat >= endingBeat) {
                PlayFinalChord(section, chord);
                continue;
            }
            if (section.bass) {
                PlayBass(chord);
            }
            if (section.comping) {
                PlayComping(chord);
            }
            if (section.pad) {
                PlayPad(chord, chord.beats);
            }
        }
        const Instrument lead = section.lead.value_or(_song.lead);
        for (const Notation::Note& note : Notation::ParseMelody(section.melody, startBeat)) {
            // Other leads are let go at 92% of the written length, which leaves a small gap before
            // the next note.
            const double gate = lead == Instrument::Marimba ? 1.0 : 0.92;
            Play(lead, note.midi, note.beat, note.beats * gate, 0.9f, LeadGain(lead), 0.0f, 0.25f);
            if (section.counter) {
                Play(Instrument::Glockenspiel, note.midi + 12, note.beat, note.beats, 0.8f, 0.11f, 0.35f,
                     0.4f);
            }
        }
        const bool last = index + 1 == _song.sections.size();
        for (int bar = 0; bar < bars; ++bar) {
            const double barBeat = startBeat + bar * kBeatsPerBar;
            // The last bar of an ending gets one kick and one crash instead of a groove.
            if (barBeat >= endingBeat) {
                Play(Instrument::Kick, 36, barBeat, 1, 1.0f, kKickGain, 0.0f, 0.0f);
                Play(Instrument::Crash, 49, barBeat, 1, 1.0f, 0.2f, 0.25f, 0.2f);
                continue;
            }
            // Sections lead into the next one with a fill in their last bar. The song's last
            // section has no next one, but an ending gets its fill one bar earlier, before the
            // final chord: in a two-bar ending that is bar 0.
            const bool fill = !last && bar == bars - 1;
            const bool beforeEnding = section.ending && bar == bars - 2;
            // A crash marks the start of each section but the first, and PlayDrumBar lets it
            // through only with full drums.
            PlayDrumBar(section.drums, barBeat, fill || beforeEnding, bar == 0 && index > 0);
        }
    }

    AudioBuffer Mix(double endBeat) {
        // The dry bus is extended past the last beat first, so that notes and reverb have room to
        // ring before the fade.
        _dry.EnsureFrames(FrameAt(endBeat) + static_cast<size_t>(kTailSeconds * _sampleRate));
        Reverb room(_sampleRate, 0.55f, 0.45f);
        _dry.Add(room.Process(_send, 0.0), 1.0f);
        // The order matters: the first level sets how hard SoftClip is driven, the second sets the
        // final peak after clipping has changed it, and the fades come after both so that they do
        // not affect the levels.
        _dry.Normalize(1.1f);
        _dry.SoftClip();
        _dry.Normalize(0.89f);
        _dry.FadeIn(0.005);
        _dry.FadeOut(1.5);
        // A member is not moved implicitly on return, so without std::move the whole song would be
        // copied. The session has no usable dry bus afterwards.
        return std::move(_dry);
    }

private:
    static float LeadGain(Instrument lead) {
        switch (lead) {
            case Instrument::Marimba:
                return 0.65f;
            case Instrument::Flute:
                return 0.46f;
            case Instrument::SawLead:
                return 0.34f;
            default:
                return 0.4f;
        }
    }

    // Rounds to the nearest frame. Positions are worked out from the song's first beat, not added
    // up note by note, so rounding errors do not build up.
    size_t FrameAt(double beat) const { return static_cast<size_t>(beat * _beatSeconds * _sampleRate + 0.5); }

    void Play(Instrument instrument, int midi, double beat, double beats, float velocity, float gain,
              float pan, float send) {
        VoiceRenderer::Note note;
        note.frequency = VoiceRenderer::MidiToFrequency(midi);
        note.held = beats * _beatSeconds;
        // Varies the loudness a little from note to note; a Unit value of 0.5 leaves the velocity
        // as it is, since 0.93 + 0.07 = 1.
        note.velocity = velocity * (0.93f + 0.14f * _humanizer.Unit());
        // Seeds and humanizer draws follow the order of the Play calls, so an added or moved call
        // also changes the notes rendered after it.
        note.seed = ++_seed;
        const std::vector<float> samples = _voices.Render(instrument, note);
        const size_t start = FrameAt(beat);
        _dry.AddMono(start, samples, gain, pan);
        // The send level is relative to the note's gain: 0.4 with a send of 0.25 reaches the
        // reverb at 0.1. Bass and kick pass 0 and stay dry.
        if (send > 0.0f) {
            _send.AddMono(start, samples, gain * send, pan);
        }
    }

    void PlayBass(const Notation::Chord& chord) {
        // Puts the root between 33 and 44; for C it is 36.
        const int root = Voicing(chord, 33).front();
        for (const BassStep& step : BassPattern(_song.groove)) {
            if (step.beat < chord.beats) {
                Play(Instrument::Bass, root + step.interval, chord.beat + step.beat, step.beats * 0.9, 0.9f,
                     kBassGain, 0.0f, 0.0f);
            }
        }
    }

    void PlayComping(const Notation::Chord& chord) {
        switch (_song.comping) {
            case Song::Comping::OffbeatStabs:
                for (double beat = 0.5; beat < chord.beats; beat += 1.0) {
                    PlayChord(Instrument::ElectricPiano, chord, chord.beat + beat, 0.35, 0.85f, 0.13f, -0.3f);
                }
                break;
            case Song::Comping::Backbeat:
                // Stabs on beats 1 and 3 of the bar, counted from 0. The pattern survives a split
                // bar, as the second chord starts at beat 2 and its own beat 1 is beat 3 of the
                // bar.
                for (double beat = 1.0; beat < chord.beats; beat += 2.0) {
                    PlayChord(Instrument::ElectricPiano, chord, chord.beat + beat, 0.6, 0.85f, 0.14f, -0.25f);
                }
                break;
            case Song::Comping::Arpeggio: {
                const std::vector<int> tones = Voicing(chord, 60);
                // Needs a chord of at least three tones; a fourth is not played. The eight
                // half-beat steps fill one bar, and a two-beat chord plays just the rising first
                // four.
                const std::vector<int> line = {tones[0],      tones[1],      tones[2], tones[0] + 12,
                                               tones[1] + 12, tones[0] + 12, tones[2], tones[1]};
                for (size_t step = 0; step * 0.5 < chord.beats; ++step) {
                    const float pan = step % 2 == 0 ? -0.35f : 0.35f;
                    Play(Instrument::Pluck, line[step % line.size()], chord.beat + step * 0.5, 0.45, 0.8f,
                         0.2f, pan, 0.35f);
                }
                break;
            }
        }
    }

    void PlayChord(Instrument instrument, const Notation::Chord& chord, double beat, double beats,
                   float velocity, float gain, float pan) {
        for (int midi : Voicing(chord, 57)) {
            Play(instrument, midi, beat, beats, velocity, gain, pan, 0.3f);
        }
    }

    void PlayPad(const Notation::Chord& chord, double beats) {
        const std::vector<int> notes = Voicing(chord, 52);
        for (size_t i = 0; i < notes.size(); ++i) {
            // Spreads the tones evenly from left to right: three notes sit at -0.5, 0 and 0.5. The
            // max avoids a division by zero for a single note.
            const float pan =
                -0.5f + static_cast<float>(i) / static_cast<float>(std::max<size_t>(notes.size() - 1, 1));
            Play(Instrument::Pad, notes[i], chord.beat, beats, 0.8f, 0.12f, pan, 0.5f);
        }
    }

    void PlayFinalChord(const Song::Section& section, const Notation::Chord& chord) {
        Play(Instrument::Bass, Voicing(chord, 33).front(), chord.beat, chord.beats, 1.0f, kBassGain, 0.0f,
             0.0f);
        PlayChord(Instrument::ElectricPiano, chord, chord.beat, chord.beats, 1.0f, 0.16f, -0.2f);
        PlayPad(chord, chord.beats);
        if (section.counter) {
            const std::vector<int> tones = Voicing(chord, 72);
            // Rolls the bells upwards a quarter beat apart, so a triad sounds at 0, 0.25 and 0.5.
            for (size_t i = 0; i < tones.size(); ++i) {
                Play(Instrument::Glockenspiel, tones[i], chord.beat + 0.25 * static_cast<double>(i), 1, 0.7f,
                     0.1f, 0.35f, 0.5f);
            }
        }
    }

    // Drums go through Play like pitched voices, so they share its velocity variation; pitch and
    // length are the same fixed values for all hits.
    void Hit(Instrument instrument, double beat, float velocity, float gain, float pan, float send = 0.0f) {
        Play(instrument, 60, beat, 0.1, velocity, gain, pan, send);
    }

    void PlayDrumBar(Song::Drums drums, double bar, bool fill, bool crash) {
        if (drums == Song::Drums::None) {
            return;
        }
        const bool full = drums == Song::Drums::Full;
        if (crash && full) {
            Hit(Instrument::Crash, bar, 0.9f, 0.16f, 0.25f, 0.2f);
        }
        // A fill takes over the last beat, so the groove stops at 3. Light drums ignore the fill
        // and play the bar through; below, grooveEnd > 3.0 therefore means that there is no fill.
        const double grooveEnd = fill && full ? 3.0 : kBeatsPerBar;
        switch (_song.groove) {
            case Song::Groove::Pop:
                Hit(Instrument::Kick, bar, 1.0f, kKickGain, 0.0f);
                if (full) {
                    Hit(Instrument::Kick, bar + 2, 1.0f, kKickGain, 0.0f);
                    Hit(Instrument::Kick, bar + 2.5, 0.6f, kKickGain, 0.0f);
                    Hit(Instrument::Snare, bar + 1, 1.0f, 0.32f, 0.05f, 0.15f);
                }
                for (double beat = 0; beat < grooveEnd; beat += 0.5) {
                    // Exact comparison works because steps of 0.5 have no rounding error in
                    // binary. In a fill bar the loop ends before 3.5, so no open hat sounds.
                    const bool open = full && beat == 3.5;
                    Hit(open ? Instrument::OpenHat : Instrument::ClosedHat, bar + beat,
                        beat == std::floor(beat) ? 0.6f : 0.9f, full ? 0.12f : 0.08f, 0.3f);
                }
                if (full && grooveEnd > 3.0) {
                    Hit(Instrument::Snare, bar + 3, 1.0f, 0.32f, 0.05f, 0.15f);
                }
                break;
            case Song::Groove::March:
                Hit(Instrument::Kick, bar, 1.0f, kKickGain, 0.0f);
                Hit(Instrument::Kick, bar + 2, 0.9f, kKickGain, 0.0f);
                if (full) {
                    Hit(Instrument::Snare, bar + 1, 1.0f, 0.3f, 0.05f, 0.15f);
                    if (grooveEnd > 3.0) {
                        Hit(Instrument::Snare, bar + 3, 1.0f, 0.3f, 0.05f, 0.15f);
                        Hit(Instrument::Snare, bar + 3.5, 0.45f, 0.3f, 0.05f, 0.1f);
                        Hit(Instrument::Snare, bar + 3.75, 0.55f, 0.3f, 0.05f, 0.1f);
                    }
                }
                for (double beat = 0; beat < grooveEnd; beat += 0.5) {
                    Hit(Instrument::Shaker, bar + beat, beat == std::floor(beat) ? 1.0f : 0.7f,
                        full ? 0.14f : 0.1f, -0.3f);
                }
                break;
            case Song::Groove::Gentle:
                Hit(Instrument::Kick, bar, 0.9f, kKickGain, 0.0f);
                if (full) {
                    Hit(Instrument::Kick, bar + 2.5, 0.7f, kKickGain, 0.0f);
                    Hit(Instrument::Clap, bar + 1, 0.8f, 0.2f, -0.1f, 0.3f);
                    if (grooveEnd > 3.0) {
                        Hit(Instrument::Clap, bar + 3, 0.8f, 0.2f, -0.1f, 0.3f);
                    }
                }
                for (double beat = 0; beat < grooveEnd; beat += 0.5) {
                    Hit(Instrument::Shaker, bar + beat, beat == std::floor(beat) ? 0.7f : 1.0f, 0.1f, 0.35f);
                }
                break;
            case Song::Groove::Dance:
                // Runs to the end of the bar instead of grooveEnd, so the kick goes on under the
                // fill. Light drums keep only beats 0 and 2.
                for (double beat = 0; beat < kBeatsPerBar; beat += 1.0) {
                    if (full || beat == 0 || beat == 2) {
                        Hit(Instrument::Kick, bar + beat, 1.0f, kKickGain, 0.0f);
                    }
                }
                if (full) {
                    Hit(Instrument::Clap, bar + 1, 1.0f, 0.26f, -0.05f, 0.2f);
                    if (grooveEnd > 3.0) {
                        Hit(Instrument::Clap, bar + 3, 1.0f, 0.26f, -0.05f, 0.2f);
                    }
                    for (double beat = 0.5; beat < grooveEnd; beat += 1.0) {
                        Hit(Instrument::OpenHat, bar + beat, 0.8f, 0.08f, 0.3f);
                    }
                }
                for (double beat = 0; beat < grooveEnd; beat += 0.25) {
                    // True on half beats: 0.5 gives floor(1) / 2 = 0.5 and is louder, while 0.25
                    // gives 0 and is softer.
                    Hit(Instrument::ClosedHat, bar + beat, beat == std::floor(beat * 2) / 2 ? 0.7f : 0.4f,
                        0.08f, -0.25f);
                }
                break;
        }
        // Four snare hits from beat 3 to 3.75, each louder than the last, lead into the next bar.
        if (fill && full) {
            const float velocities[] = {0.55f, 0.65f, 0.8f, 1.0f};
            for (int step = 0; step < 4; ++step) {
                Hit(Instrument::Snare, bar + 3 + step * 0.25, velocities[step], 0.3f, 0.05f, 0.15f);
            }
        }
    }

    // Both are references, so the session must not outlive the renderer or the song.
    const VoiceRenderer& _voices;
    const Song& _song;
    int _sampleRate;
    double _beatSeconds;
    AudioBuffer _dry;
    AudioBuffer _send;
    Noise _humanizer;
    uint32_t _seed = 0;
};

SongRenderer::SongRenderer(int sampleRate) : _sampleRate(sampleRate), _voices(sampleRate) {}

AudioBuffer SongRenderer::Render(const Song& song) const {
    Session session(*this, song);
    double beat = 0.0;
    for (size_t index = 0; index < song.sections.size(); ++index) {
        session.PlaySection(index, beat);
        // Uses the same chord count as PlaySection, so each section starts exactly where the one
        // before it ends.
        beat += Notation::CountBars(song.sections[index].chords) * kBeatsPerBar;
    }
    return session.Mix(beat);
}
