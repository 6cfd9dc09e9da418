#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/LateAssets.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"

// The sound at the resource path; none, with the path logged, when it is missing or does not decode,
// and none without a word while it is still on its way (rt::LateAssets).
inline std::shared_ptr<rt::AudioClip> LoadSound(std::string_view path) {
    auto clip = rt::Resources::Load<rt::AudioClip>(path);
    if (!clip && !rt::LateAssets::IsPending(path))
        rt::Log::Error("Missing sound \"" + std::string(path) + "\"");
    return clip;
}
