/*
 * Shows a language table entry in the Text component of its own object, looking it up again on
 * each enable.
 */
#include "game/data/LanguageText.h"

#include "game/data/Language.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Text.h"

namespace {
// Registers the component under its class name and binds the names "page" and "id" to its fields.
const rt::ComponentClass<LanguageText> kLanguageText("LanguageText", [](auto& c) {
    c.Field("page", &LanguageText::page);
    c.Field("id", &LanguageText::id);
});
}  // namespace

void LanguageText::OnEnable() {
    auto* text = GetComponent<rt::Text>();
    if (!text) {
        rt::Log::Error("LanguageText on '" + gameObject()->path() + "' has no Text to show \"" + page + ":" +
                       id + "\" in");
        return;
    }
    Vantora::Language::SetStr(text, page, id);
}
