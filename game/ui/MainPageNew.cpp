#include "game/ui/MainPageNew.h"

#include <string>

#include "game/data/MainPageItemData.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MainPageNew> kMainPageNew("MainPageNew", [](auto& c) {
    c.Inherit("MainPageItem");
    c.Field("txt", &MainPageNew::txt);
});
}  // namespace

void MainPageNew::Init() {
    MainPageItem::Init();
    if (txt) txt->text = std::to_string(itemData ? itemData->index : 0);
}

void MainPageNew::OnClick() { OpenInfo(); }
