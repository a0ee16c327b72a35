#include "VeskSDK/ui/input/VeskEditor.hpp"

#include <cmath>

#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/input/DefaultTextFieldContainerInset.hpp"
#include "VeskSDK/ui/input/EmojiRule.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/native/PreferredFont.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace vesk {

using platform::AnyView;
using platform::Binding;
using platform::EdgeInsets;

namespace {

// A text view that tells its owner the height its content needs each time the layout measures it at a real
// width: the layout, not the view update, is where this engine knows how text measures.
class EditorTextView final : public platform::TextView {
public:
    std::function<void(double)> heightMeasured;

    platform::Size sizeThatFits(const platform::ProposedSize& proposal,
                                platform::TextMeasurer& measurer) const override {
        auto size = TextView::sizeThatFits(proposal, measurer);
        // Stacks probe with zero and unlimited widths before they place; only a real width says anything.
        if (proposal.width && std::isfinite(*proposal.width) && *proposal.width > 0 && heightMeasured)
            heightMeasured(size.height);
        return size;
    }
};

struct UITextViewWrapper : platform::ViewRepresentable<UITextViewWrapper> {
    using NativeViewType = EditorTextView;

    // Keeps the bindings and the done action it was made with: later wrapper values do not refresh them.
    class Coordinator final : public platform::TextViewDelegate {
    public:
        Coordinator(Binding<std::string> text, Binding<bool> hasFocus, Binding<double> height,
                    std::function<void()> onDone, bool allowingEmoji)
            : text(std::move(text)), hasFocus(std::move(hasFocus)), calculatedHeight(std::move(height)),
              onDone(std::move(onDone)), allowingEmoji(allowingEmoji) {}

        void textViewDidChange(platform::TextView& view) override {
            // The edit asked for a layout, which measures the new content and writes the height back.
            text.set(view.text());
        }
        bool textViewShouldChangeTextIn(platform::TextView& view, platform::unicode::Utf16Range,
                                        const std::string& replacementText) override {
            if (onDone && replacementText == "\n") {
                view.resignFirstResponder();
                onDone();
                return false;
            }
            return emojiRuleAccepts(allowingEmoji, replacementText);
        }
        void textViewDidBeginEditing(platform::TextView&) override {
            if (!hasFocus.get()) hasFocus.set(true);
        }
        void textViewDidEndEditing(platform::TextView&) override {
            if (hasFocus.get()) hasFocus.set(false);
        }

        Binding<std::string> text;
        Binding<bool> hasFocus;
        Binding<double> calculatedHeight;
        std::function<void()> onDone;
        bool allowingEmoji;
        // The newest measured height not yet written back (a write is queued while it is set).
        std::shared_ptr<std::optional<double>> pendingHeight = std::make_shared<std::optional<double>>();
    };

    Binding<std::string> text;
    Binding<double> calculatedHeight;
    Binding<bool> hasFocus;
    bool allowingEmoji;
    std::function<void()> onDone;
    std::optional<EdgeInsets> padding;  // physical: leading slot is the left inset, trailing the right

    std::shared_ptr<Coordinator> makeCoordinator() const {
        return std::make_shared<Coordinator>(text, hasFocus, calculatedHeight, onDone, allowingEmoji);
    }

    std::shared_ptr<EditorTextView> makeView(Context& context) const {
        auto view = std::make_shared<EditorTextView>();
        view->setDelegate(context.coordinator);
        view->setEditable(true);
        view->setFont(platform::preferredFont(platform::FontTextStyle::body));
        view->setSelectable(true);
        view->setScrollEnabled(false);
        view->setBackgroundColor(platform::Color::clear);
        view->setTextContainerInset(padding.value_or(defaultTextFieldContainerInset()));
        if (onDone) {
            auto traits = view->traits();
            traits.returnKeyType = platform::ReturnKeyType::done;
            view->setTraits(traits);
        }
        view->setContentCompressionResistancePriority(platform::layoutPriorityDefaultLow,
                                                      platform::Axis::horizontal);
        std::weak_ptr<Coordinator> coordinator = context.coordinator;
        view->heightMeasured = [coordinator](double measured) {
            if (auto c = coordinator.lock()) recalculateHeight(measured, c->calculatedHeight, c->pendingHeight);
        };
        return view;
    }

    void updateView(EditorTextView& view, Context& context) const {
        view.setTintColor(context.environment.accentColor);
        if (view.text() != text.get()) view.setText(text.get());
        if (view.window() && !view.isFirstResponder() && hasFocus.get()) view.becomeFirstResponder();
        // The content is measured by the layout this update leads to (EditorTextView::sizeThatFits).
    }

    // Writes a measured height into `result` one main-queue turn later, unless it already holds it. Several
    // measurements in one turn leave one write, of the last of them.
    static void recalculateHeight(double measured, Binding<double> result,
                                  const std::shared_ptr<std::optional<double>>& pending) {
        bool queued = pending->has_value();
        if (!queued && result.get() == measured) return;
        *pending = measured;
        if (queued) return;
        platform::MainQueue::shared().post([result, pending] {
            double height = pending->value();
            pending->reset();
            if (result.get() != height) result.set(height);
        });
    }
};

}  // namespace

EdgeInsets VeskEditor::textContainerInset(const std::optional<EdgeInsets>& padding, bool rightToLeft) {
    EdgeInsets inset = padding.value_or(defaultTextFieldContainerInset());
    if (rightToLeft) std::swap(inset.leading, inset.trailing);
    return inset;
}

AnyView VeskEditor::placeholderView() const {
    return platform::If(text.get().empty(), platform::Text(placeholder)
                                                .padding(platform::Edges::leading, 5)
                                                .font(platform::preferredFont(platform::FontTextStyle::body))
                                                .foregroundColor(platform::TextView::placeholderTextColorFor(*colorScheme)));
}

AnyView VeskEditor::body() const {
    bool rightToLeft = isRightToLeftLanguage();
    std::optional<EdgeInsets> inset;
    if (padding) inset = textContainerInset(padding, rightToLeft);
    UITextViewWrapper wrapper{{}, text, dynamicHeight.binding(), hasFocus, config->global->textfields->allowEmoji,
                              onCommit, inset};
    // The placeholder keeps the creator's leading and trailing (the layout mirrors them); without padding it
    // lines up with the default container inset.
    EdgeInsets placeholderPadding = padding.value_or(textContainerInset(std::nullopt, rightToLeft));
    double height = *dynamicHeight;
    return AnyView(wrapper)
        .frame(platform::FlexibleFrame{.minHeight = height, .maxHeight = height})
        .background(placeholderView().padding(placeholderPadding), platform::Alignment::leading);
}

}  // namespace vesk
