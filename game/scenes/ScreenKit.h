#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace Tarnwick {

// The building blocks of the screens' templates, in the game's look: rounded panels and
// buttons with soft drop shadows, the bold rounded font, pastel colours. Positions and sizes
// are canvas units of the 1080 x 1920 portrait reference; each element is anchored on one
// point of its parent (`anchor`, fractions of the parent) with its pivot at its centre.
class ScreenKit {
public:
    // The palette. The button colours are deep enough for white icons and captions (3:1 for
    // their large text); kGold is too light for white, so what stands on it is drawn in kInk.
    // kHint is the small grey text on white panels (4.5:1).
    static constexpr engine::Vec4 kInk{0.2f, 0.22f, 0.38f, 1.0f};
    static constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec4 kPanel{0.97f, 0.97f, 0.99f, 1.0f};
    static constexpr engine::Vec4 kGreen{0.16f, 0.62f, 0.36f, 1.0f};
    static constexpr engine::Vec4 kBlue{0.27f, 0.52f, 0.93f, 1.0f};
    static constexpr engine::Vec4 kOrange{0.88f, 0.42f, 0.06f, 1.0f};
    static constexpr engine::Vec4 kPink{0.92f, 0.3f, 0.47f, 1.0f};
    static constexpr engine::Vec4 kPurple{0.56f, 0.46f, 0.95f, 1.0f};
    static constexpr engine::Vec4 kGold{1.0f, 0.79f, 0.2f, 1.0f};
    static constexpr engine::Vec4 kGrey{0.5f, 0.53f, 0.63f, 1.0f};
    static constexpr engine::Vec4 kHint{0.36f, 0.38f, 0.48f, 1.0f};
    static constexpr engine::Vec4 kAlarm{0.85f, 0.15f, 0.22f, 1.0f};
    static constexpr engine::Vec4 kShade{0.1f, 0.1f, 0.2f, 0.45f};
    // The "Loading" scene's sky, top and bottom, which its view repeats as its own backdrop.
    static constexpr engine::Vec4 kLoadingSkyTop{0.62f, 0.58f, 0.96f, 1.0f};
    static constexpr engine::Vec4 kLoadingSkyBottom{0.98f, 0.76f, 0.82f, 1.0f};

    // Makes `root` a view: a rectangle over the whole canvas, the whole surface, where the
    // view's backgrounds and shades go.
    static engine::RectTransform& ViewRoot(engine::GameObject& root);
    // The rectangle of the surface's safe area inside `view` (a view root or another rectangle
    // over the whole surface): everything the player must see or press goes under it, clear of
    // a phone's notch, rounded corners and gesture bar. It always holds the whole 1080 x 1920
    // reference area.
    static engine::RectTransform& SafeArea(engine::Transform& view);

    // An empty rectangle (a group of elements that moves as one).
    static engine::RectTransform& Group(engine::Transform& parent, const std::string& name,
                                        const engine::Vec2& anchor, const engine::Vec2& position,
                                        const engine::Vec2& size);
    // A rectangle stretched over its parent, inset by `margin`.
    static engine::RectTransform& Fill(engine::Transform& parent, const std::string& name,
                                       float margin = 0.0f);
    // An opaque vertical gradient over the whole of `parent`, from `top` to `bottom`.
    static engine::UiImage& Backdrop(engine::Transform& parent, const engine::Vec4& top,
                                     const engine::Vec4& bottom);
    // The translucent shade that dims the scene behind a pop-up view.
    static engine::UiImage& Shade(engine::Transform& parent);

    // A rounded panel with a soft shadow.
    static engine::UiImage& Panel(engine::Transform& parent, const std::string& name,
                                  const engine::Vec2& anchor, const engine::Vec2& position,
                                  const engine::Vec2& size, const engine::Vec4& color = kPanel,
                                  float radius = 48.0f);
    // A text that takes no presses. A line too long for its box (a long name, a large number)
    // is drawn smaller to fit it instead of running over its neighbours.
    static engine::Text& Label(engine::Transform& parent, const std::string& name,
                               const std::string& text, float fontSize, const engine::Vec2& anchor,
                               const engine::Vec2& position, const engine::Vec2& size,
                               const engine::Vec4& color = kInk);
    // What stands on `fill`: white where it reaches 3:1 against it (every icon and caption of
    // a button is large text), else kInk.
    static engine::Vec4 ContentColorOn(const engine::Vec4& fill);
    // A white title over the sky, outlined in kInk so it reads on any sky.
    static engine::Text& Title(engine::Transform& parent, const std::string& name,
                               const std::string& text, float fontSize, const engine::Vec2& anchor,
                               const engine::Vec2& position, const engine::Vec2& size);
    // A rounded button with an icon (a symbol of the font) and an optional caption beside it,
    // both in ContentColorOn(color); a round one when `size` is square and there is no caption.
    static engine::Button& IconButton(engine::Transform& parent, const std::string& name,
                                      const std::string& icon, const std::string& caption,
                                      const engine::Vec4& color, const engine::Vec2& anchor,
                                      const engine::Vec2& position, const engine::Vec2& size);
    // An IconButton whose icon is the mark of a rewarded video (a small white screen with a
    // play sign in the button's colour), for what watching a video pays for.
    static engine::Button& VideoButton(engine::Transform& parent, const std::string& name,
                                       const std::string& caption, const engine::Vec4& color,
                                       const engine::Vec2& anchor, const engine::Vec2& position,
                                       const engine::Vec2& size);
    // A rounded bar: a dark track with a fill that grows from the left. Returns the fill.
    static engine::UiImage& Bar(engine::Transform& parent, const std::string& name,
                                const engine::Vec2& anchor, const engine::Vec2& position,
                                const engine::Vec2& size, const engine::Vec4& fillColor = kGold);
    // Soft rays about the centre of a square group (turn the group to turn them).
    static engine::RectTransform& Sunburst(engine::Transform& parent, const std::string& name,
                                           const engine::Vec2& anchor, const engine::Vec2& position,
                                           float diameter, const engine::Vec4& color);
    // A small question over a view, hidden until shown: a shade over the whole surface and, in
    // the safe area, a card with `title` and two buttons side by side (`yes` on the left).
    struct PopUpParts {
        engine::RectTransform* root = nullptr;
        engine::Button* yes = nullptr;
        engine::Button* no = nullptr;
    };
    struct PopUpButton {
        const char* icon;
        const char* caption;
        engine::Vec4 color;
    };
    static PopUpParts PopUp(engine::Transform& view, const std::string& name,
                            const std::string& title, const PopUpButton& yes,
                            const PopUpButton& no);
    // A coin counter: a gold disc and the number beside it, in a pill `width` wide. Returns
    // the number's text.
    static engine::Text& CoinCounter(engine::Transform& parent, const std::string& name,
                                     const engine::Vec2& anchor, const engine::Vec2& position,
                                     float width = 300.0f);
};

}  // namespace Tarnwick
