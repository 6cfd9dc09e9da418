#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Resources the host brings in after the game has started: the browser starts the game before its sounds
// are in, and fetches the music once the menu shows, so that the first download stays small. On the
// desktop nothing is late. A late resource is missing until it arrives, and whoever needs one waits for it
// instead of reporting it lost.
class LateAssets {
public:
    // True while the resource path ("Audio/Music/0") lies under a late prefix that has not arrived.
    static bool IsPending(std::string_view path);
    // Runs the callback once every late resource has arrived, or at once when none is on its way.
    static void WhenArrived(std::function<void()> callback);
    // True while a callback waits: the browser fetches the music from then on.
    static bool awaited() { return !_waiting.empty(); }

    // For the platform layer, before the game asks: resource path prefixes on their way ("Audio/Music/").
    static void Expect(const std::vector<std::string>& prefixes);
    // For the platform layer, between frames: the resources under these prefixes are readable now.
    static void Arrive(const std::vector<std::string>& prefixes);

private:
    static inline std::vector<std::string> _pending;
    static inline std::vector<std::function<void()>> _waiting;
};

}  // namespace rt
