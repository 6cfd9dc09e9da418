#pragma once
#include <vector>

#include "Song.h"

// The four background tracks, in playlist order (Audio/Music/0 .. 3).
class Playlist {
public:
    static const std::vector<Song>& Tracks();
};
