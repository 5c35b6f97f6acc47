#include "game/bot/AutoplayBot.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/bot/AdViewerBot.h"
#include "game/bot/EndGameBot.h"
#include "game/bot/IngameBot.h"
#include "game/bot/LevelReporter.h"
#include "game/bot/ReviveBot.h"

namespace Tarnwick {

AutoplayBot& AutoplayBot::Create(int levelLimit,
                                 std::function<void(const LevelResult&)> onLevelEnded) {
    engine::GameObject& object = engine::CreateGameObject("Autoplay");
    engine::DontDestroyOnLoad(object);
    auto& bot = object.AddComponent<AutoplayBot>();
    BotFinger* finger = &bot.finger_;
    object.AddComponent<AdViewerBot>().finger = finger;
    object.AddComponent<IngameBot>().finger = finger;
    object.AddComponent<ReviveBot>().finger = finger;
    object.AddComponent<EndGameBot>().finger = finger;
    bot.reporter_ = &object.AddComponent<LevelReporter>();
    bot.reporter_->levelLimit = levelLimit;
    bot.reporter_->onLevelEnded = std::move(onLevelEnded);
    return bot;
}

}  // namespace Tarnwick
