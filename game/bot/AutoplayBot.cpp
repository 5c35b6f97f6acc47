/*
 * Builds the object that plays the game by itself, with one component for each part of the work.
 * The bots that press things share a single finger held by AutoplayBot, while the reporter takes
 * the level limit and the callback from the caller.
 */
#include "game/bot/AutoplayBot.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bot/AdViewerBot.h"
#include "game/bot/EndGameBot.h"
#include "game/bot/IngameBot.h"
#include "game/bot/LevelReporter.h"
#include "game/bot/MenuBot.h"
#include "game/bot/ReviveBot.h"
#include "game/scenes/GameScenes.h"

namespace Tarnwick {

AutoplayBot& AutoplayBot::Create(int levelLimit,
                                 std::function<void(const LevelResult&)> onLevelEnded) {
    engine::GameObject& object = engine::CreateGameObject("Autoplay");
    // Keeps the object through scene changes, which would otherwise end the run at the first one.
    engine::DontDestroyOnLoad(object);
    auto& bot = object.AddComponent<AutoplayBot>();
    // Points into the AutoplayBot component, so the other bots rely on it staying on this object.
    BotFinger* finger = &bot.finger_;
    object.AddComponent<AdViewerBot>().finger = finger;
    object.AddComponent<IngameBot>().finger = finger;
    object.AddComponent<ReviveBot>().finger = finger;
    auto& endGame = object.AddComponent<EndGameBot>();
    endGame.finger = finger;
    // A bot started in the level plays level after level; one started at home goes back there
    // now and then.
    endGame.visitsHome = engine::Engine::Get().Scenes().ActiveScene().Name() == kFirstScene;
    // Added before MenuBot, which is handed a pointer to it below.
    bot.reporter_ = &object.AddComponent<LevelReporter>();
    bot.reporter_->levelLimit = levelLimit;
    bot.reporter_->onLevelEnded = std::move(onLevelEnded);
    auto& menus = object.AddComponent<MenuBot>();
    menus.finger = finger;
    menus.reporter = bot.reporter_;
    return bot;
}

}  // namespace Tarnwick
