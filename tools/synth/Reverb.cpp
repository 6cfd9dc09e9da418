/*
 * Turns a send signal into a stereo wet signal with no dry part: each side sums its parallel combs
 * and passes the sum through the all-passes in turn. Both sides get the same mono input, so the
 * width comes only from their different delay lengths. The delay lines keep their content between
 * Process calls, so an unrelated signal needs a new Reverb.
 */
#include "Reverb.h"

#include <array>

#include "AudioBuffer.h"

namespace {

// Classic mutually prime delay lengths at 44.1 kHz; the right side is spread a little.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

// A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98; it has to stay below 1 or the combs would
// never die away.
Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : _sampleRate(sampleRate), _feedback(0.7f + 0.28f * roomSize), _damping(damping) {
    // Keeps the delay times the same at other rates: at 48000 Hz, 1116 samples become 1214.
    const double scale = sampleRate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        Channel& channel = side == 0 ? _left : _right;
        for (int length : kCombLengths) {
            channel.combs.push_back(
                {std::vector<float>(static_cast<size_t>((length + side * kStereoSpread) * scale), 0.0f)});
        }
        for (int length : kAllPassLengths) {
            channel.allPasses.push_back(
                {std::vector<float>(static_cast<size_t>((length + side * kStereoSpread) * scale), 0.0f)});
        }
    }
}

float Reverb::ProcessChannel(Channel& channel, float input) {
    float output = 0.0f;
    for (Comb& comb : channel.combs) {
        // The old sample is read before its slot is overwritten, so the delay is one full line
        // length.
        const float delayed = comb.line[comb.position];
        // A one-pole low-pass in the feedback path: more damping makes the highs fade faster on
        // each pass.
        comb.filtered = delayed * (1.0f - _damping) + comb.filtered * _damping;
        comb.line[comb.position] = input + comb.filtered * _feedback;
        comb.position = (comb.position + 1) % comb.line.size();
        output += delayed;
    }
    for (AllPass& allPass : channel.allPasses) {
        const float delayed = allPass.line[allPass.position];
        allPass.line[allPass.position] = output + delayed * 0.5f;
        allPass.position = (allPass.position + 1) % allPass.line.size();
        output = delayed - output;
    }
    return output;
}

AudioBuffer Reverb::Process(const AudioBuffer& send, double tailSeconds) {
    const size_t frames = send.frames() + static_cast<size_t>(tailSeconds * _sampleRate);
    AudioBuffer wet(_sampleRate, 2, frames);
    const std::vector<float>& input = send.samples();
    for (size_t frame = 0; frame < frames; ++frame) {
        float left = 0.0f;
        float right = 0.0f;
        // Past the end of the send the input is silence, so the remaining frames carry only the
        // ringing tail.
        if (frame < send.frames()) {
            left = input[frame * static_cast<size_t>(send.channels())];
            right = send.channels() > 1 ? input[frame * 2 + 1] : left;
        }
        // The combs sum eight taps; keep the wet level near the dry one.
        const float mono = (left + right) * 0.5f * 0.12f;
        wet.At(frame, 0) = ProcessChannel(_left, mono);
        wet.At(frame, 1) = ProcessChannel(_right, mono);
    }
    return wet;
}
