#pragma once

// The behaviour of one game state. Made once, on the first entry into its state, and reused on every
// later entry: Begin builds the screen afresh, End recycles it. The controller forwards its frame calls
// to the current handler.
class GameHandler {
public:
    virtual ~GameHandler() = default;
    virtual void Begin() {}
    virtual void End() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
};
