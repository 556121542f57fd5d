/*
 * Holds one line of edited text and a caret counted in code points. Text from outside is cleaned
 * by CleanEntry, and each edit ends in Apply, which cuts to the limit, stores, refreshes the label
 * and notifies. Focus is kept in the field's own flag and in a reference shared by the fields, and
 * is matched to the event system's selection. InsertText, Backspace and DeleteForward do nothing
 * until the field is focused.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {
namespace {
Ref<InputField> g_focused;

// One line of printable text: invalid UTF-8 and control characters (newlines, tabs) are left out.
std::string CleanEntry(const std::string& raw, const std::string& fieldName) {
    int dropped = 0;
    std::string text = utf8::Sanitize(raw, &dropped);
    if (dropped > 0)
        Debug::LogWarning("InputField '" + fieldName + "': dropped " + std::to_string(dropped) +
                          " bytes that are not UTF-8");
    // The unsigned cast keeps UTF-8 bytes of 0x80 and above from comparing as negative where char
    // is signed, which would erase them.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return text;
}
} // namespace

int InputField::CharacterCount(const std::string& text) {
    return utf8::Count(text);
}

InputField* InputField::focused() {
    return g_focused.Get();
}

void InputField::SetText(const std::string& value) {
    Apply(CleanEntry(value, name()), true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(CleanEntry(value, name()), false);
}

void InputField::Apply(std::string value, bool notify) {
    if (characterLimit > 0 && utf8::Count(value) > characterLimit)
        value = utf8::Prefix(value, characterLimit);
    bool changed = value != text_;
    text_ = std::move(value);
    // The clamp keeps a focused caret inside a shortened text; an unfocused field's caret goes to
    // the end.
    caret_ = std::clamp(caret_, 0, utf8::Count(text_));
    if (!focused_) caret_ = utf8::Count(text_);
    UpdateLabel();
    // Raised last, so a listener finds the new text and label in place.
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // The other field ends first, so its onEndEdit runs before this one takes focus.
    if (InputField* other = g_focused.Get(); other && other != this) other->DeactivateInputField();
    if (!focused_) {
        focused_ = true;
        caret_ = utf8::Count(text_);
    }
    g_focused = this;
    // focused_ is already set, so an OnSelect raised by this selection leaves the caret alone.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so an OnDeselect raised by that change returns at the
    // guard above and onEndEdit is not raised twice.
    focused_ = false;
    if (g_focused.Get() == this) g_focused.Reset();
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8Text) {
    if (!focused_) return;
    std::string entry = CleanEntry(utf8Text, name());
    if (entry.empty()) return;
    // With a limit of 5, text "abc" and the caret at 1, inserting "wxyz" has room for 2: the text
    // becomes "awxbc" and the caret 3.
    int room = characterLimit > 0 ? characterLimit - utf8::Count(text_) : utf8::Count(entry);
    if (room <= 0) return;
    entry = utf8::Prefix(entry, room);
    std::string next = text_;
    next.insert(utf8::ByteOffset(next, caret_), entry);
    int newCaret = caret_ + utf8::Count(entry);
    Apply(std::move(next), true);
    // A listener may have set a shorter text during Apply, so the caret is bounded again.
    caret_ = std::min(newCaret, utf8::Count(text_));
}

void InputField::Backspace() {
    if (!focused_ || caret_ <= 0) return;
    // Character positions become byte offsets, so a whole code point goes: in "aé" with the caret
    // at 2, bytes 1 to 3 are erased.
    std::size_t from = utf8::ByteOffset(text_, caret_ - 1), to = utf8::ByteOffset(text_, caret_);
    std::string next = text_;
    next.erase(from, to - from);
    int newCaret = caret_ - 1;
    Apply(std::move(next), true);
    caret_ = newCaret;
}

void InputField::DeleteForward() {
    if (!focused_ || caret_ >= utf8::Count(text_)) return;
    std::size_t from = utf8::ByteOffset(text_, caret_), to = utf8::ByteOffset(text_, caret_ + 1);
    std::string next = text_;
    next.erase(from, to - from);
    Apply(std::move(next), true);
}

void InputField::MoveCaret(int characters) {
    SetCaretPosition(caret_ + characters);
}
void InputField::MoveCaretToEnd() {
    SetCaretPosition(utf8::Count(text_));
}
void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, utf8::Count(text_));
}
std::size_t InputField::caretByteOffset() const {
    return utf8::ByteOffset(text_, caret_);
}

void InputField::SubmitEnd() {
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // A field hidden while being edited stops editing; its text stays as typed.
    focused_ = false;
    if (g_focused.Get() == this) g_focused.Reset();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    if (g_focused.Get() == this) g_focused.Reset();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        label->richText = false; // typed text is shown as typed, tags included
        label->text = text_;
    }
    if (Graphic* hint = placeholder.Get()) hint->enabled = text_.empty();
}

} // namespace engine
