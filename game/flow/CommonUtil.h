#pragma once
#include <memory>
#include <string>

namespace rt {
class Sprite;
}

// The game's shared toolbox: sprites by name and one call per sound effect.
class CommonUtil {
public:
    // "Sprite/" + name; none, logged, when it is missing.
    static std::shared_ptr<rt::Sprite> GetSprite(const std::string& name);

    static void PlayPlop(float volume);
    static void PlayBubble(float volume);
    static void PlayBubbleButton(float volume);
    static void PlayBubbleLight(float volume);
    static void PlayRateLeft();
    static void PlayRateMiddle();
    static void PlayRateRight();
    static void PlayCountDown();
    static void PlayBounce();
    static void PlayGlass();
    static void PlayEat();
    static void PlayClock();
    static void PlayPopDark();
    static void PlayPopLight();
    // The dark or the light pop, even odds.
    static void PlayPop();
};
