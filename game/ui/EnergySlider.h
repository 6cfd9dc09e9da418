#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

namespace rt {
class Animator;
class RectTransform;
}  // namespace rt

// The energy bar: its background as wide as the maximum energy, its filled part and highlight as wide
// as the energy left, each with a stub of 60 points so an empty bar still shows. It pulses when a
// swipe asks for more energy than is left (the catch plates raise onEnergyShort).
class EnergyRecover;

class EnergySlider : public MonoUI {
public:
    static constexpr float kStubEnergy = 60;

    // Set on the template; only their widths change.
    rt::RectTransform* backgroundTrans = nullptr;
    rt::RectTransform* forgroundTrans = nullptr;
    rt::RectTransform* lightTrans = nullptr;
    // Width units per energy point.
    float energyPixel = 2;
    // On the slider's object; its "Pressed" state is the pulse.
    rt::Animator* animator = nullptr;
    // Added by Init and removed by Close: energy refills exactly while the bar is open.
    rt::Ref<EnergyRecover> energyRecover;

    // The slider of the running battle.
    static EnergySlider* GetInstance() { return instance.get(); }

    void Init();
    void Close();
    void OnEnergyChanged();
    // Starts the pulse unless it is still running.
    void PlayScale();

private:
    static void SetWidth(rt::RectTransform* rect, float width);

    static inline rt::Ref<EnergySlider> instance;
};
