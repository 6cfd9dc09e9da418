#pragma once
#include "game/ui/ResultPanel.h"

namespace rt {
class Image;
}

// The panel of a won battle: the result, the stars earned, and the next level.
class WinPanel : public ResultPanel {
public:
    // Set on the template.
    rt::Image* leftRateImg = nullptr;
    rt::Image* middleRateImg = nullptr;
    rt::Image* rightRateImg = nullptr;
    rt::Button* nextBtn = nullptr;

    // Taken from the pool under the main canvas's middle layer.
    static WinPanel* Create();

    // Also fills one star per star earned, at once.
    void Init() override;
    void Close() override;

    // The level after this one, or the main menu when this was the last.
    void OnClickNext();

    void Awake() override;
};
