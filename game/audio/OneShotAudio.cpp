#include "game/audio/OneShotAudio.h"

#include "game/audio/LoadSound.h"
#include "game/audio/OneShotManager.h"
#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<OneShotAudio> kClass("OneShotAudio");
}  // namespace

OneShotAudio* OneShotAudio::GetInstance() {
    if (!instance) instance = GameObjectPool::Instantiate<OneShotAudio>("Audio/OneShotAudio");
    return instance.get();
}

void OneShotAudio::Play(std::string_view path, float volume) {
    auto clip = LoadSound(path);
    if (OneShotAudio* player = GetInstance()) player->PlayOnSource(clip, volume);
}

void OneShotAudio::Play(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
    if (!clip) rt::Log::Error("A one-shot was asked to play no sound");
    if (OneShotAudio* player = GetInstance()) player->PlayOnSource(clip, volume);
}

void OneShotAudio::Awake() { source = gameObject()->GetComponentInChildren<rt::AudioSource>(); }

void OneShotAudio::PlayOnSource(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
    if (clip) {
        if (std::shared_ptr<OneShotData> data = OneShotManager::GetInstance().GetData(clip)) {
            if (data->maxNumber != 0 && data->currentNumber >= data->maxNumber) return;
            data->currentNumber += 1;
            const float counted = data->duration > 0 ? data->duration : clip->length();
            DelayCall::AfterSeconds([data] { data->currentNumber -= 1; }, counted);
        }
    }
    if (!source)
        return rt::Log::Error("The one-shot player \"" + gameObject()->path() + "\" has no sound source");
    source->PlayOneShot(clip, volume);
}
