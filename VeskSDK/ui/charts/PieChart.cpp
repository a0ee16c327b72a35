/*
 * Builds the category spending donut. The constructor turns the spending summary into at most five
 * segments ranked by magnitude, folding categories too narrow for an icon into an Other segment.
 * With no summary, or when both the list sum and the total are zero, it uses five equal
 * placeholders instead. body lays each segment's annotation line, icon bubble, amount label and
 * arc over the ring inside a GeometryReader, then covers the middle with a background disc and
 * puts the centre text on top. Every angle comes from the shared donut functions, and segments
 * start at the top when all weights are zero.
 */
#include "VeskSDK/ui/charts/PieChart.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/DonutViews.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/core/Money.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Size;

constexpr double chartHeight = 180;
// Vertical padding added on each side, so a 180-point chart takes 360 points in all.
constexpr double annotationRoom = 90;  // above and below the ring, for icons and labels
constexpr double bubbleSize = 40;
constexpr double iconSize = 24;
constexpr std::size_t maximumSegments = 5;

// Magnitudes are used, so negative amounts still claim their share of the ring.
double categoryWeight(const CategorySpend& category) { return std::abs(category.amount); }

double startOf(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::segmentStart(segment, data, donut::startAtTop);
}

double categoryStart(const CategorySpend& category, const std::vector<CategorySpend>& categories) {
    return donut::startDegreesOf<CategorySpend>(category, categories, categoryWeight);
}

// The id "-1" is the one the segment ids reserve for Other.
CategorySpend otherEntry(double amount) {
    CategorySpend other;
    other.categoryID = "-1";
    other.categoryDesc = "Other";
    other.amount = amount;
    other.currencyCode = "AED";
    other.category = Category{"-1", "Other", 0.1, std::nullopt, std::nullopt};
    return other;
}

double sumOfAmounts(const std::vector<CategorySpend>& categories) {
    return sumOf(categories, [](const CategorySpend& c) { return c.amount; }).value();
}

NPieChartData segmentFor(const CategorySpend& entry, std::int64_t position, const Config& config,
                         platform::ColorScheme colorScheme) {
    AnnotationData annotation;
    // The icon address is fixed for the colour scheme read at construction.
    annotation.icon = categoryIconUrl(entry.category, colorScheme);
    annotation.label = asMoney(entry.amount, tr("vesk_sdk_str_aed"), false, true,
                               config.global->structure->prefixAmountCurrency, false);
    annotation.category = entry.category;
    // The position doubles as the colour index, so colours follow rank.
    return NPieChartData{entry.categoryID, entry.amount, position, entry.categoryDesc, std::move(annotation)};
}

}  // namespace

PieChart::PieChart(std::optional<AllCategorySpend> categorySpends, std::shared_ptr<Config> config,
                   std::optional<Period> dateFilters, OnTapSegment onTapSegment)
    : config(std::move(config)), dateFilters(std::move(dateFilters)), onTapSegment(std::move(onTapSegment)) {
    // Without a summary the chart shows placeholders and displayAmount keeps its initial value.
    if (!categorySpends) {
        data = placeholders();
        return;
    }
    // The centre shows the total's magnitude, or zero when the total is absent.
    displayAmount = std::abs(categorySpends->totalSpend.value_or(0));
    data = createPieChartData(*categorySpends, *this->config, colorScheme_.get());
}

// ================================================================================================ Segments

std::vector<NPieChartData> PieChart::placeholders() {
    std::vector<NPieChartData> result;
    for (std::int64_t p = 0; p < static_cast<std::int64_t>(maximumSegments); ++p) {
        // Five weights of 10 give 72 degrees each. The ids are "0" to "4" and there is no
        // annotation, so shouldAnnotate never draws an icon for a placeholder.
        result.push_back(NPieChartData{std::to_string(p), 10.0, p, "", std::nullopt});
    }
    return result;
}

std::vector<NPieChartData> PieChart::createPieChartData(const AllCategorySpend& from, const Config& config,
                                                        platform::ColorScheme colorScheme) {
    const double offset = charts::categoryDonutStroke(config).offset;
    std::vector<CategorySpend> sorted = from.spend.value_or(std::vector<CategorySpend>{});
    // Largest magnitude first. The sort is stable, so equal magnitudes keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CategorySpend& a, const CategorySpend& b) {
        return std::abs(a.amount) > std::abs(b.amount);
    });
    // Placeholders are used only when both the signed sum of the list and the total are zero.
    if (sumOfAmounts(sorted) == 0 && from.totalSpend.value_or(0) == 0) return placeholders();

    // Pass 1: name the widest categories while they can carry their icon; from the first that cannot, fold.
    std::vector<CategorySpend> named;
    std::vector<CategorySpend> folded;
    bool folding = false;
    for (const CategorySpend& category : sorted) {
        // Widths are measured against the whole sorted list. Once one category fails the test,
        // folding stays on for every later one, even if it would pass. Example with amounts 50,
        // 30, 10, 6, 4: the spans are 180, 108, 36 and 21.6 degrees, so 6 and 4 are folded into
        // Other.
        if (!folding && named.size() < maximumSegments && shouldAnnotateCategory(category, sorted, offset)) {
            named.push_back(category);
        } else {
            folded.push_back(category);
            folding = true;
        }
    }
    // Pass 2: Other needs the fifth place.
    if (named.size() == maximumSegments && !folded.empty()) {
        folded.push_back(named.back());
        named.pop_back();
    }
    // Other carries the signed sum of everything folded. In the example that is 6 + 4 = 10,
    // starting at 234 degrees.
    if (!folded.empty()) named.push_back(otherEntry(sumOfAmounts(folded)));
    // Pass 3: a last segment too narrow for its icon merges with the one before it, once.
    if (named.size() >= 2 && !shouldAnnotateCategory(named.back(), named, offset)) {
        // Adds the two signed amounts through Money before converting back to a double.
        const double merged = (Money::of(named[named.size() - 2].amount) + Money::of(named.back().amount)).value();
        named.resize(named.size() - 2);
        named.push_back(otherEntry(merged));
    }

    std::vector<NPieChartData> segments;
    // Rank becomes colour position, 0 for the largest segment.
    for (std::size_t p = 0; p < named.size(); ++p) {
        segments.push_back(segmentFor(named[p], static_cast<std::int64_t>(p), config, colorScheme));
    }
    return segments;
}

// ================================================================================================ Geometry

double PieChart::angle(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    // Start angle of the segment in radians, with the zero-total case at the top.
    return donut::radians(startOf(segment, data));
}
std::optional<NPieChartData> PieChart::nextSegment(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::nextAfter(segment, data);
}
donut::Span PieChart::span(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::segmentSpan(segment, data, donut::startAtTop);
}

std::optional<double> PieChart::averageAngle(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return span(segment, data).averageRadians();
}

platform::Point PieChart::iconPosition(const NPieChartData& segment, const std::vector<NPieChartData>& data,
                                       Size size) {
    return donut::iconPosition(span(segment, data), size);
}

platform::Point PieChart::labelPosition(const NPieChartData& segment, const std::vector<NPieChartData>& data,
                                        Size size) {
    return donut::labelPosition(span(segment, data), size);
}

// Uses the same configured offset as segment building. A segment without annotation data is never
// annotated, even when it is wide enough.
bool PieChart::shouldAnnotate(const NPieChartData& segment, const std::vector<NPieChartData>& data) const {
    const std::optional<NPieChartData> next = nextSegment(segment, data);
    const bool wide = donut::passesWidthTest(startOf(segment, data),
                                             next ? std::optional(startOf(*next, data)) : std::nullopt,
                                             charts::categoryDonutStroke(*config).offset);
    return wide && segment.annotation.has_value();
}

double PieChart::angle(const CategorySpend& category, const std::vector<CategorySpend>& categories) {
    return donut::radians(categoryStart(category, categories));
}

std::optional<CategorySpend> PieChart::nextCategory(const CategorySpend& category,
                                                    const std::vector<CategorySpend>& categories) {
    return donut::nextAfter(category, categories);
}

bool PieChart::shouldAnnotateCategory(const CategorySpend& category, const std::vector<CategorySpend>& categories,
                                      double withOffset) {
    const std::optional<CategorySpend> next = nextCategory(category, categories);
    // Works on raw categories while segments are being built; segments carry the same test through
    // shouldAnnotate.
    return donut::passesWidthTest(categoryStart(category, categories),
                                  next ? std::optional(categoryStart(*next, categories)) : std::nullopt, withOffset);
}

// ================================================================================================ View

std::optional<std::string> PieChart::periodAnnotation() const { return charts::periodLabel(dateFilters); }

AnyView PieChart::buildAnnotationBg() const {
    using platform::RoundedCornerStyle;
    using platform::RoundedRectangle;
    const auto scheme = colorScheme_.get();
    const auto& section = config->componentSpecific->categorySpendChart;
    // Without a section the corner radius is 100 and the bubble is 40 points square.
    const double radius = section ? section->structure->annotationBorderRadius : 100;
    const RoundedRectangle outline(radius, RoundedCornerStyle::continuous);
    // In card style a blurred, shadowed primary glow sits under a card-coloured fill of the same
    // outline.
    if (section && section->structure->useCardsForAnnotation) {
        const platform::Color primary = charts::paletteColor(*config, scheme, &charts::Palette::primary);
        AnyView glow = outline.fill(primary.opacity(0.1)).shadow(primary, 40, 0, 15).blur(10);
        AnyView card = outline.fill(charts::paletteColor(*config, scheme, &charts::Palette::cardBackground));
        return platform::ZStack({glow, card}).frame(bubbleSize, bubbleSize);
    }
    return outline.fill(charts::annotationBackground(*config, scheme)).frame(bubbleSize, bubbleSize);
}

AnyView PieChart::icon(const NPieChartData& segment) const {
    // A category whose icon is missing for this scheme (none named, or an empty name) looks like the Other segment.
    const std::optional<Category>& category = segment.annotation ? segment.annotation->category : std::nullopt;
    // The address is empty when there is no category or it names no icon; categoryIconUrl can also
    // return empty for this scheme.
    const std::string url = category && category->icon ? categoryIconUrl(*category, colorScheme_.get()) : "";
    if (!url.empty()) {
        // The id is tied to the address so a new address gives a new image view.
        return AnyView(ImageView(url, iconSize, iconSize, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8,
                                 std::nullopt, std::nullopt, std::nullopt, platform::ContentMode::fit, config, true,
                                 true, false))
            .id(url);
    }
    // The bundled asset stands in when no address is available.
    return AnyView(Config::loadImage(missingCategoryIconAsset, Config::resourceBundle())
                       .resizable()
                       .scaledToFit()
                       .frame(iconSize, iconSize));
}

AnyView PieChart::segmentLayer(const NPieChartData& segment, Size size) const {
    const auto scheme = colorScheme_.get();
    const charts::DonutStroke stroke = charts::categoryDonutStroke(*config);
    // One segment is the whole ring: an offset would open a gap at the top.
    const double offset = data.size() == 1 ? 0 : stroke.offset;
    const donut::Span arcSpan = span(segment, data);

    std::vector<AnyView> layers;
    // The line runs from the centre to the icon. The background disc added later in body hides its
    // inner part, leaving only the piece outside the ring.
    if (shouldAnnotate(segment, data)) {
        const platform::Point iconAt = donut::iconPosition(arcSpan, size);
        const platform::Color foreground = charts::paletteColor(*config, scheme, &charts::Palette::foreground);
        layers.push_back(charts::shapeInFrame([iconAt](Size s) { return donut::lineFromCenter(s, iconAt); })
                             .stroke(foreground, platform::StrokeStyle{.lineWidth = 1}));
        layers.push_back(platform::ZStack({buildAnnotationBg(), icon(segment)}).position(iconAt.x, iconAt.y));
        if (segment.annotation->label) {
            const platform::Point labelAt = donut::labelPosition(arcSpan, size);
            layers.push_back(platform::Text(*segment.annotation->label)
                                 .font(config->hint())
                                 .foregroundColor(charts::paletteColor(*config, scheme, &charts::Palette::hint))
                                 .lineLimit(1)
                                 .fixedSize()
                                 .position(labelAt.x, labelAt.y));
        }
    }
    // The index wraps through the configured colours. A zero centre amount fades every segment to
    // 0.2.
    const platform::Color color =
        charts::categorySegmentColor(*config, scheme, segment.colorIndex.value_or(0)).opacity(displayAmount == 0 ? 0.2 : 1.0);
    std::function<void()> tap;
    if (onTapSegment) {
        // The handler receives the segment's id and the last index, for example 4 for five
        // segments.
        tap = [tap = onTapSegment, id = segment.id, last = static_cast<std::int64_t>(data.size()) - 1] { tap(id, last); };
    }
    // The arc goes last, so it draws over this segment's line, bubble and label.
    layers.push_back(charts::segmentArcView(arcSpan, offset, stroke, color, std::move(tap)));
    return platform::ZStack(std::move(layers));
}

AnyView PieChart::centre() const {
    // The centre shows the spending magnitude with the period, or the "vesk_sdk_str_expenses"
    // title, according to the section's switches.
    return charts::donutCentre(charts::centreContent(config->componentSpecific->categorySpendChart, displayAmount,
                                                     periodAnnotation(), "vesk_sdk_str_expenses"),
                               config, colorScheme_.get());
}

AnyView PieChart::body() const {
    // The closure captures a copy of the chart, so it does not depend on this object.
    const PieChart chart = *this;
    const auto& section = config->componentSpecific->categorySpendChart;
    const double strokeWidth = section ? section->structure->chartStrokeWidth : 6;
    const platform::Color background =
        charts::paletteColor(*config, colorScheme_.get(), &charts::Palette::background);
    // The reader gets 180 points of height and its width from the parent. The layout is fixed to
    // left-to-right so the clockwise angles do not mirror in right-to-left locales.
    return platform::GeometryReader([chart, strokeWidth, background](const platform::GeometryProxy& proxy) {
               std::vector<AnyView> layers;
               for (const NPieChartData& segment : chart.data) {
                   // Each layer is keyed by segment id; placeholder ids "0" to "4" keep
                   // placeholder layers distinct.
                   layers.push_back(chart.segmentLayer(segment, proxy.size).id(platform::ViewID(segment.id)));
               }
               // The disc reaches the inner edge of the stroke. With 300×180 and stroke 6 its
               // diameter is 180 − 6 = 174, clamped at zero.
               const double disc = std::max(0.0, std::min(proxy.size.width, proxy.size.height) - strokeWidth);
               layers.push_back(platform::Circle().fill(background).frame(disc, disc));
               layers.push_back(chart.centre());
               return AnyView(platform::ZStack(std::move(layers)));
           })
        .frame(std::nullopt, chartHeight)
        .padding(platform::Edges::vertical, annotationRoom)
        .environment(&platform::EnvironmentValues::layoutDirection, platform::LayoutDirection::leftToRight);
}

}  // namespace vesk
