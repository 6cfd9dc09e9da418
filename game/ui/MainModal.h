#pragma once
#include <functional>

#include "game/core/GameGlobals.h"
#include "game/core/MonoRoot.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"

// The one modal panel the main menu shows at a time: the level info, the lock or the more-games
// panel. A second click that would open one (two level buttons released in the same frame, or a click
// that lands while a panel is still opening) is refused, so one panel and one mask show, never two.
class MainModal {
public:
    using Make = std::function<MonoRoot*()>;
    using Close = std::function<void(MonoRoot*)>;

    // A panel is open: from its opening until it is recycled at the end of its closing.
    static bool IsOpen();

    // Dims the screen with the light mask faded in, then makes the panel with `make` (which also
    // initialises it); `close` is how the panel closes itself, kept for CloseOpen. False, with nothing
    // done, when a panel is open already; a `make` that gives none fades the mask out again and leaves no
    // panel open.
    static bool Open(const Make& make, Close close);

    // Closes the open panel as its close button does; nothing when none is open or it is closing.
    static void CloseOpen();

    // The `close` of a panel with a close button: a click on it, so that every way of closing the panel
    // sounds and acts alike.
    template <class Panel>
    static Close ByCloseButton() {
        return [](MonoRoot* panel) {
            auto* own = static_cast<Panel*>(panel);
            if (own->closeBtn) {
                own->closeBtn->onClick.Invoke();
            } else {
                own->Close();
            }
        };
    }

private:
    static void Forget(MonoRoot* panel);

    static inline rt::Ref<MonoRoot> open;
    static inline Close closeOpen;

    friend void ResetGameGlobals();
};
