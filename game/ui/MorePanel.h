#pragma once
#include <vector>

#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Text;
class RectTransform;
}  // namespace rt
class MoreItem;

// The modal more-games panel: a title and one entry per game of MoreItemDataManager, over the light
// dimming mask that its opener fades in.
class MorePanel : public MonoUI {
public:
    // Set on the template.
    rt::Text* titleTxt = nullptr;
    rt::Button* closeBtn = nullptr;
    rt::RectTransform* container = nullptr;

    // The entries made by Init, in list order; empty before and after.
    std::vector<rt::Ref<MoreItem>> items;

    // Taken from the pool under the main canvas's middle layer.
    static MorePanel* Create();
    // The panel open now, from its Init to its Close; none otherwise (Esc closes it).
    static MorePanel* GetInstance() { return instance.get(); }

    // Wires the close button and fills the title and the entries.
    void Init();
    // Fades the mask out and plays "Close", which recycles the panel. A panel already closing stays
    // on its way.
    void Close();
    void OnClickClose() { Close(); }

    // Parks the panel, then closes and forgets its entries.
    void Recycle() override;

    void Awake() override;

private:
    static inline rt::Ref<MorePanel> instance;
};
