#pragma once
#include "game/input/TouchManager.h"
#include "game/tutorial/TutorialHandler.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/input/Touch.h"

namespace rt {
class Camera;
class Rigidbody2D;
}  // namespace rt
class CatchPlate;
class FingerPanel;
class Lollipop;
class Star;
class StencilMask;
class StencilPanel;
class TutorialTip;

// The last step, in the first battle: the battle stands still while a finger swipes again and again,
// each swipe fed to the touch table so that it draws a real plate under the held lollipop. Next on the
// tip lets the lollipop fall onto the last plate, towards a star; once the star is eaten (or cannot be
// any more) the tips point at the score, the time and the stars, and the tutorial is recorded as done.
// The battle is then handed over (TutorialHandOver): it starts with the player's first touch. A battle
// left meanwhile ends the step and takes everything the step made along.
//
// Demonstration points are world units at the reference width; their x follows the screen unit.
class TutorialHandler_BattleDemo : public TutorialHandler {
public:
    using Step = void (TutorialHandler_BattleDemo::*)();

    // Game seconds the released lollipop has to reach the star before the tips go on without it.
    static constexpr float kStarTimeout = 4;

    rt::Ref<rt::Camera> camera;
    rt::Ref<TouchManager> touchManager;
    rt::Ref<StencilPanel> stencilPanel;
    rt::Ref<TutorialTip> tutorialTip;
    rt::Ref<FingerPanel> fingerPanel;
    rt::Ref<Lollipop> lollipop;
    rt::Ref<rt::Rigidbody2D> rigid;
    rt::Ref<Star> demoStar;
    bool loopSlide = false;
    float timer = 0;
    float duration = 0;
    Step updateAction = nullptr;
    // World units until ShowMask makes them canvas units.
    rt::Vector3 maskMin;
    rt::Vector3 maskMax;
    rt::Vector3 maskCenter;
    rt::Vector3 demoStarPos;
    rt::Vector3 beginFingerPos;
    rt::Vector3 middleFingerPos;
    rt::Vector3 endFingerPos;
    rt::Vector3 prevFingerPos;
    rt::Vector3 curFingerPos;
    rt::TouchPhase touchPhase = rt::TouchPhase::Began;

    void Begin() override;
    // Gives the battle back; whatever the step still shows or holds is closed or let go.
    void End() override;
    void Update() override;

    void OnLollipopReady();
    void ShowMask();
    void FingerMoveForward();
    void UpdateFingerMoveForward();
    void UpdateFingerMoveSideward();
    // After the release: waits for the star to be eaten, or to be gone, or for the lollipop to be gone,
    // or for the timeout, and then points at the score.
    void UpdateWaitStar();
    void EmptyInput(TouchManager::TouchTable& table);
    void DemoInput(TouchManager::TouchTable& table);
    void OnStarEaten();
    void ShowScore();
    void ShowTime();
    void ShowRate();
    void FinishTutorial();

private:
    // One frame of the finger on its way from `from` to `to`, over `duration` seconds of game time.
    void MoveFinger(rt::Vector3 from, rt::Vector3 to);
    void SetInput(void (TutorialHandler_BattleDemo::*input)(TouchManager::TouchTable&));
    void Hold();
    void Release();
    // One pointer at a part of the heads-up display: a hole over it and a tip under it, whose next
    // moves on to `next`.
    void PointAt(const rt::Component* target, const char* textId, void (TutorialHandler_BattleDemo::*next)());
    // The demonstration hole is drawn around the held lollipop, the star and the swipe.
    void LightDemoArea(StencilMask* hole) const;
    void CloseTip();
    // Ends the drawing of the demonstrated swipe and fades its plate out.
    void TakeAwayPlate();
    // The closure runs only while the Begin that made it is the current one.
    template <class F>
    auto WhileCurrent(F action);
    // The battle was left during the step.
    void OnBattleLeft();

    // Counts the Ends, so every delayed call, tween end and listener of an ended step is dropped.
    int _ends = 0;
    // The lollipop sleeps by this step's doing.
    bool _held = false;
    bool _starEaten = false;
    // The hand-over holds the lollipop and keeps the battle frozen now.
    bool _handedOver = false;
    // The plate the lollipop was released onto, until it goes back to the pool.
    rt::Ref<CatchPlate> _lastPlate;
};
