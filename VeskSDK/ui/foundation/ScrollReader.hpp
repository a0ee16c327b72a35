#pragma once
// Scrolling a scroll view from code: content wrapped in a ScrollReader receives a proxy that moves the nearest
// enclosing scroll view to its start or its end; and GetHeightModifier, which measures a view's height into a
// binding one main-queue turn after layout.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Binding.hpp"
#include "platform/ui/ScrollLocator.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

class ScrollProxyProtocol {
public:
    virtual ~ScrollProxyProtocol() = default;
    virtual void scrollToStart() = 0;
    virtual void scrollToEnd() = 0;
};

// The finder placed behind scrollable content; its coordinator scrolls the enclosing scroll view and says on
// the console what it found ("srll: ..." or "Scroll view not found.").
struct ScrollViewBackgroundReader : platform::View<ScrollViewBackgroundReader> {
    class Coordinator final : public ScrollProxyProtocol {
    public:
        void scrollToStart() override { scroll(false); }
        void scrollToEnd() override { scroll(true); }
        void setHandle(platform::ScrollHandle handle) { handle_ = std::move(handle); }

    private:
        void scroll(bool toEnd);
        std::optional<platform::ScrollHandle> handle_;
    };

    std::function<void(std::shared_ptr<ScrollProxyProtocol>)> setProxy;
    platform::AnyView body() const;
};

// Hands its content a proxy that forwards to the finder once the finder has reported itself.
struct ScrollReader : platform::View<ScrollReader> {
    explicit ScrollReader(std::function<platform::AnyView(std::shared_ptr<ScrollProxyProtocol>)> content);

    std::function<platform::AnyView(std::shared_ptr<ScrollProxyProtocol>)> content;
    platform::AnyView body() const;

private:
    class ForwardingProxy final : public ScrollProxyProtocol {
    public:
        void scrollToStart() override {
            if (other) other->scrollToStart();
        }
        void scrollToEnd() override {
            if (other) other->scrollToEnd();
        }
        std::shared_ptr<ScrollProxyProtocol> other;
    };
    std::shared_ptr<ForwardingProxy> proxy_;
};

// `view.modifier(GetHeightModifier(height:))`.
platform::AnyView measureHeight(platform::AnyView content, platform::Binding<double> height);

}  // namespace vesk
