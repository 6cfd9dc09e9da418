#pragma once

class TutorialController;

// One tutorial step. Made on the first entry into its state and reused on later entries, each of which
// begins it afresh; the controller forwards its frame calls to the current step.
class TutorialHandler {
public:
    virtual ~TutorialHandler() = default;

    TutorialController* parent = nullptr;

    virtual void Init(TutorialController* owner) { parent = owner; }
    virtual void Begin() {}
    virtual void End() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
};
