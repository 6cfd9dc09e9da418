#pragma once
#include <string_view>
#include <vector>

// The compact text the songs are written in.
//   note:   "C5", "F#4", "Bb5" (octave 4 holds middle C)
//   melody: bars separated by '|', each token a note or "r" (rest) with ":length" in eighths (default 1);
//           every bar must last four beats
//   chords: one token per bar, "F,G" splits a bar in halves; qualities "", "m", "7", "m7", "maj7", "sus4"
// Errors throw std::invalid_argument naming the bad token.
class Notation {
public:
    struct Note {
        double beat;   // start, counted from the first beat of the melody
        double beats;  // length
        int midi;
    };
    struct Chord {
        double beat;
        double beats;
        int root;  // pitch class, 0 = C
        std::vector<int> intervals;
    };

    static int ParseNote(std::string_view name);
    static std::vector<Note> ParseMelody(std::string_view text, double startBeat);
    static std::vector<Chord> ParseChords(std::string_view text, double startBeat);
    static int CountBars(std::string_view text);
};
