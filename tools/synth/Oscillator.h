#pragma once

enum class Waveform { Sine, Triangle, Saw, Square, Pulse };

// Phase-accumulating oscillator; saw and pulse are band-limited with polyBLEP so high notes stay clean.
class Oscillator {
public:
    Oscillator(Waveform waveform, double sampleRate, double startPhase = 0.0);

    // Pulse width for Waveform::Pulse (0..1 of the period).
    void SetPulseWidth(double width) { _pulseWidth = width; }
    float Next(double frequency);

private:
    Waveform _waveform;
    double _sampleRate;
    double _phase;
    double _pulseWidth = 0.25;
};
