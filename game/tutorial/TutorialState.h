#pragma once
#include <array>
#include <cstdint>

#include "game/data/EnumTraits.h"

// The tutorial's steps. Each is served by the handler class "TutorialHandler_" + its name.
enum class TutorialState : int32_t {
    ClickPageItem = 0,
    ClickBegin = 1,
    BattleDemo = 2,
};

template <>
struct Vantora::EnumTraits<TutorialState> {
    static constexpr auto values = std::to_array<Vantora::EnumEntry<TutorialState>>({
        {TutorialState::ClickPageItem, "ClickPageItem"},
        {TutorialState::ClickBegin, "ClickBegin"},
        {TutorialState::BattleDemo, "BattleDemo"},
    });
};
