#pragma once
#include <array>
#include <cstdint>

#include "game/data/EnumTraits.h"

// The game's screens. Each is served by the handler class "Game" + its name + "Handler".
enum class GameState : int32_t {
    Loading = 0,
    Main = 1,
    Battle = 2,
    Win = 3,
    Lose = 4,
};

template <>
struct Vantora::EnumTraits<GameState> {
    static constexpr auto values = std::to_array<Vantora::EnumEntry<GameState>>({
        {GameState::Loading, "Loading"},
        {GameState::Main, "Main"},
        {GameState::Battle, "Battle"},
        {GameState::Win, "Win"},
        {GameState::Lose, "Lose"},
    });
};
