#pragma once
#include "game/ui/MainPageItem.h"

namespace rt {
class Text;
}

// The next level to play: its number. A click opens its info panel.
class MainPageNew : public MainPageItem {
public:
    // The level number, set on the template.
    rt::Text* txt = nullptr;

    void Init() override;
    void OnClick() override;
};
