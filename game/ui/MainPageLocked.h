#pragma once
#include "game/ui/MainPageItem.h"

// A level still locked; its look is the template's. A click opens the lock panel.
class MainPageLocked : public MainPageItem {
public:
    void OnClick() override;
};
