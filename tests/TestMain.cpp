// The test programs' entry: GoogleTest, with every case starting from an empty main queue, whatever the case run
// before it in the same process left there (and, in a program of the kit, an empty record of the customer's writes and
// its picture hosts reached at a closed loopback port). A program fails when one of its cases skipped without being listed, with its reason, for the kind
// of build it is in tests/SKIPS, and when none of the cases it was asked to run ran. A program whose cases passed or
// skipped as listed, one at least skipped, ends with `skippedStatus`, which CTest shows as skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/MainQueue.hpp"
#ifdef VESK_CLOSE_PICTURE_HOSTS
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/AssetImage.hpp"
#include "support/PictureHost.hpp"
#endif

namespace {

class EmptyMainQueueAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        platform::MainQueue::shared().reset();
#ifdef VESK_CLOSE_PICTURE_HOSTS
        // The customer's writes of the case before are not this one's, and the pictures it left on their way arrive
        // through the queue just emptied: never.
        vesk::WriteRecord::shared().reset();
        platform::forgetAssetPicturesOnTheirWay();
#endif
    }
};

// The exit status of a program whose only cases not passed skipped as listed (SKIP_RETURN_CODE of its CTest tests).
constexpr int skippedStatus = 77;

// The kind of build this program is, as tests/SKIPS names it.
#if defined(VESK_TEST_BUILD_KIND)
constexpr const char* buildKind = VESK_TEST_BUILD_KIND;
#elif defined(__SANITIZE_ADDRESS__)
constexpr const char* buildKind = "address sanitizer";
#elif defined(__SANITIZE_THREAD__)
constexpr const char* buildKind = "thread sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr const char* buildKind = "address sanitizer";
#elif __has_feature(thread_sanitizer)
constexpr const char* buildKind = "thread sanitizer";
#else
constexpr const char* buildKind = "plain";
#endif
#else
constexpr const char* buildKind = "plain";
#endif

// Of every line "Suite.Case (kind, kind): why" of the list of allowed skips that gives a reason, "Suite.Case" and the
// kinds of build it may skip in. A line without kinds ("Suite.DISABLED_Case: why") lets a case be disabled, never skip.
std::map<std::string, std::set<std::string>> allowedSkips(const std::string& path) {
    std::map<std::string, std::set<std::string>> names;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        const auto colon = line.find(": ");
        if (colon == std::string::npos || colon + 2 >= line.size()) continue;
        std::string name = line.substr(0, colon);
        std::set<std::string> kinds;
        if (const auto open = name.find(" ("); open != std::string::npos && name.back() == ')') {
            std::stringstream list(name.substr(open + 2, name.size() - open - 3));
            for (std::string kind; std::getline(list, kind, ',');) {
                kind.erase(0, kind.find_first_not_of(' '));
                kinds.insert(kind);
            }
            name.erase(open);
        }
        names[name].insert(kinds.begin(), kinds.end());
    }
    return names;
}

class SkipsAndRuns : public ::testing::EmptyTestEventListener {
public:
    explicit SkipsAndRuns(std::map<std::string, std::set<std::string>> allowed) : allowed_(std::move(allowed)) {}

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        if (!info.result()->Skipped()) {
            ++ran;
            return;
        }
        const auto listed = allowed_.find(name);
        if (listed != allowed_.end() && listed->second.contains(buildKind)) {
            ++skipped;
            return;
        }
        std::string kinds;
        if (listed != allowed_.end())
            for (const std::string& kind : listed->second) kinds += (kinds.empty() ? "" : ", ") + kind;
        unlisted.push_back(name + " skipped in a " + buildKind + " build, and tests/SKIPS " +
                           (kinds.empty() ? std::string("does not list it with a reason")
                                          : "lets it skip only in a build of: " + kinds));
    }

    std::map<std::string, std::set<std::string>> allowed_;
    std::vector<std::string> unlisted;
    int ran = 0;
    int skipped = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef VESK_CLOSE_PICTURE_HOSTS
    testsupport::closePictureHosts();
#endif
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new EmptyMainQueueAtStart);
    auto* skips = new SkipsAndRuns(allowedSkips(VESK_ALLOWED_SKIPS));
    listeners.Append(skips);
    int status = RUN_ALL_TESTS();
    if (::testing::GTEST_FLAG(list_tests)) return status;
    for (const std::string& name : skips->unlisted) {
        std::cerr << "[  SKIPPED ] " << name << "\n";
        status = 1;
    }
    if (skips->ran == 0 && skips->skipped == 0 && skips->unlisted.empty()) {
        std::cerr << "No case ran: every case this run asked for was disabled or filtered away\n";
        status = 1;
    }
    if (status == 0 && skips->skipped > 0) {
        std::cerr << skips->skipped << " case(s) skipped as tests/SKIPS allows in a " << buildKind << " build\n";
        return skippedStatus;
    }
    return status;
}
