// The in-game HUD's counters in the real "Ingame" scene with its services: this level's coins
// as they are collected.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/CoinManager.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/ViewManager.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {

namespace {

using IngameHudTest = PiecesFixture;

TEST_F(IngameHudTest, TheCoinCounterCountsThisLevelsCoins) {
    StartPlaying();
    const engine::Text& coins = *ViewManager::Instance()->IngameViewController()->levelCoinsText;
    EXPECT_EQ(coins.GetText(), "0");
    for (int coin = 1; coin <= 3; ++coin) {
        PlaceItem(ItemType::COIN, PlayerPosition());
        StepSeconds(0.2);
        EXPECT_EQ(coins.GetText(), std::to_string(coin));
    }
    EXPECT_EQ(Coins().CollectedCoins(), 3);
}

}  // namespace

}  // namespace Tarnwick
