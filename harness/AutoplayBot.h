#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "harness/BotFinger.h"
#include "harness/LevelResult.h"

namespace Tarnwick {

class EndGameBot;
class IngameBot;
class LevelReporter;
class MenuBot;
class ReviveBot;

// The autoplay bot: one object that survives scene loads and carries a bot for each screen it
// knows how to play (the level itself: IngameBot; the revive screen: ReviveBot; the end-game
// screen: EndGameBot; full-screen ads: AdViewerBot; home, character, daily reward and
// leaderboard: MenuBot) and the LevelReporter. They share one
// finger and press the same buttons a player would, through the input queue. A screen the bot
// does not know yet is left alone, so each new screen is one more component here. A bot
// started at home also doubles the coins of every other completed level (EndGameBot).
//
//     AutoplayBot::Create(20, [](const LevelResult& result) { std::puts(result.Line().c_str()); });
class AutoplayBot : public engine::Component {
public:
    // Makes the bot's object in the active scene and keeps it across loads. After `levelLimit`
    // levels (0: no limit) the engine is asked to quit.
    // `onCoinsDoubled` hears the level and the coins claimed of each doubling that paid out.
    static AutoplayBot& Create(int levelLimit, std::function<void(const LevelResult&)> onLevelEnded,
                               std::function<void(int level, int coins)> onCoinsDoubled = {});

    BotFinger& Finger() { return finger_; }
    LevelReporter& Reporter() const { return *reporter_; }
    IngameBot& Ingame() const { return *ingame_; }
    ReviveBot& Revive() const { return *revive_; }
    EndGameBot& EndGame() const { return *endGame_; }
    MenuBot& Menus() const { return *menus_; }

private:
    BotFinger finger_;
    LevelReporter* reporter_ = nullptr;
    IngameBot* ingame_ = nullptr;
    ReviveBot* revive_ = nullptr;
    EndGameBot* endGame_ = nullptr;
    MenuBot* menus_ = nullptr;
};

}  // namespace Tarnwick
