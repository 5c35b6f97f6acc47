/*
 * Exercises a text field from focus through typing, erasing and ending the edit, using queued
 * text, queued keys and taps. The fixture wires an image, a text and a placeholder to the field
 * and logs its two events, so a test can check both the stored string and which notifications were
 * sent. Queued input takes effect at the next step, and typing counts only while the field has
 * focus, so the tests tap the field first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class InputFieldTest : public UiTest {
protected:
    GameObject& canvas = MakeCanvas();
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    // Holds the text passed with each notification, in order. Comparing the whole vector therefore
    // catches extra notifications as well as missing ones.
    std::vector<std::string> changes;
    std::vector<std::string> endings;

    // The field sits at the centre of the window (270, 480); the bottom-left corner is empty.
    void SetUp() override {
        // The box is 600 x 120 units, or 300 x 60 pixels, so a tap at the window's centre lands on
        // it and one at (20, 20) does not.
        RectTransform& box = MakeElement(canvas, "name", {0.5f, 0.5f}, {0, 0}, {600, 120});
        box.gameObject().AddComponent<UiImage>();
        field = &box.gameObject().AddComponent<InputField>();
        RectTransform& textRect =
            MakeElement(box.gameObject(), "text", {0.5f, 0.5f}, {0, 0}, {560, 100});
        shown = &textRect.gameObject().AddComponent<Text>();
        RectTransform& hintRect =
            MakeElement(box.gameObject(), "hint", {0.5f, 0.5f}, {0, 0}, {560, 100});
        placeholder = &hintRect.gameObject().AddComponent<Text>();
        placeholder->SetText("Your name");
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Subscribe(
            [this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.Subscribe([this](const std::string& text) { endings.push_back(text); });
    }

    // The logs die before the scene does, and a field still focused then ends its edit.
    void TearDown() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }

    // The whole string is queued for a single frame, so it reaches the field as one edit.
    void Type(const std::string& utf8) {
        Input::QueueText(utf8);
        harness.Step();
    }

    // Key down and key up fall in different frames, and the hold is too short for the repeat to
    // start, so one call is one stroke.
    void PressKey(Key key) {
        Input::QueueKey(key, true);
        harness.Step();
        Input::QueueKey(key, false);
        harness.Step();
    }
};

TEST_F(InputFieldTest, APressFocusesTheFieldAndTypingFillsIt) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "typing reaches no field before a press";

    Tap({270, 480});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(ui.SelectedObject(), &field->gameObject());
    Type("Ann");
    Type("a B");
    EXPECT_EQ(field->GetText(), "Anna B");
    EXPECT_EQ(shown->GetText(), "Anna B");
    EXPECT_FALSE(placeholder->Enabled()) << "the placeholder hides once there is text";
    // Two frames of typing give two notifications, each with the full text so far and not just the
    // added part.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna B"}));

    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Anna");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(5);
    Tap({270, 480});
    // Three characters but four bytes. With a limit of 5 there is room for two more, so "Kay" is
    // cut to "Ka"; a limit counted in bytes would have let in just the "K".
    Type("Zoë");
    Type("Kay");
    EXPECT_EQ(field->GetText(), "ZoëKa");
    PressKey(Key::Backspace);
    // After the erase four characters remain, so the accented letter fits and the exclamation mark
    // is dropped.
    Type("é!");
    EXPECT_EQ(field->GetText(), "ZoëKé");
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Zo") << "Backspace removes a whole two-byte character";

    field->SetText("far too long");
    EXPECT_EQ(field->GetText(), "far t") << "set text is cut to the limit too";
}

TEST_F(InputFieldTest, HoldingBackspaceKeepsErasing) {
    Tap({270, 480});
    Type("abcdefghijkl");
    Input::QueueKey(Key::Backspace, true);
    // Twelve letters were typed and one is gone after 0.4 seconds. By 0.7 seconds at least three
    // more must be, since fewer than nine may remain.
    harness.StepSeconds(0.4);
    EXPECT_EQ(field->GetText(), "abcdefghijk") << "one erase until the repeat starts";
    harness.StepSeconds(0.3);
    EXPECT_LT(field->GetText().size(), 9u);
    Input::QueueKey(Key::Backspace, false);
    harness.Step();
    std::string left = field->GetText();
    harness.StepSeconds(1);
    EXPECT_EQ(field->GetText(), left) << "releasing the key stops it";
}

TEST_F(InputFieldTest, BackspaceOnAnEmptyFieldAndControlCharactersChangeNothing) {
    Tap({270, 480});
    PressKey(Key::Backspace);
    // Tab, newline and delete (0x7f) are filtered out while the letters around them are kept. The
    // single logged change also shows that Backspace on the empty field sent none.
    Type("a\tb\nc\x7f");
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Tap({270, 480});
    Type("Max");
    PressKey(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(endings, (std::vector<std::string>{"Max"}));
    Type("well");
    EXPECT_EQ(field->GetText(), "Max") << "typing after Enter goes nowhere";

    Tap({270, 480});
    // Focusing again keeps the text and continues at its end, which gives "Maxi". The second
    // ending is logged by the tap outside.
    Type("i");
    Tap({20, 20});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ui.SelectedObject(), nullptr);
    EXPECT_EQ(endings, (std::vector<std::string>{"Max", "Maxi"}));
}

TEST_F(InputFieldTest, AFocusedFieldDrawsABlinkingCaretAfterItsText) {
    shown->SetText("");
    // Six indices make a quad. The box and the placeholder are in both counts, so comparing with
    // the unfocused count isolates the caret.
    auto quads = [this] { return Draw().Indices().size() / 6; };
    std::size_t unfocused = quads();
    Tap({270, 480});
    std::size_t focused = quads();
    EXPECT_EQ(focused, unfocused + 1) << "one caret quad";
    // The blink depends on time, so the same focused field must now draw as many quads as the
    // unfocused one.
    harness.StepSeconds(0.5);
    EXPECT_EQ(quads(), unfocused) << "half a second later the caret is off";
}

}  // namespace
}  // namespace uitest
