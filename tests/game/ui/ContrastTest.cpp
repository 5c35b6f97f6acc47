// Every text of the screens against what lies behind it, as the templates build them: the
// scene's sky, then each image drawn before the text that covers its middle (its panel or
// button, a shade, a backdrop), blended by their alpha; for an outlined text, its outline.
// The contrast ratio (WCAG 2's, from relative luminance) reaches 4.5:1, or 3:1 for large text.
// The leaderboard's fixed rank colours are the rows' own business (LeaderboardViewTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ItemTemplates.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/ui/BaseViewController.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/LeaderboardItemController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/LoadingViewController.h"
#include "game/ui/ReviveViewController.h"
#include "tests/game/ui/ContrastRatio.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec3;
using engine::Vec4;

// Large text in WCAG's sense is 14 pt bold, 18.67 device-independent pixels; a phone 1080
// pixels wide shows about 411 of them, so 2.63 canvas units each: 49 units. The game's fonts
// are bold throughout.
constexpr float kLargeTextSize = 49.0f;

float Contrast(const Vec3& a, const Vec3& b) {
    return ContrastRatio(a, b);
}

Vec3 Over(const Vec4& top, const Vec3& under) {
    return BlendOver(top, under);
}

TEST(ContrastRatioTest, MatchesTheKnownRatios) {
    EXPECT_NEAR(Contrast({0, 0, 0}, {1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(Contrast({1, 1, 1}, {1, 1, 1}), 1.0f, 0.001f);
    // #777777 on white is the classic 4.48:1.
    EXPECT_NEAR(Contrast({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f}, {1, 1, 1}), 4.48f, 0.01f);
}

// The colours an image shows: its colour, times its texture's top and bottom pixels.
std::vector<Vec4> ImageColors(const engine::UiImage& image) {
    const std::shared_ptr<engine::Texture>& texture = image.GetTexture();
    if (!texture) {
        return {image.Color()};
    }
    const std::vector<uint8_t>& p = texture->Pixels();
    std::vector<Vec4> colors;
    for (const size_t at : {size_t{0}, p.size() - 4}) {
        const Vec4 texel{p[at] / 255.0f, p[at + 1] / 255.0f, p[at + 2] / 255.0f,
                         p[at + 3] / 255.0f};
        colors.push_back(image.Color() * texel);
    }
    return colors;
}

struct Drawn {
    const engine::GameObject* object;
    engine::UiRect rect;
    std::vector<Vec4> colors;
};

class ContrastTest : public ScreensFixture {
protected:
    // The sky behind `scene`'s screens: its camera's top and bottom colours.
    std::vector<Vec3> SkyOf(const std::string& scene) {
        Start(scene);
        const engine::Material& sky = *engine::Camera::Main()->background;
        return {Vec3(sky.GetColor("_TopColor")), Vec3(sky.GetColor("_BottomColor"))};
    }

    // Every level's sky, for the screens over a level.
    static std::vector<Vec3> LevelSkies() {
        const auto levels =
            LevelTable::Load(LevelTable::kFileName, ObstacleTemplates::Configurations());
        std::vector<Vec3> skies;
        for (const LevelConfiguration& level : *levels) {
            skies.push_back(Vec3(level.BackgroundTopColor()));
            skies.push_back(Vec3(level.BackgroundBottomColor()));
        }
        return skies;
    }

    // Walks `view` in drawing order and checks each text against what was drawn before it.
    void CheckView(const BaseViewController& view, const std::vector<Vec3>& skies) {
        std::vector<Drawn> drawn;
        Walk(view.transform(), skies, drawn);
    }

    void Walk(const engine::Transform& node, const std::vector<Vec3>& skies,
              std::vector<Drawn>& drawn) {
        const engine::GameObject& object = node.gameObject();
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (const auto* image = object.GetComponent<engine::UiImage>(); image != nullptr && rect) {
            drawn.push_back({&object, rect->ScreenRect(), ImageColors(*image)});
        }
        if (const auto* text = object.GetComponent<engine::Text>();
            text != nullptr && rect != nullptr && !text->GetText().empty()) {
            CheckText(*text, rect->ScreenRect().Center(), skies, drawn);
        }
        for (const engine::Transform* child : node.Children()) {
            Walk(*child, skies, drawn);
        }
    }

    void CheckText(const engine::Text& text, const engine::Vec2& middle,
                   const std::vector<Vec3>& skies, const std::vector<Drawn>& drawn) {
        std::vector<Vec3> behind = skies;
        if (text.GetEffect() == engine::Text::Effect::Outline && text.EffectColor().w >= 0.9f) {
            behind = {Vec3(text.EffectColor())};
        } else {
            for (const Drawn& image : drawn) {
                // A hidden image is behind only what it holds (a switch's other face, a panel
                // shown in another state, lie elsewhere or on top).
                const bool holds = text.transform().IsChildOf(image.object->transform());
                if (!image.rect.Contains(middle) ||
                    (!holds && !image.object->ActiveInHierarchy())) {
                    continue;
                }
                std::vector<Vec3> blended;
                for (const Vec3& under : behind) {
                    for (const Vec4& color : image.colors) {
                        blended.push_back(Over(color, under));
                    }
                }
                behind = blended;
            }
        }
        const bool large = text.FontSize() >= kLargeTextSize;
        const float needed = large ? 3.0f : 4.5f;
        float worst = 21.0f;
        for (const Vec3& under : behind) {
            worst = std::min(worst, Contrast(Over(text.Color(), under), under));
        }
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(worst));
        EXPECT_GE(worst, needed) << Path(text.transform()) << " \"" << text.GetText() << "\" ("
                                 << (large ? "large" : "small") << ") reaches only " << ratio
                                 << ":1";
        ++checked_;
    }

    static std::string Path(const engine::Transform& node) {
        std::string path = node.gameObject().Name();
        for (const engine::Transform* up = node.Parent(); up != nullptr; up = up->Parent()) {
            path = up->gameObject().Name() + "/" + path;
        }
        return path;
    }

    int checked_ = 0;
};

TEST_F(ContrastTest, EveryScreenTextStandsOutFromItsBackground) {
    const std::vector<Vec3> home = SkyOf("Home");
    const ViewManager& views = Views();
    CheckView(*views.HomeViewController(), home);
    CheckView(*views.DailyRewardViewController(), home);
    CheckView(*views.LeaderboardViewController(), home);
    CheckView(*views.LoadingViewController(), SkyOf(LoadingManager::kLoadingScene));
    CheckView(*views.CharacterViewController(), SkyOf("Character"));
    const std::vector<Vec3> levels = LevelSkies();
    CheckView(*views.IngameViewController(), levels);
    CheckView(*views.ReviveViewController(), levels);
    CheckView(*views.EndGameViewController(), levels);
    EXPECT_GT(checked_, 100) << "every screen's texts were found";
}

// The gates' amounts stand in the scene over whatever is behind them: their outline is their
// background.
TEST_F(ContrastTest, TheGatesAmountsReadOnTheirOutlines) {
    Start("Home");
    for (const engine::Template& gate : {ItemTemplates::Booster(), ItemTemplates::Detractor()}) {
        engine::GameObject& object =
            engine::Instantiate(gate, engine::kVec3Zero, engine::kQuatIdentity);
        auto* label =
            object.transform().Find("AmountLabel")->gameObject().GetComponent<engine::Text>();
        label->SetText("+5");
        std::vector<Drawn> drawn;
        Walk(object.transform(), {Vec3(1, 1, 1)}, drawn);
    }
    EXPECT_EQ(checked_, 2);
}

// A leaderboard row in its own colours, plain and as the player's own row (its text's rim is
// thin there, so the row itself is the background).
TEST_F(ContrastTest, ALeaderboardRowsTextReadsOnThePlainAndTheOwnRow) {
    Start("Home");
    const LeaderboardViewController& board = *Views().LeaderboardViewController();
    engine::GameObject& row = engine::Instantiate(board.leaderboardItemControllerPrefab,
                                                  engine::kVec3Zero, engine::kQuatIdentity);
    auto& item = *row.GetComponent<LeaderboardItemController>();
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own row" : "plain row");
        item.SetHighlighted(own);
        std::vector<Drawn> drawn;
        Walk(row.transform(), {Vec3(0.9f, 0.91f, 0.97f)}, drawn);
    }
    EXPECT_EQ(checked_, 0) << "an empty row has no text to read yet";
    item.usernameText->SetText("#9. Ann");
    item.levelText->SetText("Level: 3");
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own row" : "plain row");
        item.SetHighlighted(own);
        std::vector<Drawn> drawn;
        Walk(row.transform(), {Vec3(0.9f, 0.91f, 0.97f)}, drawn);
    }
    EXPECT_EQ(checked_, 4);
}

}  // namespace
}  // namespace Tarnwick
