#pragma once
// The category filter sheet of the trends screens: title and close button, a search field, the category
// options, Apply and Reset. Option taps and Reset edit only the screen's staged set; Apply hands the staged ids to
// the screen (which writes its view model's filter and reloads) and closes; Close closes and keeps the staged set.
//
//   TrendFilterSheet(config, credentials, "category_trend", *viewModel->categories, query.binding(),
//                    showingFilters.binding(), categoryFilters.binding(), CategoryOptionStyle::compact(*config), 0,
//                    [=](std::vector<std::string> ids) { apply(std::move(ids)); })
//
// Its modal events go out under the screen's page id and the name "category_filter".
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/ui/controls/CategoryOptions.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TrendFilterSheet : platform::View<TrendFilterSheet>, VeskView<TrendFilterSheet> {
    using OnApply = std::function<void(std::vector<std::string> categoryIds)>;

    TrendFilterSheet(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::string viewId,
                     Read<std::vector<Category>> categories, platform::Binding<std::string> query,
                     platform::Binding<bool> showingFilters, platform::Binding<std::set<std::string>> categoryFilters,
                     CategoryOptionStyle optionStyle, std::optional<double> optionSpacing, OnApply onApply);

    static constexpr const char* modalName = "category_filter";

    std::string viewId;  // the screen's page
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    Read<std::vector<Category>> categories;                    // the view model's read, as listed
    platform::Binding<std::string> query;                      // the search text
    platform::Binding<bool> showingFilters;                    // the sheet is up
    platform::Binding<std::set<std::string>> categoryFilters;  // staged ids
    CategoryOptionStyle optionStyle;
    std::optional<double> optionSpacing;
    OnApply onApply;

    // Actions
    void toggleCategory(const std::string& id) const;
    void apply() const;
    void reset() const;
    void close() const;

    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk
