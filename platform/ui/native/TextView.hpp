#pragma once
// The native multi-line text view. Its delegate hears, in the platform's order:
//   focus: textViewShouldBeginEditing -> textViewDidBeginEditing ... textViewShouldEndEditing
//          -> textViewDidEndEditing
//   edit:  textViewShouldChangeTextIn(range, replacementText) -> textViewDidChangeSelection -> textViewDidChange
//   caret: textViewDidChangeSelection
// Return types a line break, offered to textViewShouldChangeTextIn like any other text.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/native/TextInputControl.hpp"

namespace platform {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool textViewShouldChangeTextIn(TextView&, unicode::Utf16Range /*range*/,
                                            const std::string& /*replacementText*/) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

class TextView : public TextInputControl {
public:
    static std::shared_ptr<TextView> make() { return std::make_shared<TextView>(); }
    // Each line fragment keeps this much room at its start and end.
    static constexpr double lineFragmentPadding = 5;
    static EdgeInsets defaultTextContainerInset() { return {8, 0, 8, 0}; }

    // Delegate
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    // View properties
    bool isEditable() const { return allowsEditing_; }
    void setEditable(bool on);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    std::optional<Color> backgroundColor() const { return background_; }
    void setBackgroundColor(std::optional<Color> color) { background_ = color; }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset);
    bool isEditing() const { return isFirstResponder(); }

    // Editing
    bool pressReturn() override { return insertText("\n"); }

    // NativeView
    bool canBecomeFirstResponder() const override { return allowsEditing_ || selectable_; }
    bool needsKeyboard() const override { return allowsEditing_; }
    // Wraps at the proposed width (or lays each paragraph on one line without one); the height always follows
    // the content, like a view that does not scroll.
    Size sizeThatFits(const ProposedSize& proposal, TextMeasurer& measurer) const override;
    void draw(Canvas& canvas, TextMeasurer& measurer) const override;
    bool tapped(Point location) override;
    std::string typeName() const override { return "TextView"; }

protected:
    bool shouldBecomeFirstResponder() override;
    void didBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didResignFirstResponder(bool forced) override;
    bool shouldChangeText(Range range, const std::string& replacement) override;
    void didChangeText() override;
    void didChangeSelection() override;

private:
    Rect textRect() const;

    std::weak_ptr<TextViewDelegate> delegate_;
    bool allowsEditing_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    std::optional<Color> background_ = Color::white;
    EdgeInsets inset_ = defaultTextContainerInset();
};

}  // namespace platform
