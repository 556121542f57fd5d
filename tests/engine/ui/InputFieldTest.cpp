/*
 * Edits an input field through its own methods and through taps, and checks text, caret, focus and
 * the events raised. The field counts in whole characters, not bytes, so limits, caret moves and
 * deletions hold for multi-byte letters. Typing needs focus, whereas SetText works without it. One
 * field at most is focused at a time, and losing focus by submitting or tapping elsewhere reports
 * the final text through onEndEdit.
 */
#include "support/UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

class InputFieldTest : public uitest::UiFixture {
  protected:
    InputFieldTest() {
        field = ui::MakeInputField(canvas, "Nickname", "Enter a name");
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 5;
    field->ActivateInputField();
    field->InsertText("Привет"); // six letters, twelve bytes
    // The sixth letter is dropped and the rest kept; the caret stands at 5 although the text is
    // ten bytes long.
    EXPECT_EQ(field->text(), "Приве");
    EXPECT_EQ(field->caretPosition(), 5);
    field->InsertText("x");
    EXPECT_EQ(field->text(), "Приве");

    field->SetText("абвгдеёжз");
    EXPECT_EQ(field->text(), "абвгд");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 5);
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    field->ActivateInputField();
    // Four characters of 2, 2, 4 and 1 bytes; the loop deletes five times so the last call meets
    // an empty field.
    field->InsertText("Ёж🙂a");
    ASSERT_EQ(field->caretPosition(), 4);
    std::vector<std::string> after;
    for (int i = 0; i < 5; ++i) {
        field->Backspace();
        after.push_back(field->text());
    }
    EXPECT_EQ(after, (std::vector<std::string>{"Ёж🙂", "Ёж", "Ё", "", ""}));
    EXPECT_EQ(field->caretPosition(), 0);
}

TEST_F(InputFieldTest, EditingHappensAtTheCaret) {
    field->ActivateInputField();
    field->InsertText("Кейс");
    // The caret goes from 4 to 2; after the insert it stands at 3, which is byte 6.
    field->MoveCaret(-2);
    field->InsertText("Ж");
    EXPECT_EQ(field->text(), "КеЖйс");
    EXPECT_EQ(field->caretByteOffset(), std::string("КеЖ").size());
    // One call removes Ж before the caret, the other й after it.
    field->Backspace();
    field->DeleteForward();
    EXPECT_EQ(field->text(), "Кес");
    field->MoveCaret(-100);
    EXPECT_EQ(field->caretPosition(), 0);
    field->MoveCaret(100);
    EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, SubmitEndsEditingAndRaisesEndEdit) {
    std::string error;
    ASSERT_TRUE(events->Tap(field->gameObject(), error)) << error;
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focused(), field);
    field->InsertText("Player");
    field->SubmitEnd();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_EQ(ends, std::vector<std::string>{"Player"});
    // The whole inserted string raises one change, not one per letter.
    EXPECT_EQ(changes, std::vector<std::string>{"Player"});

    field->InsertText("ignored"); // no longer focused
    field->SubmitEnd();
    EXPECT_EQ(field->text(), "Player");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditing) {
    ImageAt(canvas, "Elsewhere", 0, 0, 100, 100);
    field->ActivateInputField();
    field->InsertText("a");
    Tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
}

TEST_F(InputFieldTest, OnlyOneFieldHasFocus) {
    InputField* other = ui::MakeInputField(canvas, "Promo");
    other->rectTransform()->anchoredPosition = {0, 400};
    Step();
    field->ActivateInputField();
    other->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    EXPECT_EQ(InputField::focused(), other);
    // Moving focus ends the first field's edit, and the event is raised even though nothing was
    // typed.
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, StrangeInputIsCleanedWithAWarning) {
    field->ActivateInputField();
    // Byte ff never occurs in UTF-8 and c3 opens a sequence that is cut short; both are dropped,
    // as are the newline and tab below.
    field->InsertText(std::string("ok\xff\xc3", 4));
    field->InsertText("line\nbreak\ttab");
    EXPECT_EQ(field->text(), "oklinebreaktab");
    EXPECT_FALSE(warnings.empty());
    field->SetText(std::string("\xed\xa0\x80z", 4)); // an encoded surrogate is not valid UTF-8
    EXPECT_EQ(field->text(), "z");
}

TEST_F(InputFieldTest, LabelAndPlaceholderShowTheText) {
    ASSERT_TRUE(field->placeholder);
    EXPECT_TRUE(field->placeholder->enabled);
    field->SetText("<b>Nick</b>");
    EXPECT_FALSE(field->placeholder->enabled);
    EXPECT_EQ(field->textComponent->PlainText(), "<b>Nick</b>"); // typed tags are shown, not applied
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled);
}

TEST_F(InputFieldTest, NonInteractableFieldCannotBeFocused) {
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    std::string error;
    // The tap succeeds because the pointer reached the field; success says nothing about whether
    // it took focus.
    EXPECT_TRUE(events->Tap(field->gameObject(), error)) << error;
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, HidingTheFieldStopsEditing) {
    field->ActivateInputField();
    field->InsertText("abc");
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_EQ(field->text(), "abc");
}

} // namespace
