#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Transform;
}
class MainPageItem;

// The level page of the main menu: one button per level of the level file, all on this one page.
class MainPage : public rt::Component {
public:
    // One per grid cell, set on the template; the level at position i of the file sits under anchor i.
    // Levels beyond the last anchor are logged and left out.
    std::vector<rt::Transform*> itemAnchors;
    // The buttons of the last Init, in level order.
    std::vector<rt::Ref<MainPageItem>> items;

    // A fresh set of buttons from the saved progress.
    void Init();
    // Closes every button.
    void Close();
};
