#pragma once

// Attack-decay-sustain-release level for a note held `held` seconds (the release follows the hold).
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release);

    float At(double time, double held) const;
    double Length(double held) const { return held + _release; }

private:
    float Holding(double time) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};
