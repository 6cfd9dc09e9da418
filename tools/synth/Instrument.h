#pragma once

// Every voice the songs and effects are played with; drums ignore the pitch.
enum class Instrument {
    SoftSquare,
    Marimba,
    Flute,
    SawLead,
    Glockenspiel,
    ElectricPiano,
    Pluck,
    Pad,
    Bass,
    Brass,
    Kick,
    Snare,
    Clap,
    ClosedHat,
    OpenHat,
    Crash,
    Shaker,
};
