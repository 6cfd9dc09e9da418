#pragma once
#include "game/battle/TargetType.h"
#include "game/core/MonoRoot.h"

// Base of every target kind: what the spawner sets and the motion reads.
class TargetRoot : public MonoRoot {
public:
    // False: the target travels leftwards, from the right edge.
    bool leftSpawn = false;
    // The kind; for an ice block, the kind of its item.
    TargetType type = TargetType::Spiral;
};
