#pragma once
#include "runtime/core/Component.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

// The settings buttons of the main menu: music on or off, sound effects on or off (each showing the
// saved setting, saved and applied to its mixer on every press), and the message button that opens the
// more-games panel.
class MainSetting : public rt::Component {
public:
    // Set on the template.
    rt::Button* messageBtn = nullptr;
    rt::Button* musicBtn = nullptr;
    rt::Button* soundBtn = nullptr;
    rt::Image* musicPurpleImg = nullptr;
    rt::Image* musicGreyImg = nullptr;
    rt::Image* soundYellowImg = nullptr;
    rt::Image* soundGreyImg = nullptr;

    void Init();
    void Close();
    // Shows each button's image for its current setting.
    void RefreshImages();

    void OnClickMusic();
    void OnClickSound();
    void OnClickMessage();

    // The click sounds, for the object's whole life.
    void Awake() override;

private:
    void Listen(bool on);
};
