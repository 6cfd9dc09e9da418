#pragma once
#include "game/ui/ResultPanel.h"
#include "runtime/core/Ref.h"

// The panel of a lost battle. The lose screen listens to its buttons too, to stop its weather sounds.
class LosePanel : public ResultPanel {
public:
    // Taken from the pool under the main canvas's middle layer.
    static LosePanel* Create();
    // The panel initialised last.
    static LosePanel* GetInstance() { return instance.get(); }

    void Init() override;

private:
    static inline rt::Ref<LosePanel> instance;
};
