#pragma once
#include <string>

#include "runtime/core/Component.h"

// Shows a language table entry on the text element of its object whenever the object is enabled, so a
// template's labels come in the player's language and font without code of their own.
class LanguageText : public rt::Component {
public:
    std::string page;
    std::string id;

    void OnEnable() override;
};
