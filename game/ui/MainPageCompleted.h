#pragma once
#include "game/ui/MainPageItem.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

// A level already won: its number and the stars saved for it. A click opens its info panel.
class MainPageCompleted : public MainPageItem {
public:
    // Set on the template.
    rt::Text* txt = nullptr;
    rt::Image* leftImg = nullptr;
    rt::Image* middleImg = nullptr;
    rt::Image* rightImg = nullptr;

    void Init() override;
    void OnClick() override;
};
