#pragma once
#include <cstddef>
#include <vector>

class AudioBuffer;

// A small stereo room (parallel combs into series all-passes), fed from a send bus.
class Reverb {
public:
    Reverb(int sampleRate, float roomSize, float damping);

    // Returns the wet signal of `send`, with room for the tail after its end.
    AudioBuffer Process(const AudioBuffer& send, double tailSeconds);

private:
    struct Comb {
        std::vector<float> line;
        size_t position = 0;
        float filtered = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t position = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };

    float ProcessChannel(Channel& channel, float input);

    int _sampleRate;
    float _feedback;
    float _damping;
    Channel _left;
    Channel _right;
};
