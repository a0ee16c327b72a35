// The demo host app: starts the sample back end in-process, starts the kit against it with every host hook
// installed (each prints what it receives), serving one customer at a time (see Host), and shows the kit's
// components from a home list — in a window when a display exists, otherwise rendered to PNG files (in
// ./demo-screens unless --png names a directory). The pictures' run fails when a screen shows a failure or no data
// (see troubles), naming it.
//
//   vesk_demo [--png DIR] [--seconds N] [--base-url URL --token TOKEN]
//     --png DIR         render every component to DIR/<name>.png instead of opening a window
//     --seconds N       close the window after N seconds (for unattended runs)
//     --base-url URL    run against that back end instead of the sample one (with --token)
//     --token TOKEN     the access token for --base-url
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/core/VeskAnalytics.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "demo/app/DemoCatalog.hpp"
#include "demo/backend/SampleBackend.hpp"
#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/Activity.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/native/KeyInput.hpp"
#include "platform/ui/sdl/SdlWindowRunner.hpp"

using namespace platform;

namespace {

constexpr Size kPhone{390, 844};
// The phone's status bar and home indicator, in the window and in the pictures alike.
constexpr EdgeInsets kPhoneSafeArea{47, 0, 34, 0};
constexpr double kScale = 2;
// The longest a pictured screen may take to come to rest before it counts as stuck. Every screen settles in well
// under a second on an idle machine; the limit is there for the one that never does, and is long enough that a slow,
// busy machine (a shared CI runner, say) does not trip it. A screen that comes to rest is pictured at once.
constexpr std::chrono::seconds kStuckScreen{20};
constexpr const char* kUsage =
    "usage: vesk_demo [--png DIR] [--seconds N] [--base-url URL --token TOKEN] [--no-notifiers]\n";

struct Options {
    std::optional<std::filesystem::path> pngDirectory;
    std::optional<double> seconds;
    std::optional<std::string> baseUrl;
    std::optional<std::string> token;
    // Without the host's notifiers the screens tell their outcomes in their own toasts.
    bool notifiers = true;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png" && i + 1 < argc) {
            options.pngDirectory = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            // Read with "." whatever locale the window toolkit sets; a text that is not a number is a usage error.
            const std::string_view text = argv[++i];
            double seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0)) {
                std::cerr << kUsage;
                std::exit(2);
            }
            options.seconds = seconds;
        } else if (arg == "--base-url" && i + 1 < argc) {
            options.baseUrl = argv[++i];
        } else if (arg == "--token" && i + 1 < argc) {
            options.token = argv[++i];
        } else if (arg == "--no-notifiers") {
            options.notifiers = false;
        } else {
            std::cerr << kUsage;
            std::exit(2);
        }
    }
    if (options.baseUrl.has_value() != options.token.has_value()) {
        std::cerr << "vesk_demo: --base-url and --token go together\n" << kUsage;
        std::exit(2);
    }
    return options;
}

// One whole line at a time: the kit calls the hooks from its worker threads as well as the main one.
void say(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cout << line << std::endl;
}

// What the host's error logger and error notifier heard so far.
struct ErrorsHeard {
    std::atomic<int> logged{0};
    std::atomic<int> notified{0};
};

std::string isoDay(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

// The host's refresh callback: the demo holds only the token it started with (the sample back end keeps accepting
// its own), so hand that back.
Task<std::optional<std::string>> refreshToken(std::string token) {
    say("host: token refresh requested");
    co_return token;
}

// Installs every host hook in the kit's process-wide objects, where the entry object's hook calls put them: before the
// kit's first start, which reports an undecodable token or configuration asset to the error logger already there.
void installHooks(const std::string& token, bool notifiers, ErrorsHeard& heard) {
    vesk::VeskAnalytics::shared().analyticsLogger.set([](const std::map<std::string, std::string>& event) {
        std::string line = "analytics:";
        for (const auto& [key, value] : event) line += " " + key + "=" + value;
        say(line);
    });
    auto& delegates = vesk::VeskDelegates::shared();
    if (notifiers) {
        delegates.successNotifier.set([](const std::string& message) { say("success: " + message); });
        delegates.errorNotifier.set([&heard](const std::string& message) {
            ++heard.notified;
            say("error: " + message);
        });
    }
    delegates.errorLogger.set([&heard](std::shared_ptr<vesk::VeskError> error) {
        ++heard.logged;
        // With the failure behind the message (a request's method, path and status, say), never a token or a query.
        const std::string behind = error ? error->underlyingDescription() : std::string();
        say("error logger: " + (error ? error->message() : std::string("(none)")) +
            (behind.empty() ? std::string() : " (" + behind + ")"));
    });
    vesk::VeskTokenManager::shared().setTokenizer([token] { return refreshToken(token); });
}

// Runs the kit until it is at rest twice in a row, laying `window` out between turns: no request or picture on its
// way, no job on the worker pool, nothing queued or timed on the main queue. Ends as soon as it is; false when it
// still was not after kStuckScreen (the screen is stuck: pictured as it is then, and named as failed).
bool runUntilAtRest(Window& window) {
    const auto until = std::chrono::steady_clock::now() + kStuckScreen;
    for (int calm = 0; calm < 2;) {
        if (std::chrono::steady_clock::now() >= until) return false;
        MainQueue::shared().runFor(Seconds(0.05));
        window.layout();
        const std::uint64_t before = activity::count();
        const auto pool = WorkerPool::shared().load();
        const bool rest = HttpSession::shared().inFlight() == 0 && pool.running == 0 && pool.queued == 0 &&
                          MainQueue::shared().pendingCount() == 0 && Clock::current()->pendingTimers() == 0;
        calm = rest && activity::count() == before ? calm + 1 : 0;
    }
    return true;
}

// The host serves one customer at a time, as the kit does: a start for another customer leaves every screen made for
// the last one sending nothing. So it starts the kit (a new entry object) for the customer of the screen it opens when
// that is not the one it serves, and again for the sample customer when it goes back home; a screen is made after
// its customer's start. The host's hooks are installed before the first start, so they hear all of it.
class Host {
public:
    Host(std::map<demo::DemoCustomer, vesk::VeskAuthCredentials> customers, const std::function<void()>& installHooks)
        : customers_(std::move(customers)) {
        installHooks();
        serve(demo::DemoCustomer::sample);
    }

    demo::ServedCustomer serve(demo::DemoCustomer customer) {
        const vesk::VeskAuthCredentials& credentials = customers_.at(customer);
        if (!entry_ || customer != served_) {
            entry_.emplace(credentials.baseUrl, credentials.token, credentials.userID, std::nullopt);
            served_ = customer;
        }
        return {*entry_, credentials};
    }

private:
    std::map<demo::DemoCustomer, vesk::VeskAuthCredentials> customers_;
    std::optional<vesk::VeskSDKManager> entry_;
    demo::DemoCustomer served_ = demo::DemoCustomer::sample;
};

// A screen pictured at rest that still shows a loading look: a read that ended failed with nothing to show leaves its
// piece in that look, standing still; one that never ended leaves it shimmering. Either way it shows no data there.
bool showsLoadingLook(Window& window) {
    const Inspector inspector(window);
    return inspector.count<vesk::RedactedMask>() + inspector.count<vesk::RedactedTextMask>() > 0;
}

// What is wrong with a pictured screen (empty: nothing), from what the error hooks heard while it was open (from the
// kit's start for its customer until the demo was back home), whether it came to rest, and its look then.
std::string troubles(int logged, int notified, bool stuck, bool loadingLook) {
    std::string found;
    auto add = [&found](const std::string& trouble) { found += (found.empty() ? "" : "; ") + trouble; };
    if (stuck) add("it did not come to rest within " + std::to_string(kStuckScreen.count()) + " s");
    if (logged > 0) add("the error logger heard " + std::to_string(logged) + " error(s)");
    if (notified > 0) add("the error notifier heard " + std::to_string(notified) + " error(s)");
    if (loadingLook) add("it still shows a loading look");
    return found;
}

// Pictures the home list and every component, going home between them as the window does. Fails (1) when a picture
// could not be written, or when a screen has troubles (each is named on the standard error).
int renderPngs(const std::vector<demo::DemoComponent>& components, Host& host, const std::filesystem::path& directory,
               ErrorsHeard& heard) {
    std::filesystem::create_directories(directory);
    std::vector<std::string> troubled;
    // `open` starts the kit for the screen's customer and makes the screen.
    auto save = [&](const std::string& title, const std::string& name, const std::function<AnyView()>& open) {
        const int logged = heard.logged, notified = heard.notified;
        bool stuck = false, loadingLook = false;
        {
            Window window(open(), kPhone, kScale);
            window.setSafeAreaInsets(kPhoneSafeArea);
            window.render();
            // Let the component's loads reach the back end and come back before the picture is taken. Nothing lays
            // the window out while the queue runs, and rows ask for their pictures only once they are laid out: lay it
            // out between turns, so the pictures of rows that came with the data are fetched too.
            stuck = !runUntilAtRest(window);
            const auto path = std::filesystem::absolute(directory / (name + ".png"));
            if (!window.savePng(path.string())) {
                std::cerr << "could not write " << path << "\n";
                return false;
            }
            say(path.string());
            loadingLook = showsLoadingLook(window);
        }
        // Back home, once the screen is closed.
        host.serve(demo::DemoCustomer::sample);
        if (const std::string found = troubles(heard.logged - logged, heard.notified - notified, stuck, loadingLook);
            !found.empty()) {
            std::cerr << "vesk_demo: the screen \"" << title << "\" (" << name << ".png): " << found << std::endl;
            troubled.push_back(title);
        }
        return true;
    };
    bool ok = save("Home", "home", [&] { return demo::demoHome(components, [](std::size_t) {}); });
    for (const auto& component : components) {
        ok = save(component.title, component.fileName,
                  [&] { return demo::demoScreen(component, host.serve(component.customer), [] {}); }) &&
             ok;
    }
    if (!troubled.empty()) {
        std::string names;
        for (const auto& title : troubled) names += (names.empty() ? "\"" : ", \"") + title + "\"";
        std::cerr << "vesk_demo: " << troubled.size() << " of " << components.size() + 1
                  << " screens show a failure or no data: " << names << std::endl;
    }
    return ok && troubled.empty() ? 0 : 1;
}

int showWindow(const std::vector<demo::DemoComponent>& components, Host& host, std::optional<double> seconds) {
    // At 2 pixels a point the phone is 1,688 pixels high: more than many displays show.
    Window window(AnyView(), kPhone, SdlWindowRunner::scaleToFit(kPhone, kScale));
    window.setSafeAreaInsets(kPhoneSafeArea);
    std::function<void()> goHome;
    auto open = [&](std::size_t i) {
        // Swap screens after the tap that asked for it has been handled.
        MainQueue::shared().post([&, i] {
            const demo::DemoComponent& component = components[i];
            window.setRootView(demo::demoScreen(component, host.serve(component.customer), [&] { goHome(); }));
        });
    };
    goHome = [&] {
        MainQueue::shared().post([&] {
            window.setRootView(demo::demoHome(components, open));
            host.serve(demo::DemoCustomer::sample);
        });
    };
    window.setRootView(demo::demoHome(components, open));

    SdlWindowRunner runner(window, "VeskSDK demo");
    runner.setTextInputHandler([&](const std::string& text) { sendText(window, text); },
                               [&](const std::string& key) { sendKey(window, key); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds.value_or(0));
    runner.run([&] { return seconds && std::chrono::steady_clock::now() >= until; });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);

    // Another back end replaces the sample one; then the sample one is not started at all. The sample one listens
    // on a fixed port, so a build whose pictures come from it (VESK_DEMO_MEDIA) finds them there; when that port is
    // taken the demo still runs on any free port, with the rows' fallback pictures.
    std::optional<demo::backend::SampleBackend> backend;
    if (!options.baseUrl) {
        demo::backend::SampleBackend::Options backendOptions;
        backendOptions.port = VESK_DEMO_BACKEND_PORT;
        backend.emplace(backendOptions);
        try {
            backend->start();
        } catch (const std::exception& error) {
            std::cerr << "port " << VESK_DEMO_BACKEND_PORT << " is not free (" << error.what()
                      << "); the sample back end takes any free port, so the rows show no pictures"
                      << " (choose another port with -DVESK_DEMO_BACKEND_PORT=...)" << std::endl;
            backend.emplace();
            backend->start();
        }
        say("sample back end on " + backend->hostRoot());
    }
    const std::string baseUrl = options.baseUrl.value_or(backend ? backend->baseUrl() : "");
    const std::string token = options.token.value_or(backend ? backend->token() : "");

    // The data's period for the components that take one: this month so far.
    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    const std::string periodEnd = isoDay(today);
    const std::string periodStart = isoDay(today.year() / today.month() / std::chrono::day(1));

    // A customer who has not set up a savings plan yet, on a sample back end of its own with the same token.
    demo::backend::SampleBackend::Options firstVisitOptions;
    firstVisitOptions.token = token;
    firstVisitOptions.withoutSavingsPlan = true;
    demo::backend::SampleBackend firstVisitBackend(firstVisitOptions);
    firstVisitBackend.start();
    // The hooks are the process's: they outlive main()'s locals, as may a task of the kit still running at its end.
    static ErrorsHeard heard;
    Host host({{demo::DemoCustomer::sample, {baseUrl, token, std::string("demo-customer")}},
               {demo::DemoCustomer::withoutSavingsPlan,
                {firstVisitBackend.baseUrl(), token, std::string("demo-customer-new")}}},
              [&] { installHooks(token, options.notifiers, heard); });
    auto components = demo::demoComponents(periodStart, periodEnd);
    for (auto& component : demo::goalEditorComponents()) components.push_back(std::move(component));
    for (auto& component : demo::savingsComponents()) components.push_back(std::move(component));

    int status = 0;
    if (options.pngDirectory || !SdlWindowRunner::displayAvailable()) {
        const auto directory = options.pngDirectory.value_or("demo-screens");
        if (!options.pngDirectory)
            say("no display: rendering every screen to " + std::filesystem::absolute(directory).string());
        status = renderPngs(components, host, directory, heard);
    } else {
        status = showWindow(components, host, options.seconds);
    }
    firstVisitBackend.stop();
    if (backend) backend->stop();
    return status;
}
