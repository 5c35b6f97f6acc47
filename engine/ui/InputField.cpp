/*
 * Holds one line of UTF-8 text and keeps it in step with typing and with the components that show
 * it. Typing, callers and a changed limit all go through SetText, which cuts, compares, stores,
 * refreshes the display and only then raises onValueChanged. Focus gates both typing and the
 * caret, and ending it raises onEndEdit. Lengths are counted in code points, although the string
 * is stored as bytes.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr float kBlinkPeriod = 1.0f;
// Holding Backspace erases again after this delay, then at this interval (real seconds).
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;

// Text fields keep printable characters only: control codes (newlines, tabs, escapes) are
// dropped from typed text.
bool IsPrintable(uint32_t codepoint) {
    return codepoint >= 0x20 && codepoint != 0x7F && !(codepoint >= 0x80 && codepoint < 0xA0);
}

}  // namespace

void InputField::SetText(std::string text) {
    Limit(text);
    // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" raises nothing.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Limit(text);
    text_ = std::move(text);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(limit, 0);
    // Cuts the held text to the new limit, raising onValueChanged only if that shortens it.
    SetText(text_);
}

Text* InputField::TextComponent() const {
    return textComponent_.Get();
}

Graphic* InputField::Placeholder() const {
    return placeholder_.Get();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!focused_ && IsInteractable()) {
        focused_ = true;
        // Restarts the blink, so the caret is visible at once.
        caretBlinkStart_ = Time::RealTimeSinceStart();
    }
}

void InputField::DeactivateInputField() {
    if (focused_) {
        // Cleared before the event, so a handler that deactivates the field again, or a later
        // deselect or disable, does not raise onEndEdit twice.
        focused_ = false;
        onEndEdit.Raise(text_);
    }
}

void InputField::Limit(std::string& text) const {
    if (characterLimit_ <= 0) {
        return;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        DecodeUtf8(text, i);
        // `start` is the first byte of the character just decoded, so the cut never splits a
        // sequence. With a limit of 2, "aéb" is cut at byte 3, after the two bytes of "é".
        if (++count > static_cast<std::size_t>(characterLimit_)) {
            text.resize(start);
            return;
        }
    }
}

void InputField::Refresh() {
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::ProcessTyping() {
    if (!focused_) {
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Asked once per frame, because a true answer also moves the repeat timer on.
    bool erase = BackspaceErases();
    const std::string& typed = Input::TypedText();
    if (erase || !typed.empty()) {
        std::string edited = text_;
        // Erasing comes before appending, so a Backspace in the same frame as new characters
        // removes the old last character, not a new one.
        if (erase) {
            PopUtf8(edited);
        }
        std::size_t count = Utf8Length(edited);
        for (std::size_t i = 0; i < typed.size();) {
            uint32_t codepoint = DecodeUtf8(typed, i);
            // Checked for each character, so input that is too long fills the remaining room: with
            // a limit of 5 and "abc" held, typing "wxyz" adds "wx".
            bool full = characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_);
            if (IsPrintable(codepoint) && !full) {
                AppendUtf8(edited, codepoint);
                ++count;
            }
        }
        caretBlinkStart_ = Time::RealTimeSinceStart();
        SetText(std::move(edited));
    }
    // Handled after the typed text, so onEndEdit carries the characters of this frame too.
    if (Input::GetKeyDown(Key::Enter)) {
        DeactivateInputField();
        return;
    }
    Input::SetTextInputWanted(PlaceOnScreen());
}

ScreenBox InputField::PlaceOnScreen() const {
    UiSpace space = RectTransform::SpaceOf(gameObject());
    const Vec2 corners[] = {space.rect.Min(),
                            space.rect.Max(),
                            {space.rect.Min().x, space.rect.Max().y},
                            {space.rect.Max().x, space.rect.Min().y}};
    // Starts from a real corner, since an empty box at zero would stretch to the screen origin.
    // All four corners are needed because a rotated field can have its extremes at any of them.
    Vec2 first = space.toScreen.Apply(corners[0]);
    ScreenBox box{first, first};
    for (const Vec2& corner : corners) {
        Vec2 point = space.toScreen.Apply(corner);
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

bool InputField::BackspaceErases() {
    float now = Time::RealTimeSinceStart();
    if (Input::GetKeyDown(Key::Backspace)) {
        nextErase_ = now + kRepeatDelay;
        return true;
    }
    if (Input::GetKey(Key::Backspace) && now >= nextErase_) {
        // Counted from now, not from the missed time, so a slow frame erases one character rather
        // than a burst. A press at 10.0 s erases at once, then from 10.5 s, then about every 0.05
        // s.
        nextErase_ = now + kRepeatInterval;
        return true;
    }
    return false;
}

void InputField::PaintCaret(UiPainter& painter, float groupAlpha) {
    Text* shown = textComponent_.Get();
    // The caret shows for the first half of each period: from 0 to 0.5 s after the blink start,
    // then hidden until 1 s.
    float phase = std::fmod(Time::RealTimeSinceStart() - caretBlinkStart_, kBlinkPeriod);
    if (!focused_ || !shown || !shown->gameObject().ActiveInHierarchy() ||
        phase >= kBlinkPeriod / 2) {
        return;
    }
    UiSpace space = RectTransform::SpaceOf(shown->gameObject());
    const TextLayout* layout = shown->Layout(space);
    if (!layout) {
        return;
    }
    Vec2 end = layout->EndPosition();
    // At font size 50 the caret is 3 units wide; small fonts keep the minimum of 2.
    float width = std::max(2.0f, shown->FontSize() * 0.06f);
    UiRect caret{{end.x + width * 0.5f, end.y + layout->Descent()},
                 {width, layout->Ascent() - layout->Descent()}};
    Vec4 color = shown->Color();
    color.w *= groupAlpha;
    painter.FillRect(space.toScreen, caret, color);
}

}  // namespace engine
