#include "app/GameRun.h"

#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelPlay.h"
#include "game/battle/SpawnDataManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/platform/Host.h"
#include "runtime/render/RenderServer.h"
#include "runtime/resources/Resources.h"

namespace {

// The automatic player's hand shakes on a generator of its own, seeded apart from the game's.
constexpr uint32_t kPlayerSeedMix = 0x9E3779B9u;

}  // namespace

int RunGame(rt::LaunchOptions options, const GameFlags& flags) {
    try {
        // A session that reports or keeps its seed needs one it knows.
        if (!options.seed && (flags.playLevel || flags.autoplay)) options.seed = std::random_device{}();
        if (flags.assets) {
            std::vector<std::filesystem::path> roots = rt::Resources::Roots();
            roots.insert(roots.begin(), *flags.assets);
            rt::Resources::SetRoots(std::move(roots));
        }
        rt::Host host(options);
        if (!host.Boot()) return 1;
        // A damaged level file would fail the first battle; say so now, in one line.
        if (auto fault = SpawnDataManager::CheckLevelFile()) {
            rt::Log::Error("The level file is damaged: " + *fault);
            std::cerr << "sweet-bounce: " << *fault << "\n";
            return 1;
        }
        std::optional<LevelPlay> play;
        if (flags.playLevel) {
            if (auto missing = LevelPlay::CheckLevel(*flags.playLevel)) {
                std::cerr << "sweet-bounce: " << *missing << "\n";
                return 2;
            }
            play.emplace(*flags.playLevel, *options.seed);
        }
        if (play && options.headless) host.engine().GetSubsystem<rt::RenderServer>().setDrawHeadless(false);
        if (flags.autoplay) AutoPlayer::Create(AutoPlayerSkill{}, *options.seed ^ kPlayerSeedMix);
        const int code = host.Run();
        if (play) std::cout << play->ResultLine(rt::Time::frameCount()) << std::endl;
        return code;
    } catch (const std::exception& error) {
        rt::Log::Error(std::string("Stopped by an unexpected error: ") + error.what());
        return 1;
    }
}
