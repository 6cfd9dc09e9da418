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
    // Shows or hides the scene's background; nothing when the scene has none.
    static void SetShown(bool shown);

    void Awake() override;
};
