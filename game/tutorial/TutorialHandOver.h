#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Rigidbody2D;
}  // namespace rt
class Lollipop;
class TouchManager;
class TutorialTip;

// The end of the tutorial's demonstration: the battle stays frozen and the lollipop held where the
// demonstration left it, under a tip saying it is the player's turn, until the player's first
// touch-down on the play field (the pause button and the panels do not count). That touch lets the
// lollipop go and starts the battle's clock and spawner. A battle left meanwhile takes it along.
class TutorialHandOver : public rt::Component {
public:
    // World units from the lollipop's centre up to the tip's lower edge.
    static constexpr float kTipAbove = 0.9f;

    rt::Ref<Lollipop> lollipop;
    rt::Ref<rt::Rigidbody2D> rigid;
    rt::Ref<TouchManager> touchManager;
    rt::Ref<TutorialTip> tip;

    static inline rt::Ref<TutorialHandOver> instance;
    // On a new root object, for a lollipop put to sleep by Rigid2DExt.MySleep; none without a lollipop.
    static TutorialHandOver* Create(Lollipop* held);
    static TutorialHandOver* GetInstance() { return instance.get(); }

    void Update() override;

private:
    void ShowTip();
    // The player's touch: the lollipop moves on with its remembered velocities, the battle runs.
    void HandOver();
    // Closes the tip and destroys the object.
    void Finish();
    // A touch of this frame began on the field, with the game running.
    bool TouchedDownOnField();

    // The lollipop's recycling may come after the hand-over in the same frame.
    bool _finished = false;
};
