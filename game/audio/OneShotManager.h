#pragma once
#include <map>
#include <memory>

#include "game/audio/OneShotData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
}

// The per-sound limits of one-shots. Only a sound with an entry is limited; the game registers none.
class OneShotManager : public rt::Component {
public:
    static inline rt::Ref<OneShotManager> instance;
    std::map<std::shared_ptr<rt::AudioClip>, std::shared_ptr<OneShotData>> dict;

    // Made on first use, on an object "OneShotManager" of its own.
    static OneShotManager& GetInstance();
    // None when the sound has no entry.
    std::shared_ptr<OneShotData> GetData(const std::shared_ptr<rt::AudioClip>& clip) const;
};
