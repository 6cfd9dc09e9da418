#pragma once
#include <memory>

#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace rt
class MainPageItemData;
class SpawnData;

// The level's card, opened from the level page over the light mask: its number, the score to reach,
// how many cakes, candies and spirals it brings, the stars earned, and the begin button that starts
// its battle. Its opening only fades it in, so the begin button is where it stays from Init on.
class InfoPanel : public MonoUI {
public:
    // Set on the template.
    rt::Text* titleTxt = nullptr;
    rt::Text* targetTxt = nullptr;
    rt::Text* cakeTxt = nullptr;
    rt::Text* candyTxt = nullptr;
    rt::Text* spiralTxt = nullptr;
    rt::Toggle* cakeTge = nullptr;
    rt::Toggle* candyTge = nullptr;
    rt::Toggle* spiralTge = nullptr;
    rt::Image* leftGrayStar = nullptr;
    rt::Image* leftYellowStar = nullptr;
    rt::Image* middleGrayStar = nullptr;
    rt::Image* middleYellowStar = nullptr;
    rt::Image* rightGrayStar = nullptr;
    rt::Image* rightYellowStar = nullptr;
    rt::Button* closeBtn = nullptr;
    rt::Button* beginBtn = nullptr;

    std::shared_ptr<const SpawnData> spawnData;

    // Taken from the pool under the main canvas's middle layer.
    static InfoPanel* Create();
    // The panel initialised last; it stays so after that panel closes.
    static InfoPanel* GetInstance() { return instance.get(); }

    void Init(std::shared_ptr<const SpawnData> level, const MainPageItemData& itemData);
    // Stops listening, fades the mask out and plays "Close", which recycles the panel.
    void Close();

    void OnClickClose();
    // Closes the panel and starts the level's battle through the screen transition.
    void OnClickBegin();

    // The click sounds, for the object's whole life.
    void Awake() override;

private:
    static inline rt::Ref<InfoPanel> instance;
};
