#pragma once
#include "game/core/MonoUI.h"
#include "game/ui/MoreItemData.h"

namespace rt {
class Button;
class Text;
class Transform;
}  // namespace rt

// One entry of the more-games panel: a game's name and label, and a check button that opens its
// store page in the system's browser.
class MoreItem : public MonoUI {
public:
    // Set on the template.
    rt::Text* titleTxt = nullptr;
    rt::Text* labelTxt = nullptr;
    rt::Text* checkTxt = nullptr;
    rt::Button* checkBtn = nullptr;

    // The entry shown.
    MoreItemData data;

    // Taken from the pool under `parent`.
    static MoreItem* Create(rt::Transform* parent);

    void Init(const MoreItemData& entry);
    // Unwires the check button and recycles the entry.
    void Close();

    void OnClickCheck();

    void Awake() override;
};
