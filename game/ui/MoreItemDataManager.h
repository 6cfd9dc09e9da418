#pragma once
#include <vector>

#include "game/ui/MoreItemData.h"
#include "runtime/core/SystemLanguage.h"

// The games the more-games panel offers: this game alone. The entry's texts are read once, in the
// language of the first use, and kept for the run.
class MoreItemDataManager {
public:
    static MoreItemDataManager& GetInstance();

    const std::vector<MoreItemData>& GetDatas() const { return datas; }
    // The language the texts were read in: they are shown in its font, so a Chinese name never meets
    // a Latin face after a change of language.
    rt::SystemLanguage GetLanguage() const { return language; }

    // The store page the entry opens.
    static constexpr const char* kStoreLink =
        "https://play.google.com/store/apps/details?id=com.vantora.sweetbounce";

private:
    MoreItemDataManager();

    std::vector<MoreItemData> datas;
    rt::SystemLanguage language;
};
