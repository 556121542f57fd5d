#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line text input. Keyboard text reaches the focused field through InsertText / Backspace / SubmitEnd.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    Ref<Text> placeholder;   // shown while the text is empty
    Ref<Text> textComponent; // shows the text
    int characterLimit = 0;  // in characters (UTF-8 code points); 0 = no limit
    UnityEvent<const std::string&> onValueChanged;
    UnityEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit, invalid UTF-8 dropped) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing and raises onEndEdit, when it was focused.
    void DeactivateInputField();
    // The field being edited, if any.
    static InputField* focused();

    // Editing at the caret; the caret counts characters, not bytes.
    void InsertText(const std::string& utf8);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);
    void MoveCaretToStart() { SetCaretPosition(0); }
    void MoveCaretToEnd();
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // Byte offset of the caret in text(), for drawing it.
    std::size_t caretByteOffset() const;
    // Enter: ends editing (raises onEndEdit).
    void SubmitEnd();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Number of UTF-8 code points in text.
    static int CharacterCount(const std::string& text);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Apply(std::string value, bool notify);
    void UpdateLabel();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace engine
