/*
 * Turns a target kind into speed ranges read from the game configuration.
 */
#include "game/battle/RollData.h"

#include "game/battle/GameConfig.h"

RollData RollData::Get(TargetType type) {
    RollData data;
    const float forward =
        IsHighSpeedType(type) ? GameConfig::targetMaxForwardSpeed() : GameConfig::targetMinForwardSpeed();
    // Both ends are equal, so a draw from this range gives one fixed speed; only the spin has a
    // range of its own.
    data.minForwardSpeed = forward;
    data.maxForwardSpeed = forward;
    data.minRotateSpeed = GameConfig::targetMinRotateSpeed();
    data.maxRotateSpeed = GameConfig::targetMaxRotateSpeed();
    return data;
}

bool RollData::IsHighSpeedType(TargetType type) {
    return type == TargetType::Spiral || type == TargetType::Cake || type == TargetType::GoodClock ||
           type == TargetType::Candy;
}
