#pragma once
// One column of the bar chart: its bars standing on a base line, and the record's picture under it.
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/TileProtocol.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

using TileList = std::vector<std::shared_ptr<const TileProtocol>>;

// Height in points of a bar for `value` on a scale whose maximum is `scaleMaximum` drawn `fullHeight` tall; the
// magnitudes count, whatever the signs. A zero (or not finite) scale gives flat bars rather than a division by zero.
double barHeight(double value, double scaleMaximum, double fullHeight);

// One bar: a fill clipped to a rectangle with rounded top corners, at half opacity unless highlighted.
class ChartBar : public platform::View<ChartBar> {
public:
    ChartBar(double percentage, platform::GradientFill brush, bool isHighlighted, double cornerSize, double barWidth)
        : percentage(percentage), brush(std::move(brush)), isHighlighted(isHighlighted), cornerSize(cornerSize),
          barWidth(barWidth) {}
    platform::AnyView body() const;

    double percentage;  // the bar's height in points; its magnitude is drawn
    platform::GradientFill brush;
    bool isHighlighted;
    double cornerSize;
    double barWidth;
};

// The picture under a column: the category icon, or the brand logo with its fallback.
class GroupLabel : public platform::View<GroupLabel> {
public:
    GroupLabel(std::string value, bool forCategory, std::optional<std::string> brandId, std::shared_ptr<Config> config)
        : value(std::move(value)), forCategory(forCategory), brandId(std::move(brandId)), config(std::move(config)) {}
    // "vesk_sdk_asset_miscellaneous_brand" for a brand without an id, "vesk_sdk_asset_brand_logo_fallback" otherwise.
    std::string defaultBrandImage() const;
    platform::AnyView body() const;

    std::string value;  // image address
    bool forCategory;
    std::optional<std::string> brandId;
    std::shared_ptr<Config> config;
};

class ChartBarGroup : public platform::View<ChartBarGroup> {
public:
    static constexpr double columnHeight = 200;
    static constexpr double columnGap = 10;  // below the column

    // Space on either side of the picture: half the trend section's bar padding.
    double sidePadding() const;
    platform::AnyView body() const;

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    TileList data;  // one bar per record, never empty; the first gives the picture
    bool isCategoryChart = false;
    bool isSelected = false;
    bool isNothingSelected = true;
    double barSpacing = 1;
    double groupBarContainerHeight = 170;
    double barVisualMinThreshold = 0;
    double barVisualMaxThreshold = 0;
    bool showLabel = true;
    bool isFirst = false;
    bool isLast = false;

private:
    std::shared_ptr<Config::ComponentSpecific::TrendStructure> trend() const;
    platform::AnyView bar(std::size_t j) const;

    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk
