#include "game/ui/LeaderboardItemController.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/services/BoardName.h"
#include "game/services/LeaderboardData.h"

namespace Tarnwick {

namespace {

constexpr engine::Vec4 kRankColors[] = {
    {1.0f, 0.0f, 0.0f, 1.0f},                 // red
    {1.0f, 0.92156863f, 0.015686275f, 1.0f},  // yellow
    {0.0f, 0.0f, 1.0f, 1.0f},                 // blue
    {0.0f, 1.0f, 0.0f, 1.0f},                 // green
    {1.0f, 0.0f, 1.0f, 1.0f},                 // magenta
};

}  // namespace

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardData& data) {
    transform().SetLocalScale(engine::kVec3One);
    // A name from the server is cut to what the name field allows and loses its control
    // characters; the row's text cuts it further where wide letters would not fit.
    usernameText->SetText("#" + std::to_string(indexRank) + ". " +
                          BoardName::Shown(data.Username()));
    levelText->SetText("Level: " + std::to_string(data.Level()));
    constexpr int kColoredRanks = static_cast<int>(std::size(kRankColors));
    if (indexRank >= 1 && indexRank <= kColoredRanks) {
        usernameText->SetColor(kRankColors[indexRank - 1]);
        levelText->SetColor(kRankColors[indexRank - 1]);
    }
}

}  // namespace Tarnwick
