#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Text;
}  // namespace rt
class MainPage;
class MainSetting;
class MainToolbar;

// The main menu: the title, the decorative tree, the toolbar, the settings buttons and the level page.
class MainPanel : public MonoUI {
public:
    // Set on the template; the title's text is the template's own.
    rt::Text* titleTxt = nullptr;
    rt::Button* treeBtn = nullptr;
    // Found on the panel's object when it is created.
    MainPage* page = nullptr;
    MainToolbar* toolbar = nullptr;
    MainSetting* setting = nullptr;

    // Taken from the pool under the main canvas's middle layer.
    static MainPanel* Create();
    // The panel of the current main menu.
    static MainPanel* GetInstance() { return instance.get(); }

    void Init();
    // Closes the page, the toolbar and the settings, then recycles the panel.
    void Close();

    void Awake() override;

private:
    static inline rt::Ref<MainPanel> instance;
};
