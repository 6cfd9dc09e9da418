#pragma once
#include <string>

// One game offered on the more-games panel. `check` is the link its check button opens; `desc` is kept
// for the record and not shown.
struct MoreItemData {
    std::string title;
    std::string desc;
    std::string label;
    std::string check;
};
