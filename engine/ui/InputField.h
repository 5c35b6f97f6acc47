#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;
class UiPainter;

// A one-line text entry. A press on it focuses it (it becomes the selected element); while
// focused it takes the frame's typed text and Backspace (repeating while held), and shows a
// blinking caret. Enter, or a press elsewhere, ends the edit. The text is shown in
// `TextComponent`; `Placeholder` shows instead while the text is empty.
class InputField final : public Selectable {
public:
    // Raised with the new text whenever the text changes (typing, Backspace or SetText).
    Event<const std::string&> onValueChanged;
    // Raised with the text when an edit ends.
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the character limit) and raises onValueChanged if it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // The most characters (code points) the field holds; 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    // Focuses the field (also done by a press on it) / ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    // Applies this frame's typing and, while the field stays focused, asks for text input
    // (Input::SetTextInputWanted) at its place on the screen; called by the UI system each
    // frame while the field is the selected element.
    void ProcessTyping();
    // Draws the caret after the text while focused (by the UI system, above the field).
    void PaintCaret(UiPainter& painter, float groupAlpha);

protected:
    void OnPointerDown() override { ActivateInputField(); }
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnDisable() override { DeactivateInputField(); }

private:
    // Cuts `text` to the character limit.
    void Limit(std::string& text) const;
    void Refresh();
    // The field's rectangle on the screen.
    ScreenBox PlaceOnScreen() const;
    // A press of Backspace, or a repeat while it is held.
    bool BackspaceErases();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    float caretBlinkStart_ = 0.0f;
    float nextErase_ = 0.0f;
};

}  // namespace engine
