/*
 * Assembles the autoplay bot on one persistent object. Create adds the screen bots and the
 * reporter as sibling components, hands the bots the same finger and keeps pointers to those its
 * accessors expose.
 */
#include "harness/AutoplayBot.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "harness/AdViewerBot.h"
#include "harness/EndGameBot.h"
#include "harness/IngameBot.h"
#include "harness/LevelReporter.h"
#include "harness/MenuBot.h"
#include "harness/ReviveBot.h"

namespace Tarnwick {

AutoplayBot& AutoplayBot::Create(int levelLimit,
                                 std::function<void(const LevelResult&)> onLevelEnded,
                                 std::function<void(int level, int coins)> onCoinsDoubled) {
    engine::GameObject& object = engine::CreateGameObject("Autoplay");
    engine::DontDestroyOnLoad(object);
    auto& bot = object.AddComponent<AutoplayBot>();
    // The finger is a member of the AutoplayBot component, so this pointer is good only as long as
    // that component exists.
    BotFinger* finger = &bot.finger_;
    object.AddComponent<AdViewerBot>().finger = finger;
    bot.ingame_ = &object.AddComponent<IngameBot>();
    bot.ingame_->finger = finger;
    bot.revive_ = &object.AddComponent<ReviveBot>();
    bot.revive_->finger = finger;
    auto& endGame = object.AddComponent<EndGameBot>();
    bot.endGame_ = &endGame;
    endGame.finger = finger;
    // A bot started in the level plays level after level; one started at home goes back there
    // now and then, and doubles coins now and then.
    const bool fromHome = engine::Engine::Get().Scenes().ActiveScene().Name() == kFirstScene;
    // The active scene is read once, here, so Create must run after the starting scene has become
    // active; later scene changes do not alter these two choices.
    endGame.visitsHome = fromHome;
    endGame.doublesCoins = fromHome;
    // This callback is empty when the caller leaves out the argument.
    endGame.onCoinsDoubled = std::move(onCoinsDoubled);
    bot.reporter_ = &object.AddComponent<LevelReporter>();
    bot.reporter_->levelLimit = levelLimit;
    bot.reporter_->onLevelEnded = std::move(onLevelEnded);
    bot.menus_ = &object.AddComponent<MenuBot>();
    bot.menus_->finger = finger;
    // MenuBot takes the reporter's pointer, so the reporter has to be added before this point.
    bot.menus_->reporter = bot.reporter_;
    return bot;
}

}  // namespace Tarnwick
