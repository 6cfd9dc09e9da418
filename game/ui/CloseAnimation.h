#pragma once

class MonoRoot;

// How a panel leaves: its animator's "Close" state on layer 0, whose last event recycles the panel;
// a panel whose animator has no "Close" state (or that has no animator) is recycled at once, so it
// never stays on the screen for want of a clip.
class CloseAnimation {
public:
    static void Play(MonoRoot* panel);
};
