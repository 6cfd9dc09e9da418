#include "game/ui/EnergySlider.h"

#include "game/battle/BattleSession.h"
#include "game/battle/EnergyRecover.h"
#include "game/input/CatchPlateManager.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<EnergySlider> kEnergySlider("EnergySlider", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("backgroundTrans", &EnergySlider::backgroundTrans);
    c.Field("forgroundTrans", &EnergySlider::forgroundTrans);
    c.Field("lightTrans", &EnergySlider::lightTrans);
});
}  // namespace

void EnergySlider::Init() {
    instance = this;
    energyPixel = 2;
    animator = GetComponent<rt::Animator>();
    energyRecover = EnergyRecover::Create(gameObject());
    if (energyRecover) energyRecover->Init();
    BattleSession::onEnergyChanged.AddListener(this, &EnergySlider::OnEnergyChanged);
    CatchPlateManager::onEnergyShort.AddListener(this, &EnergySlider::PlayScale);
    OnEnergyChanged();
}

void EnergySlider::Close() {
    if (energyRecover) energyRecover->Recycle();
    energyRecover = nullptr;
    BattleSession::onEnergyChanged.RemoveListener(this, &EnergySlider::OnEnergyChanged);
    CatchPlateManager::onEnergyShort.RemoveListener(this, &EnergySlider::PlayScale);
}

void EnergySlider::OnEnergyChanged() {
    SetWidth(backgroundTrans, (BattleSession::maxEnergy() + kStubEnergy) * energyPixel);
    const float filled = (BattleSession::curEnergy() + kStubEnergy) * energyPixel;
    SetWidth(forgroundTrans, filled);
    SetWidth(lightTrans, filled);
}

void EnergySlider::PlayScale() {
    if (!animator) return;
    const rt::Animator::StateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName("Pressed") && state.normalizedTime >= 0 && state.normalizedTime < 1) return;
    animator->Play("Pressed", 0, 0);
}

void EnergySlider::SetWidth(rt::RectTransform* rect, float width) {
    if (rect) rect->setSizeDelta({width, rect->sizeDelta().y});
}
