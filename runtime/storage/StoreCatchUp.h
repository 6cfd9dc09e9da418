#pragma once
#include "runtime/core/Subsystem.h"

namespace rt {

// Reads the saved data again whenever the window gains the focus, so a window shows what another one
// saved while it was in the background (PlayerPrefs::CatchUp). Made by whoever wants that.
class StoreCatchUp : public Subsystem {
public:
    void OnPlatformEvent(const PlatformEvent& event) override;
};

}  // namespace rt
