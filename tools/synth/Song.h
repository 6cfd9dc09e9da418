#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Instrument.h"

// One music track written as sections of chords and melody, plus how the band plays them.
struct Song {
    enum class Groove { Pop, March, Gentle, Dance };
    // How the chords are played between the bass and the melody.
    enum class Comping { OffbeatStabs, Backbeat, Arpeggio };
    enum class Drums { None, Light, Full };

    struct Section {
        std::string chords;  // Notation chords, one token per bar
        std::string melody;  // Notation melody, same number of bars
        Drums drums = Drums::Full;
        bool bass = true;
        bool comping = true;
        bool pad = false;
        bool counter = false;            // bells double the melody an octave up
        std::optional<Instrument> lead;  // none keeps the song's lead
        bool ending = false;             // the last bar rings out as a final chord
    };

    std::string title;
    double bpm = 120.0;
    Instrument lead = Instrument::SoftSquare;
    Groove groove = Groove::Pop;
    Comping comping = Comping::OffbeatStabs;
    uint32_t seed = 1;
    std::vector<Section> sections;
};
