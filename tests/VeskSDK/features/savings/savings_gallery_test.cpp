// Renders the savings screens with real fonts over the local back end and compares each picture with its
// reference: the overview (loading, intro, figures, no transactions, failed plan load), the plan setup (new,
// existing, errors) and the allocation (equal, percentage, loading more, failed load), each light, dark and right to
// left.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "SavingsFixtures.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"
#include "VeskSDK/features/savings/SavingsOverviewImpl.hpp"
#include "VeskSDK/features/savings/SetupSavingsImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "support/PictureHost.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::planJson;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

struct Look {
    const char* suffix;
    platform::ColorScheme scheme;
    platform::LayoutDirection direction;
};
const Look looks[] = {{"light", platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
                      {"dark", platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
                      {"rtl", platform::ColorScheme::light, platform::LayoutDirection::rightToLeft}};

// A week of rounded-up card payments, in the period the screens show (the month so far on the pinned clock).
std::string roundUps() {
    const char* brands[] = {"Carrefour", "Careem", "Starbucks", "Noon"};
    const double amounts[] = {-184.5, -36.75, -24, -549.99};  // 795.24 of the plan's 800 spent
    const double rounded[] = {0.5, 3.25, 1, 0.01};
    Json rows = Json::array();
    for (int i = 0; i < 4; ++i) {
        rows.push_back(testing::transactionJson(i + 1, {{"brand_name", brands[i]},
                                                        {"brand_logo", std::string("brand_logos/") + brands[i] + ".png"},
                                                        {"amount", amounts[i]},
                                                        {"rounded_amount", rounded[i]},
                                                        {"transaction_date", "2024-01-1" + std::to_string(4 - i)}}));
    }
    return envelope(rows);
}

// The goal types of the goals below, each with its icon on `server`.
Json goalTypes(const testsupport::TestServer& server) {
    const char* labels[] = {"Travel", "Gadget", "Emergency", "Wedding"};
    Json types = Json::array();
    for (int i = 0; i < 4; ++i)
        types.push_back({{"id", i + 1}, {"label", labels[i]}, {"icon", server.url("/icons/" + std::to_string(i + 1) + ".svg")},
                         {"icon_dark", server.url("/icons/" + std::to_string(i + 1) + ".svg")}});
    return types;
}

std::string goalsAnswer(const testsupport::TestServer& server) {
    const char* labels[] = {"Summer in Lisbon", "New laptop", "Emergency fund", "Wedding gift"};
    const double totals[] = {8000, 5200, 20000, 1500};
    const double saved[] = {3100, 4900, 7250, 300};
    const Json types = goalTypes(server);
    Json rows = Json::array();
    for (int i = 0; i < 4; ++i) {
        rows.push_back({{"id", i + 1}, {"label", labels[i]}, {"status", "in_progress"}, {"total_amount", totals[i]},
                        {"saved_amount", saved[i]}, {"rule", "by_amount"}, {"amount_per_month", 500.0},
                        {"type", types[i]}});
    }
    return platform::dumpJson(Json{{"data", rows}, {"message", "ok"}, {"count", 4}, {"next", "more"}});
}

class SavingsGallery : public testing::SavingsBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    SavingsGallery() {
        server.on("GET", "/v1/transaction", TestAnswer{.body = roundUps()});
        const char* colours[] = {"#2E86DE", "#222F3E", "#C8D6E5", "#FF9F43"};
        for (int i = 0; i < 4; ++i)
            server.on("GET", "/icons/" + std::to_string(i + 1) + ".svg",
                      TestAnswer{.body = testing::badgeSvg(colours[i]), .contentType = "image/svg+xml"});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(goalTypes(server))});
        server.on("GET", "/v1/goal", TestAnswer{.body = goalsAnswer(server)});
    }
    platform::AnyView onBackground(platform::AnyView view, platform::ColorScheme scheme) const {
        const auto& palette = paletteFor(*config, scheme);
        return view.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(palette.background)).ignoresSafeArea());
    }
    // Renders the screen in each look once `ready` holds for what the window shows. `preset` sets the screen's own
    // state before it is shown (a shown screen keeps its state per identity); `prepare` acts on the shown screen.
    template <class Screen>
    void render(const std::string& name, const std::function<Screen()>& make,
                const std::function<bool(const platform::Inspector&)>& ready,
                const std::function<void(platform::Window&, const platform::Inspector&)>& prepare = nullptr,
                const std::function<void(const Screen&)>& preset = nullptr, platform::Size size = {390, 844}) {
        for (std::size_t at = 0; at < std::size(looks); ++at) {
            if (!testsupport::drawsLook(name, at, std::size(looks))) continue;
            const Look& look = looks[at];
            SCOPED_TRACE(name + "_" + look.suffix);
            const Screen screen = make();
            if (preset) preset(screen);
            platform::Window window(onBackground(screen, look.scheme), size, 2);
            const platform::Inspector inspector(window);
            window.setColorScheme(look.scheme);
            window.setLayoutDirection(look.direction);
            window.setSafeAreaInsets({47, 0, 34, 0});
            waitFor([&] {
                window.layout();
                return ready(inspector);
            });
            time.runUntilIdle();
            if (prepare) prepare(window, inspector);
            testsupport::settleWindow(window);
            testsupport::expectMatchesReference(window, name + "_" + look.suffix);
        }
    }
    // How many requests the test holds back on purpose (a loading screen's), when it does.
    std::function<std::size_t()> held;
    // Requests to `path` whose target passes `heldBack`, from now on.
    std::function<std::size_t()> countFrom(std::string path, std::function<bool(const std::string&)> heldBack) {
        const std::size_t before = server.requestsTo(path).size();
        return [this, path, heldBack, before] {
            const auto requests = server.requestsTo(path);
            std::size_t n = 0;
            for (std::size_t i = before; i < requests.size(); ++i) n += heldBack(requests[i].target);
            return n;
        };
    }
    static std::function<bool(const platform::Inspector&)> showing(const char* key) {
        return [key](const platform::Inspector& inspector) { return testing::showsEnabled(inspector, tr(key)); };
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(SavingsGallery, overviewMatchesItsReferences) {
    const auto make = [&] { return SavingsOverviewImpl(config, credentials()); };
    // Tall enough for the transactions under the figures.
    const platform::Size tall{390, 1200};
    render<SavingsOverviewImpl>("savings_overview_figures", make, showing("vesk_sdk_str_your_savings"), nullptr,
                                nullptr, tall);

    server.on("GET", "/v1/transaction", TestAnswer{.body = envelope(Json::array())});
    render<SavingsOverviewImpl>("savings_overview_no_transactions", make, showing("vesk_sdk_str_no_data..."), nullptr,
                                nullptr, tall);

    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    render<SavingsOverviewImpl>("savings_overview_intro", make, showing("vesk_sdk_str_unlock_savings_potential"));

    // A failed plan load is no "no plan": neither the intro nor an empty state, but the loading look, with the
    // warning toast over it.
    server.on("GET", "/v1/transaction", TestAnswer{.body = roundUps()});
    server.on("GET", "/v1/savings", TestAnswer{.status = 500, .body = R"({"message":"broken"})"});
    render<SavingsOverviewImpl>("savings_overview_failed_load", make, showing("vesk_sdk_str_network_request_failed"));

    auto plan = gate();
    held = countFrom("/v1/savings", [](const std::string&) { return true; });
    server.on("GET", "/v1/savings", [plan](const RecordedRequest&) {
        plan->wait();
        return TestAnswer{.body = envelope(planJson())};
    });
    std::size_t shown = 0;
    render<SavingsOverviewImpl>(
        "savings_overview_loading", make,
        [&](const platform::Inspector& inspector) {
            return inspector.countText(tr("vesk_sdk_str_your_savings")) > 0 && inspector.countText("Carrefour") > 0 &&
                   held() > shown;
        },
        [&](platform::Window&, const platform::Inspector&) { shown = held(); }, nullptr, tall);
    held = nullptr;
}

TEST_F(SavingsGallery, setupMatchesItsReferences) {
    const auto make = [&] {
        return SetupSavingsImpl(config, credentials(), std::nullopt, nullptr, PageMeta{"savings", credentials()});
    };
    // Tall enough for nearly the whole form above the pinned button; scrolled to its foot, so the over-budget
    // alert's note shows whole.
    const platform::Size tall{390, 1150};
    const auto toFoot = [](platform::Window& window) {
        EXPECT_TRUE(testsupport::scrollToFoot(window, {195, 600})) << "the form did not stay scrolled";
    };
    render<SetupSavingsImpl>("savings_setup_existing", make, showing("vesk_sdk_str_save"),
                             [&](platform::Window& window, const platform::Inspector&) { toFoot(window); }, nullptr,
                             tall);
    render<SetupSavingsImpl>(
        "savings_setup_errors", make, showing("vesk_sdk_str_save"),
        [this, &toFoot](platform::Window& window, const platform::Inspector& inspector) {
            // No amount to set aside, saved: the amount's error shows and nothing is sent.
            platform::NativeInspector native(window);
            native.focus(*native.nativeViews().front());
            for (int i = 0; i < 12; ++i) native.backspace();
            native.type("0");
            native.resign();
            time.runUntilIdle();
            window.layout();
            inspector.findText(tr("vesk_sdk_str_save")).tap();
            waitFor([&] {
                window.layout();
                return inspector.countText(tr("vesk_sdk_str_enter_fixed_amount_to_save")) == 1;
            });
            toFoot(window);
        },
        nullptr, tall);
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    render<SetupSavingsImpl>("savings_setup_new", make, showing("vesk_sdk_str_set_plan"),
                             [&](platform::Window& window, const platform::Inspector&) { toFoot(window); }, nullptr,
                             tall);
    // A failed plan read is no new plan: no "Let's set your savings plan", no empty defaults, but the loading look
    // under the warning toast.
    server.on("GET", "/v1/savings", TestAnswer{.status = 500, .body = R"({"message":"broken"})"});
    render<SetupSavingsImpl>("savings_setup_failed_load", make, [](const platform::Inspector& inspector) {
        return inspector.countText(tr("vesk_sdk_str_network_request_failed")) == 1;
    });
}

TEST_F(SavingsGallery, allocationMatchesItsReferences) {
    const auto make = [&] {
        return AllocateSavingsImpl(config, credentials(), true, nullptr, nullptr, std::nullopt,
                                   PageMeta{"goals", credentials()});
    };
    const auto loaded = [](const platform::Inspector& inspector) {
        return testing::showsEnabled(inspector, tr("vesk_sdk_str_save")) && inspector.countText("Summer in Lisbon") == 1;
    };
    render<AllocateSavingsImpl>("savings_allocation_equal", make, loaded);
    render<AllocateSavingsImpl>("savings_allocation_percentage", make, loaded, nullptr, [](const AllocateSavingsImpl& s) {
        s.allocationType.set(SavingAllocationType::percentage);
        s.percentDistribution.set({{1, 0.35}, {2, 0.1}});
        s.percentLeft.set(0.55);
    });
    auto nextPage = gate();
    const auto later = [](const std::string& target) { return !target.ends_with("&page=1"); };
    held = countFrom("/v1/goal", later);
    server.on("GET", "/v1/goal", [nextPage, later, goals = goalsAnswer(server)](const RecordedRequest& r) {
        if (later(r.target)) nextPage->wait();
        return TestAnswer{.body = goals};
    });
    render<AllocateSavingsImpl>("savings_allocation_loading_more", make, loaded,
                                [this](platform::Window& window, const platform::Inspector&) {
                                    // Scrolled to the last goal, whose next page is held back.
                                    // What a scroll asked for reaches the server before the clock moves on,
                                    // so the clock stops at the same point of the placeholders' shimmer
                                    // however loaded the machine.
                                    const auto pages = [&] {
                                        testsupport::settleQueues(window);
                                        return server.requestsTo("/v1/goal").size();
                                    };
                                    const std::size_t before = pages();
                                    for (int i = 0; i < 10 && pages() == before; ++i) {
                                        window.scroll({195, 600}, {0, 400});
                                        time.runUntilIdle();
                                        window.layout();
                                        time.advance(0.3);
                                    }
                                    waitFor([&] { return pages() > before; });
                                    for (int i = 0; i < 5; ++i) {
                                        window.scroll({195, 600}, {0, 400});
                                        time.runUntilIdle();
                                        window.layout();
                                    }
                                });
    nextPage->open();
    // A failed first page is no answer: the goals stay in their loading look, under the warning toast.
    server.on("GET", "/v1/goal", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    render<AllocateSavingsImpl>("savings_allocation_failed_load", make, [](const platform::Inspector& inspector) {
        return inspector.countText(tr("vesk_sdk_str_network_request_failed")) == 1;
    });
}

}  // namespace
}  // namespace vesk
