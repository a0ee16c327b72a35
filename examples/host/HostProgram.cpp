// A host program: starts the kit against a finance back end, installs its hooks, and shows the customer's
// transaction list in a window, or saves it as a picture. Without a window it then checks that the list shows the
// kit's own texts (a raw string key means the kit did not find its resources) and fails when it does not.
//
//   vesk_host_example BASE_URL TOKEN [--png FILE]
#include "HostProgram.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/VeskSDK.hpp"
#include "VeskSDK/core/KitBundle.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/sdl/SdlWindowRunner.hpp"

int runHostProgram(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--png")) {
        std::cerr << "usage: vesk_host_example BASE_URL TOKEN [--png FILE]\n";
        return 2;
    }
    const std::optional<std::string> png = argc == 5 ? std::optional<std::string>(argv[4]) : std::nullopt;

    vesk::VeskSDKManager kit(argv[1], argv[2], std::string("host-example"), std::nullopt);
    bool failed = false;
    kit.setUpErrorLogger([&failed](std::shared_ptr<vesk::VeskError> error) {
        failed = true;
        std::cerr << "kit error: " << error->message() << " (" << error->underlyingDescription() << ")\n";
    });
    kit.setUpErrorNotifier([](const std::string& message) { std::cerr << "tell the customer: " << message << "\n"; });
    kit.setUpSuccessNotifier([](const std::string& message) { std::cout << "tell the customer: " << message << "\n"; });

    platform::Window window(kit.TransactionListComponent(), platform::Size{390, 844}, 2);
    if (!png && platform::SdlWindowRunner::displayAvailable()) {
        platform::SdlWindowRunner runner(window, "VeskSDK host example");
        runner.run([] { return false; });  // until the window is closed
        return 0;
    }

    // No window: run the kit's work until what the list shows has settled (its requests came back), then save it.
    const std::string file = png.value_or("transactions.png");
    std::string shown;
    for (int turn = 0; turn < 120; ++turn) {
        platform::MainQueue::shared().runFor(platform::Seconds(0.5));
        if (!window.savePng(file)) {
            std::cerr << "could not write " << file << "\n";
            return 1;
        }
        std::ifstream picture(file, std::ios::binary);
        std::string now((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
        if (turn >= 4 && now == shown) break;
        shown = std::move(now);
    }
    std::cout << file << "\n";

    // What the kit found: its resources' folder, and texts on screen that are the kit's words, not its keys.
    const auto resources = vesk::kitBundle();
    std::cout << "kit resources: " << (resources ? resources->directory().string() : "none") << "\n";
    std::size_t texts = 0;
    std::size_t rawKeys = 0;
    for (const auto& view : platform::Inspector(window).findAll([](const platform::Node& node) {
             return node.typeName() == "Text" && !node.text().empty();
         })) {
        ++texts;
        if (view.node().text().find("vesk_sdk_str_") != std::string::npos) {
            ++rawKeys;
            std::cerr << "a raw string key shows: " << view.node().text() << "\n";
        }
    }
    std::cout << "texts shown: " << texts << ", raw string keys among them: " << rawKeys << "\n";
    return failed || !resources || texts == 0 || rawKeys > 0 ? 1 : 0;
}
