#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// The root object "MainAnchor", made on first use, with the parents of all targets and all lollipops.
class MainAnchor : public rt::Component {
public:
    // Its children "TargetAnchor" and "LollipopAnchor".
    rt::Ref<rt::Transform> targetAnchor;
    rt::Ref<rt::Transform> lollipopAnchor;

    // Makes the anchor object on first use, and again once it was destroyed.
    static MainAnchor* instance();
    static rt::Transform* GetTarget() { return instance()->targetAnchor.get(); }
    static rt::Transform* GetLollipop() { return instance()->lollipopAnchor.get(); }

    void Awake() override;

private:
    static inline rt::Ref<MainAnchor> _instance;
};
