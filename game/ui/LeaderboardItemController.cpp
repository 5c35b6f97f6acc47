#include "game/ui/LeaderboardItemController.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/BoardName.h"
#include "game/services/LeaderboardData.h"

namespace Tarnwick {

namespace {

struct RankColor {
    engine::Vec4 color;
    bool light;  // needs the firm rim
};

constexpr RankColor kRankColors[] = {
    {{1.0f, 0.0f, 0.0f, 1.0f}, false},                // red
    {{1.0f, 0.92156863f, 0.015686275f, 1.0f}, true},  // yellow
    {{0.0f, 0.0f, 1.0f, 1.0f}, false},                // blue
    {{0.0f, 1.0f, 0.0f, 1.0f}, true},                 // green
    {{1.0f, 0.0f, 1.0f, 1.0f}, false},                // magenta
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
        const RankColor& rank = kRankColors[indexRank - 1];
        usernameText->SetColor(rank.color);
        levelText->SetColor(rank.color);
        if (rank.light) {
            SetOutline(kLightRankOutlineColor, kLightRankOutlineDistance);
        } else {
            SetOutline(kOutlineColor, kOutlineDistance);
        }
    }
}

void LeaderboardItemController::SetHighlighted(bool ownRow) {
    highlighted_ = ownRow;
    rowImage->SetColor(ownRow ? kOwnRowColor : kRowColor);
}

void LeaderboardItemController::SetOutline(const engine::Vec4& color,
                                           const engine::Vec2& distance) {
    usernameText->SetEffect(engine::Text::Effect::Outline, color, distance);
    levelText->SetEffect(engine::Text::Effect::Outline, color, distance);
}

}  // namespace Tarnwick
