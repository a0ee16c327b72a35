#pragma once
// Items laid out one after another along a line, wrapping to a new line when the next one does not fit, the way
// words wrap in a paragraph; the layout is as tall as its wrapped lines. Each item is padded by `spacing` on all
// four sides, so neighbours stand 2 × spacing apart and the block has a margin of `spacing`.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace vesk {

// The geometry, on its own: item frames (without their padding) from the items' sizes and the line width.
// Lines fill greedily in item order; a line is as tall as its tallest item; an item wider than the line stands
// on a line of its own.
struct FlowGeometry {
    std::vector<platform::Rect> frames;
    platform::Size size;  // the wrapped block, padding included
};
FlowGeometry flowGeometry(const std::vector<platform::Size>& itemSizes, double lineWidth, double spacing);

class FlowLayout : public platform::View<FlowLayout> {
public:
    using Item = std::pair<platform::ViewID, platform::AnyView>;

    FlowLayout(std::vector<Item> items, double spacing) : items_(std::move(items)), spacing_(spacing) {}
    // One item per element of `data`, identified by `key(element)`.
    template <class Data, class Key, class Row>
    FlowLayout(const Data& data, double spacing, Key key, Row rowContent) : spacing_(spacing) {
        for (const auto& element : data) items_.emplace_back(platform::ViewID(key(element)), platform::AnyView(rowContent(element)));
    }

    platform::AnyView body() const;

private:
    std::vector<Item> items_;
    double spacing_;
};

}  // namespace vesk
