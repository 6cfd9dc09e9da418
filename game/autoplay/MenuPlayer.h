#pragma once
#include <optional>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

namespace rt {
class Button;
}  // namespace rt

// The automatic player's hand on the screens around the battles, for the demonstration mode: on the
// main menu it opens the newest level (the first once all are done) and presses begin, after a win it
// goes on to the next level, after a loss it plays the level again. It clicks with the mouse, as a
// person does, a second after each screen has settled, so a watcher can follow; a replayed session's
// clicks come from its file instead, so a replaying hand stays still.
class MenuPlayer : public rt::Component {
public:
    // Seconds a screen is left to be seen before the next click.
    static constexpr float kPause = 1;

    static MenuPlayer* Create(bool replaying);

    void Update() override;

private:
    // The button to press now, if any.
    rt::Button* Choose() const;
    static rt::Vector2 ScreenOf(const rt::Button* button);

    bool _replaying = false;
    rt::Ref<rt::Button> _seen;
    float _waited = 0;
    std::optional<rt::Vector2> _pressed;
};
