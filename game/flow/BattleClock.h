#pragma once

// The battle's count-down and its verdict, for the battle handler: each frame of a running battle it
// takes the scaled frame time off the session's timer (so the pause panel's time scale of 0 freezes
// it, and the tutorial's session pause too), and once the time is up it clamps the timer to 0, decides
// win or lose by the first threshold, freezes the session and starts the transition to the result
// screen. An abandoned battle (the session is over) is never decided.
class BattleClock {
public:
    // Sets the session's timer to the level's duration (0 without a level) and starts counting.
    void Start();
    // One frame of the battle; nothing once it is decided.
    void Update();
    // The time ran out and the result was announced.
    bool decided() const { return _decided; }

    // The session's score reached the level's first threshold (a battle without a level is lost).
    static bool IsBattleWin();

private:
    void Decide();

    bool _decided = true;
};
