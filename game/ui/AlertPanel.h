#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/MonoRoot.h"

namespace rt {
class Button;
class RectTransform;
class Text;
}  // namespace rt

// A dialog with a title, a message and up to two buttons (confirm, cancel) chosen by flag bits. The
// clicked button's flag goes to the callback, then the dialog closes.
class AlertPanel : public MonoRoot {
public:
    // Only CONFIRM and CANCEL have buttons.
    static constexpr uint32_t YES = 1;
    static constexpr uint32_t NO = 2;
    static constexpr uint32_t CONFIRM = 4;
    static constexpr uint32_t CANCEL = 8;

    using Callback = std::function<void(uint32_t)>;

    // Set on the template: the row that lays out the visible buttons, the buttons and their captions,
    // the title and the message.
    rt::RectTransform* btnContainer = nullptr;
    rt::Button* cancelBtn = nullptr;
    rt::Button* confirmBtn = nullptr;
    rt::Text* cancelTxt = nullptr;
    rt::Text* confirmTxt = nullptr;
    rt::Text* titleTxt = nullptr;
    rt::Text* contentTxt = nullptr;
    // Told the flag of the clicked button; may be none.
    Callback callback;

    // Taken from the pool under the main canvas's middle layer; Init must follow every Create.
    static AlertPanel* Create();

    // Listens to the two buttons.
    void Init();
    // Without a title.
    void Show(const std::string& content, uint32_t flags, Callback closeHandler);
    // Shows the cancel button exactly when flags has CANCEL, the confirm button exactly when it has
    // CONFIRM; with neither the dialog stays until its owner closes it.
    void Show(const std::string& title, const std::string& content, uint32_t flags, Callback closeHandler);
    // Stops listening to the buttons and recycles.
    void Close();

private:
    void OnClickCancel() { OnClick(CANCEL); }
    void OnClickConfirm() { OnClick(CONFIRM); }
    void OnClick(uint32_t detail);
};
