#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/flow/GameHandler.h"
#include "game/flow/HandlerRegistry.h"
#include "runtime/core/Listener.h"
#include "runtime/core/Result.h"

// One level played straight from the start of the program, as a player plays it after pressing begin on
// its info panel: the saved records are loaded as loading loads them, the tutorial is recorded as done,
// the battle is entered through its transition and, once the result screen has shown, the program quits.
// It stands in for the loading screen while it lives.
class LevelPlay {
public:
    struct Result {
        int level = 0;
        uint32_t seed = 0;
        int score = 0;
        int stars = 0;
        bool won = false;
    };

    LevelPlay(int level, uint32_t seed);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // Fails when the level cannot be played: no such level in the level file.
    static rt::Result<void> CheckLevel(int level);

    // The outcome as the battle decided it; a battle cut short reports the score it had.
    const Result& result() const { return _result; }
    // {"level":N,"seed":S,"score":...,"stars":...,"won":...,"frames":...,"saved":...}, saved false when
    // anything of the run could not be saved.
    std::string ResultLine(long long frames) const;

private:
    void Decided(bool won);

    Result _result;
    bool _decided = false;
    HandlerRegistry<GameHandler>::Registration _loading;
    rt::Listener<> _onWin, _onLose;
};
