#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Color.h"

namespace rt {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace rt
class SpawnData;

// The game's shared toolbox: the screen transitions, entering and restarting battles, the palette,
// sprites by name, the screens' decorations and one call per sound effect.
class CommonUtil {
public:
    // Each transition covers the screen in 0.5 s and then changes the state behind it. While one is
    // covering the screen, further requests are ignored, so a second click never starts a second
    // transition or changes the state twice. They tell whether they started.
    static bool TransitToMain();
    static bool TransitToBattle();
    static bool TransitToWin();
    static bool TransitToLose();
    // Stores the level in the battle session once the screen is covered, then enters the battle.
    static bool EnterBattle(std::shared_ptr<const SpawnData> spawnData);
    // The level just played, again.
    static bool RestartBattle();
    // A transition has started and its state change has not happened yet.
    static bool IsTransiting();

    static rt::Color GetBattleColor() { return rt::Color::FromBytes(87, 217, 228); }
    static rt::Color GetWinColor() { return rt::Color::FromBytes(21, 46, 58); }
    static rt::Color GetLoseColor() { return rt::Color::FromBytes(40, 40, 40); }
    static rt::Color GetMaskLight() { return rt::Color::FromBytes(0, 0, 0, 200); }
    static rt::Color GetMaskHeavy() { return rt::Color::FromBytes(0, 0, 0, 220); }

    // "Sprite/" + name; none, logged, when it is missing.
    static std::shared_ptr<rt::Sprite> GetSprite(const std::string& name);
    // A star not earned, and one earned.
    static std::shared_ptr<rt::Sprite> GetGrayRate();
    static std::shared_ptr<rt::Sprite> GetYellowRate();

    // The background particle effect from the pool, under the background canvas; none when its
    // template is missing.
    static rt::ParticleSystem* GetMainParticle();
    // New lists of the decorations from the pool; a missing template is logged and left out.
    static std::vector<rt::GameObject*> GetWinBackgrounds();
    static std::vector<rt::GameObject*> GetLoseBackgrounds();

    static std::string GetGameName();
    static std::string GetGameLabel();
    // "Level 7" in the player's language, from the language table's pattern. A pattern without its
    // place for the number gets the number after it.
    static std::string GetLevelTitle(int index);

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
