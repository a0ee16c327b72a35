#pragma once
// Items in a fixed number of equal-width columns, row by row; a short last row keeps its items at the width of
// the full columns, on the leading side.
#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

template <class Item>
struct VeskGridView : platform::View<VeskGridView<Item>> {
    std::vector<Item> items;
    int columns = 1;  // a count below 1 is taken as 1
    double spacing = 0;
    std::function<platform::AnyView(const Item&)> content;

    int columnCount() const { return columns < 1 ? 1 : columns; }
    int rowCount() const { return int(std::ceil(double(items.size()) / columnCount())); }

    platform::AnyView body() const {
        const platform::FlexibleFrame fullWidth{.maxWidth = platform::infinity};
        std::vector<platform::AnyView> rows;
        for (int row = 0; row < rowCount(); ++row) {
            std::vector<platform::AnyView> cells;
            for (int column = 0; column < columnCount(); ++column) {
                std::size_t index = std::size_t(row * columnCount() + column);
                cells.push_back(index < items.size() ? content(items[index]).frame(fullWidth)
                                                     : platform::Spacer().frame(fullWidth));
            }
            rows.push_back(platform::HStack(platform::VerticalAlignment::center, spacing, std::move(cells)).frame(fullWidth));
        }
        return platform::VStack(platform::HorizontalAlignment::leading, spacing, std::move(rows));
    }
};

}  // namespace vesk
