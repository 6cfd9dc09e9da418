#include "game/ui/MoreItemDataManager.h"

#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"

MoreItemDataManager& MoreItemDataManager::GetInstance() {
    static MoreItemDataManager instance;
    return instance;
}

MoreItemDataManager::MoreItemDataManager() {
    MoreItemData self;
    self.title = CommonUtil::GetGameName();
    self.label = CommonUtil::GetGameLabel();
    self.check = kStoreLink;
    datas.push_back(self);
    language = Vantora::Language::currentLanguage();
}
