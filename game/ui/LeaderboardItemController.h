#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace Tarnwick {

class LeaderboardData;

// One row of the leaderboard list: a player's rank and name, and their level.
class LeaderboardItemController : public engine::Component {
public:
    // The row's colour, and the player's own row's.
    static constexpr engine::Vec4 kRowColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec4 kOwnRowColor{1.0f, 0.9f, 0.62f, 1.0f};
    // The thin dark rim of the row's texts, and the firm one behind the light rank colours
    // (yellow, green), which a thin rim leaves unreadable on the white row.
    static constexpr engine::Vec4 kOutlineColor{0.16f, 0.17f, 0.32f, 0.7f};
    static constexpr engine::Vec2 kOutlineDistance{1.5f, -1.5f};
    static constexpr engine::Vec4 kLightRankOutlineColor{0.16f, 0.17f, 0.32f, 1.0f};
    static constexpr engine::Vec2 kLightRankOutlineDistance{3.0f, -3.0f};

    // Set by the row's template.
    engine::Text* usernameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::UiImage* rowImage = nullptr;

    // Fills the row for rank `indexRank` (from 1): "#3. Ann" and "Level: 12". The five best
    // ranks colour both texts in their own colours (red, yellow, blue, green, magenta), the
    // light ones with the firm rim; other ranks leave the colours as they are.
    void OnSetup(int indexRank, const LeaderboardData& data);
    // Marks the row as the player's own (a warm row colour) or not.
    void SetHighlighted(bool ownRow);
    bool IsHighlighted() const { return highlighted_; }

private:
    void SetOutline(const engine::Vec4& color, const engine::Vec2& distance);

    bool highlighted_ = false;
};

}  // namespace Tarnwick
