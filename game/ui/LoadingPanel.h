#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Text;
}

// The panel shown while the game starts.
class LoadingPanel : public MonoUI {
public:
    // The loading message, set on the template.
    rt::Text* txt = nullptr;

    // Taken from the pool under the main canvas's middle layer.
    static LoadingPanel* Create();

    // Shows the loading message in the player's language.
    void Init();
    void Close() { Recycle(); }
};
