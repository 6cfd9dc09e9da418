#include "game/ui/MainPageCompleted.h"

#include <string>

#include "game/data/MainPageItemData.h"
#include "game/flow/CommonUtil.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MainPageCompleted> kMainPageCompleted("MainPageCompleted", [](auto& c) {
    c.Inherit("MainPageItem");
    c.Field("txt", &MainPageCompleted::txt);
    c.Field("leftImg", &MainPageCompleted::leftImg);
    c.Field("middleImg", &MainPageCompleted::middleImg);
    c.Field("rightImg", &MainPageCompleted::rightImg);
});
}  // namespace

void MainPageCompleted::Init() {
    MainPageItem::Init();
    const int index = itemData ? itemData->index : 0;
    const int rate = itemData ? itemData->rate : 0;
    if (txt) txt->text = std::to_string(index);
    int earnedFrom = 1;
    for (rt::Image* star : {leftImg, middleImg, rightImg}) {
        if (star) star->sprite = rate >= earnedFrom ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate();
        ++earnedFrom;
    }
}

void MainPageCompleted::OnClick() { OpenInfo(); }
