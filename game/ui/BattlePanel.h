#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace rt
class BattleTimer;
class EnergySlider;
class NoLollipopBanner;

// The battle's heads-up display: time, score against the current target, three stars, the energy
// bar and the pause button. It follows the battle session's events and changes none of its values.
//
// The game never runs on without the player: Esc opens the pause panel (and, while it is open, acts
// as its return button), and so does the window losing focus or being minimised. A pause asked for
// while a screen transition covers the screen waits for the transition to end when it is the window's;
// a key or a click then is ignored, like every press the cover catches. While the tutorial's
// demonstration runs, every cause of a pause is refused. A field with no lollipop left says so.
class BattlePanel : public MonoUI {
public:
    // Set on the template.
    rt::Image* leftRateImg = nullptr;
    rt::Image* middleRateImg = nullptr;
    rt::Image* rightRateImg = nullptr;
    rt::Text* scoreTxt = nullptr;
    rt::Text* targetTxt = nullptr;
    rt::Button* pauseBtn = nullptr;
    // Where the tutorial points.
    rt::RectTransform* scoreContainer = nullptr;
    rt::RectTransform* timerContainer = nullptr;
    rt::RectTransform* rateContainer = nullptr;

    // The third star was filled in this battle.
    bool isRateMaxed = false;
    // Found among the children when the panel is made.
    BattleTimer* timer = nullptr;
    EnergySlider* slider = nullptr;
    // Shown while the running battle has no lollipop left.
    rt::Ref<NoLollipopBanner> noLollipopBanner;

    // Taken from the pool under the main canvas's middle layer.
    static BattlePanel* Create();
    // The panel of the running battle; set by Init, kept after Close.
    static BattlePanel* GetInstance() { return instance.get(); }

    // Stars as far as the session's rate (silently), then follows the session.
    void Init();
    // Stops following, closes the timer and the bar, and recycles.
    void Close();

    void OnScoreChanged();
    void OnGetRate();
    // Dims the screen and opens the pause panel: never a second one, never under a screen transition,
    // never for an abandoned battle.
    void OnClickPause();

    void Awake() override;
    void Update() override;
    // Minimised, or the window lost the focus.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Nothing covers the screen and the battle goes on.
    static bool CanPause();
    // The player left the window: pause now, or once the transition covering the screen is over.
    void PauseForAbsence();
    // Yellow, with a pop.
    void FillStar(rt::Image* star);
    // The banner shows, in the frame the session's last lollipop leaves, until the battle ends.
    void ShowWhetherLollipopsAreLeft();
    void HideNoLollipops();

    static inline rt::Ref<BattlePanel> instance;
    // Between Init and Close.
    bool _showing = false;
    // The window was left while a transition covered the screen.
    bool _pausePending = false;
    // The frame the pause panel last opened in: a press of Esc in that frame is the same request.
    long long _pauseFrame = -1;
};
