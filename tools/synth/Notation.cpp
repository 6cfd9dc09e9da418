/*
 * Parses song text into note numbers, timed notes and timed chords, counting time in beats with
 * four to a bar. Melodies separate bars with '|' and notes with spaces; chord lines separate bars
 * with spaces and chords within a bar with commas. Both share the same splitting and pitch
 * reading, and both add a start beat so that sections can be placed one after another. Text that
 * does not fit throws std::invalid_argument with the offending piece in its message.
 */
#include "Notation.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace {

constexpr double kBeatsPerBar = 4.0;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The "<=" yields a last empty part when the text is empty or ends in the separator, so "a|"
    // gives "a" and "". A melody ending in '|' thus has an extra bar without beats, which
    // ParseMelody refuses.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view part : Split(text, ' ')) {
        // Several spaces in a row leave empty parts, which are dropped so that songs can be lined
        // up in columns.
        if (!part.empty()) {
            words.push_back(part);
        }
    }
    return words;
}

[[noreturn]] void Fail(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// Pitch class of a letter with an optional '#' or 'b'; returns how many characters it used.
size_t ParsePitchClass(std::string_view text, int& pitchClass) {
    // Semitones above C, in the order of the letters from A.
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return 0;
    }
    pitchClass = kLetters[text[0] - 'A'];
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        // Adding 11 is one semitone down modulo 12, without going negative: Bb gives (11 + 11) %
        // 12 = 10.
        pitchClass = (pitchClass + (text[1] == '#' ? 1 : 11)) % 12;
        return 2;
    }
    return 1;
}

}  // namespace

int Notation::ParseNote(std::string_view name) {
    int pitchClass = 0;
    const size_t used = ParsePitchClass(name, pitchClass);
    int octave = 0;
    const char* end = name.data() + name.size();
    // An octave is required and must run to the end of the name, so "C" and "C4x" both fail.
    if (used == 0 || used == name.size() || std::from_chars(name.data() + used, end, octave).ptr != end) {
        Fail("bad note", name);
    }
    // A4 gives (4 + 1) * 12 + 9 = 69, the MIDI numbering in which C4 is 60.
    return (octave + 1) * 12 + pitchClass;
}

std::vector<Notation::Note> Notation::ParseMelody(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double bar = 0.0;
    for (std::string_view barText : Split(text, '|')) {
        double beat = 0.0;
        for (std::string_view token : Words(barText)) {
            const size_t colon = token.find(':');
            const std::string_view pitch = token.substr(0, colon);
            // A token without a colon lasts one eighth.
            int eighths = 1;
            if (colon != std::string_view::npos) {
                const std::string_view length = token.substr(colon + 1);
                const char* end = length.data() + length.size();
                if (std::from_chars(length.data(), end, eighths).ptr != end || eighths <= 0) {
                    Fail("bad length in", token);
                }
            }
            // An eighth is half a beat, so "C5:3" lasts 1.5 beats.
            const double beats = eighths / 2.0;
            // A rest adds no note but still moves the beat on below.
            if (pitch != "r") {
                notes.push_back({startBeat + bar * kBeatsPerBar + beat, beats, ParseNote(pitch)});
            }
            beat += beats;
        }
        // Exact comparison works because the lengths are multiples of a half, which a double holds
        // without rounding.
        if (beat != kBeatsPerBar) {
            Fail("bar does not last four beats:", barText);
        }
        bar += 1.0;
    }
    return notes;
}

std::vector<Notation::Chord> Notation::ParseChords(std::string_view text, double startBeat) {
    std::vector<Chord> chords;
    double bar = 0.0;
    for (std::string_view barText : Words(text)) {
        const std::vector<std::string_view> names = Split(barText, ',');
        // The chords of a bar share it equally: "C,G" gives each two beats.
        const double beats = kBeatsPerBar / static_cast<double>(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            // With start beat 0, the second chord of "C,G" in the third bar begins at 2 * 4 + 2 *
            // 1 = beat 10.
            Chord chord{startBeat + bar * kBeatsPerBar + beats * static_cast<double>(i), beats, 0, {}};
            const size_t used = ParsePitchClass(names[i], chord.root);
            const std::string_view quality = used == 0 ? names[i] : names[i].substr(used);
            if (used == 0) {
                Fail("bad chord", names[i]);
            } else if (quality.empty()) {
                // Intervals are semitones above the root, which is a pitch class from 0 to 11
                // without an octave.
                chord.intervals = {0, 4, 7};
            } else if (quality == "m") {
                chord.intervals = {0, 3, 7};
            } else if (quality == "7") {
                chord.intervals = {0, 4, 7, 10};
            } else if (quality == "m7") {
                chord.intervals = {0, 3, 7, 10};
            } else if (quality == "maj7") {
                chord.intervals = {0, 4, 7, 11};
            } else if (quality == "sus4") {
                chord.intervals = {0, 5, 7};
            } else {
                Fail("bad chord", names[i]);
            }
            chords.push_back(chord);
        }
        bar += 1.0;
    }
    return chords;
}

// Counts bars as ParseChords does, without checking the chords. In a melody it would count notes
// and separators instead.
int Notation::CountBars(std::string_view text) { return static_cast<int>(Words(text).size()); }
