#pragma once
#include <optional>
#include <string_view>

#include "game/core/MonoUI.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace rt {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace rt

// A speech bubble with a tutorial text and, when the step waits for the player, a next button.
class TutorialTip : public MonoUI {
public:
    // Set on the template.
    rt::Text* contentTxt = nullptr;
    rt::Text* nextTxt = nullptr;
    rt::Button* nextBtn = nullptr;
    // The pointed end of the bubble, turned towards what the tip talks about.
    rt::RectTransform* tail = nullptr;
    // The tip's own rectangle, found when the tip is made.
    rt::RectTransform* rectTrans = nullptr;

    // One-shot: a listener hears one press of next.
    SimpleEvent onClickNext;

    // Taken from the pool under `parent`, or under the main canvas itself when none.
    static TutorialTip* Create(rt::Transform* parent);

    // The tip's pivot point goes to `pos` + `offset` x the screen unit (world units). With a callback the
    // next button shows and runs it on its first press; without one there is no next button. The bubble
    // takes the size its text needs, as wide as the screen allows on its side, stays within the screen
    // and points its tail at `pos` (with no offset, out of the side the pivot is on).
    void Show(std::string_view str, rt::Vector2 pivot, rt::Vector3 pos, rt::Vector3 offset,
              std::optional<SimpleEvent::Listener> callback);
    // Drops the listeners of next and recycles the tip.
    void Close();

    void OnClickNext();

    // Where the tail points, in the world.
    rt::Vector3 aim() const { return _aim; }

    // The click sound and the next button's own listener, for the object's whole life.
    void Awake() override;
    // The tail follows the bubble wherever it was moved.
    void LateUpdate() override;

private:
    // Sizes the bubble around its text and next button, at most `maxWidth` wide.
    void FitContent(float maxWidth);
    // The canvas units the bubble may take beside its pivot point, within the screen.
    float RoomBeside(rt::Vector2 pivot) const;
    void KeepOnScreen();
    void AimTail();

    rt::Vector3 _aim;
};
