#include "game/flow/CommonUtil.h"

#include "game/audio/OneShotAudio.h"
#include "runtime/core/Random.h"
#include "runtime/render/Sprite.h"

std::shared_ptr<rt::Sprite> CommonUtil::GetSprite(const std::string& name) {
    return rt::Sprite::Load("Sprite/" + name);
}

void CommonUtil::PlayPlop(float volume) { OneShotAudio::Play("Audio/UI/Plop", volume); }
void CommonUtil::PlayBubble(float volume) { OneShotAudio::Play("Audio/UI/Bubble", volume); }
void CommonUtil::PlayBubbleButton(float volume) { OneShotAudio::Play("Audio/UI/BubbleButton", volume); }
void CommonUtil::PlayBubbleLight(float volume) { OneShotAudio::Play("Audio/UI/BubbleLight", volume); }
void CommonUtil::PlayRateLeft() { OneShotAudio::Play("Audio/UI/RateLeft", 0.5f); }
void CommonUtil::PlayRateMiddle() { OneShotAudio::Play("Audio/UI/RateMiddle", 0.5f); }
void CommonUtil::PlayRateRight() { OneShotAudio::Play("Audio/UI/RateRight", 0.5f); }
void CommonUtil::PlayCountDown() { OneShotAudio::Play("Audio/UI/CountDown", 0.5f); }
void CommonUtil::PlayBounce() { OneShotAudio::Play("Audio/Object/Bounce", 0.5f); }
void CommonUtil::PlayGlass() { OneShotAudio::Play("Audio/Object/Glass", 1); }
void CommonUtil::PlayEat() { OneShotAudio::Play("Audio/Object/Eat", 0.75f); }
void CommonUtil::PlayClock() { OneShotAudio::Play("Audio/Object/Clock", 0.75f); }
void CommonUtil::PlayPopDark() { OneShotAudio::Play("Audio/Object/PopDark", 1); }
void CommonUtil::PlayPopLight() { OneShotAudio::Play("Audio/Object/PopLight", 1); }

void CommonUtil::PlayPop() {
    if (rt::Random::Value() > 0.5f) {
        PlayPopDark();
    } else {
        PlayPopLight();
    }
}
