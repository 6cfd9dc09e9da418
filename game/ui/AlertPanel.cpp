/*
 * Runs a pooled dialog from template to recycling. Create takes it from the pool, Init attaches
 * the click handlers, and Show fills in the texts and picks the buttons. A click goes through
 * OnClick to the caller's callback and then to Close, which detaches the handlers again.
 */
#include "game/ui/AlertPanel.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<AlertPanel> kAlertPanel("AlertPanel", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("btnContainer", &AlertPanel::btnContainer);
    c.Field("cancelBtn", &AlertPanel::cancelBtn);
    c.Field("confirmBtn", &AlertPanel::confirmBtn);
    c.Field("cancelTxt", &AlertPanel::cancelTxt);
    c.Field("confirmTxt", &AlertPanel::confirmTxt);
    c.Field("titleTxt", &AlertPanel::titleTxt);
    c.Field("contentTxt", &AlertPanel::contentTxt);
});
}  // namespace

AlertPanel* AlertPanel::Create() {
    return GameObjectPool::Instantiate<AlertPanel>("UI/AlertPanel", MainCanvas::GetMiddle());
}

void AlertPanel::Init() {
    // Close removes exactly these two listeners, so each Init is paired with one Close before the
    // pooled panel is used again.
    cancelBtn->onClick.AddListener(this, &AlertPanel::OnClickCancel);
    confirmBtn->onClick.AddListener(this, &AlertPanel::OnClickConfirm);
}

void AlertPanel::Show(const std::string& content, uint32_t flags, Callback closeHandler) {
    Show("", content, flags, std::move(closeHandler));
}

void AlertPanel::Show(const std::string& title, const std::string& content, uint32_t flags,
                      Callback closeHandler) {
    // The caller's texts are in the player's language, so they take its font too.
    Vantora::Language::SetStr(titleTxt, title);
    Vantora::Language::SetStr(contentTxt, content);
    callback = std::move(closeHandler);
    // The captions' font comes with the template's LanguageText.
    cancelTxt->text = Vantora::Language::GetStr("Public", "cancel");
    confirmTxt->text = Vantora::Language::GetStr("Public", "confirm");
    // Flags 12 (4 + 8) show both buttons and 4 only confirm; 3 (YES and NO) shows neither.
    cancelBtn->gameObject()->SetActive((flags & CANCEL) != 0);
    confirmBtn->gameObject()->SetActive((flags & CONFIRM) != 0);
    // Comes after the buttons are switched on or off, so the row is arranged for the visible ones
    // at once.
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(btnContainer);
}

void AlertPanel::Close() {
    // Only its own listeners: the buttons' press animations stay attached for the next time.
    cancelBtn->onClick.RemoveListener(this, &AlertPanel::OnClickCancel);
    confirmBtn->onClick.RemoveListener(this, &AlertPanel::OnClickConfirm);
    Recycle();
}

void AlertPanel::OnClick(uint32_t detail) {
    // The callback runs while the panel is still in use, and the close follows whatever it did.
    if (callback) callback(detail);
    Close();
}
