#pragma once

// The human limits of the automatic player. Distances in world units, speeds in world units per second of
// game time.
struct AutoPlayerSkill {
    // The player acts on the field as it looked this long ago (seconds).
    float reactionDelay = 0.2f;
    // The finger's speed while it draws a plate.
    float swipeSpeed = 15;
    // The finger's speed in the air, from where it was lifted to where the next plate starts.
    float handSpeed = 30;
    // One standard deviation of where the finger puts a plate, and of the plate's angle in degrees.
    float aimError = 0.25f;
    float angleError = 4;
    // The plate the player means to draw.
    float plateLength = 2.2f;
};
