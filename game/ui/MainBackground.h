#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Ref.h"

// The background of the main screens, an object of the start scene; the state handlers show and hide
// it.
class MainBackground : public MonoUI {
public:
    // Set when it is created.
    static inline rt::Ref<MainBackground> instance;
    static MainBackground* GetInstance() { return instance.get(); }

    void Awake() override;
};
