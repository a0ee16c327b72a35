#pragma once
// The native single-line text field. Its delegate hears, in the platform's order:
//   focus:  textFieldShouldBeginEditing -> (textFieldShouldClear, when it clears on begin editing)
//           -> textFieldDidBeginEditing ... textFieldShouldEndEditing -> textFieldDidEndEditing(reason)
//   edit:   textFieldShouldChangeCharactersIn(range, replacement) -> textFieldDidChangeSelection
//   caret:  textFieldDidChangeSelection;  clear button: textFieldShouldClear -> textFieldDidChangeSelection
//   return: textFieldShouldReturn (the field inserts no line break)
// The delegate is held weakly. Make fields with TextField::make (or std::make_shared of a subclass).
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/native/TextInputControl.hpp"

namespace platform {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&, DidEndEditingReason) {}
    virtual bool textFieldShouldChangeCharactersIn(TextField&, unicode::Utf16Range /*range*/,
                                                   const std::string& /*replacementString*/) {
        return true;
    }
    virtual void textFieldDidChangeSelection(TextField&) {}
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public TextInputControl {
public:
    static std::shared_ptr<TextField> make() { return std::make_shared<TextField>(); }
    // One line high wherever it is placed; as wide as it is offered.
    TextField() { setContentHuggingPriority(layoutPriorityDefaultHigh, Axis::vertical); }

    // Delegate
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    // Field properties
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder) { placeholder_ = std::move(placeholder); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }
    // The first text typed after editing begins replaces the whole text.
    bool clearsOnInsertion() const { return clearsOnInsertion_; }
    void setClearsOnInsertion(bool on) { clearsOnInsertion_ = on; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) { clearButtonMode_ = mode; }
    bool isEditing() const { return isFirstResponder(); }
    bool isClearButtonShown() const;

    // Where the text is drawn and edited inside the field's bounds (subclasses inset it).
    virtual Rect textRect(const Rect& bounds) const { return bounds; }
    virtual Rect editingRect(const Rect& bounds) const { return bounds; }

    // Editing
    bool pressReturn() override;
    // The clear button: empties the field when the delegate agrees.
    bool clear();

    // NativeView
    bool canBecomeFirstResponder() const override { return enabled_; }
    bool needsKeyboard() const override { return true; }
    Size sizeThatFits(const ProposedSize& proposal, TextMeasurer& measurer) const override;
    void draw(Canvas& canvas, TextMeasurer& measurer) const override;
    bool tapped(Point location) override;
    std::string typeName() const override { return "TextField"; }

protected:
    bool shouldBecomeFirstResponder() override;
    void didBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didResignFirstResponder(bool forced) override;
    bool shouldChangeText(Range range, const std::string& replacement) override;
    void didChangeText() override;
    void didChangeSelection() override;
    Range insertionRange() override;

private:
    std::weak_ptr<TextFieldDelegate> delegate_;
    std::optional<std::string> placeholder_;
    bool enabled_ = true;
    bool clearsOnBeginEditing_ = false;
    bool clearsOnInsertion_ = false;
    bool insertionClears_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::never;
};

}  // namespace platform
