#pragma once
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Result.h"
#include "runtime/core/SystemLanguage.h"
#include "runtime/input/Touch.h"

// A session kept to be played back exactly: what shaped it, the saved records it started from, and every
// frame's clock reading with the input read before it. A text file, one item a line, in this order:
//
//   sweet-bounce-replay 1                 the format and its version
//   seed 12345                            the shared generator's seed
//   level 3 | level -                     the level played straight away, or none
//   autoplay 1 | autoplay 0               whether the automatic player played
//   size 540 960                          the screen in pixels at the start
//   language English                      the language the game ran in
//   assets =DIR | assets -                a resource folder read before the game's own, or none
//   saved Key_UserData ={...} | ... -     each saved record as it was at the start, or absent
//   start 0                               the clock's reading when time started
// then, in any mix, each with the frame count when it came (input that comes during a frame is read in
// the next one, as is input that comes between the two):
//   event F Kind indirect repeat key timestamp x y device finger pressure button width height =text
//   finger F id phase x y dx dy rawx rawy a touch the automatic player put in frame F's table
//   frame F clock                         frame F began at this clock reading
// Numbers are written so that they read back exactly; texts after "=" keep backslash escapes for the
// backslash, the newline and the carriage return.
struct SessionRecord {
    static constexpr int kVersion = 1;
    // The largest replay read or written: about eight hours of play.
    static constexpr size_t kLargestBytes = size_t{64} << 20;
    // Beyond any screen; also the largest size a resize may carry.
    static constexpr int kLargestScreenSide = 16384;

    struct Event {
        long long frame = 0;
        rt::PlatformEvent event;
        // What a text event carries; the event's own text views it.
        std::string text;
    };
    struct Finger {
        long long frame = 0;
        rt::Touch touch;
    };

    uint32_t seed = 0;
    std::optional<int> level;
    bool autoplay = false;
    int width = 0, height = 0;
    rt::SystemLanguage language = rt::SystemLanguage::English;
    std::optional<std::string> assets;
    // Key to stored text; a key absent at the start has none.
    std::map<std::string, std::optional<std::string>> saved;
    double start = 0;
    std::vector<double> frames;
    std::vector<Event> events;
    std::vector<Finger> fingers;

    // The session of a stream, or the reason it is refused: "line N: ...", or a stream beyond
    // kLargestBytes (read no further than that). Every number must lie in its range: a mouse button of
    // the mouse, a size on a screen, finite positions and pressures, a clock that never runs back, a
    // saved record no larger than the game reads.
    static rt::Result<SessionRecord> Read(std::istream& in);

    // The lines before the first frame.
    void WriteHeader(std::ostream& out) const;
    static void WriteEvent(std::ostream& out, long long frame, const rt::PlatformEvent& event);
    static void WriteFinger(std::ostream& out, long long frame, const rt::Touch& touch);
    static void WriteFrame(std::ostream& out, long long frame, double clock);
};
