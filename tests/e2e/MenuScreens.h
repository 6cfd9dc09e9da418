#pragma once
#include "game/battle/SpawnDataManager.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MainSetting.h"
#include "runtime/testing/Harness.h"
#include "runtime/ui/Button.h"

// Brings a freshly booted start scene (the game's own loading and main-menu handlers, the shipped
// levels, a first player's progress) to one of the menu screens, ready for a screenshot: for the
// screenshot tests and the contact sheet.
class MenuScreens {
public:
    enum class Screen { Loading, Main, Info, Lock, More };

    // Loading shows half a second after the boot; the main menu once loading is over and every level
    // button has shown up; the info panel (of the first level), the lock panel (of the second) and the
    // more-games panel once their button has opened them.
    static void Show(rt::testing::Harness& harness, Screen screen) {
        if (screen == Screen::Loading) {
            harness.StepSeconds(0.5);
            return;
        }
        const auto levels = static_cast<double>(SpawnDataManager::GetInstance().GetSpawnDatas().size());
        harness.StepSeconds(2.05 + 0.1 * levels + 0.05);
        if (screen == Screen::Main) return;
        const MainPanel* menu = MainPanel::GetInstance();
        if (!menu) return;
        if (screen == Screen::More) {
            if (menu->setting) menu->setting->messageBtn->onClick.Invoke();
        } else {
            const size_t item = screen == Screen::Info ? 0 : 1;
            if (!menu->page || menu->page->items.size() <= item) return;
            menu->page->items[item]->button->onClick.Invoke();
        }
        harness.StepSeconds(0.5);
    }
};
