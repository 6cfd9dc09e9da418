#include "game/ui/MainPageLocked.h"

#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<MainPageLocked> kMainPageLocked("MainPageLocked",
                                                         [](auto& c) { c.Inherit("MainPageItem"); });
}  // namespace

void MainPageLocked::OnClick() { OpenLock(); }
