// The test programs' entry: GoogleTest, with every case starting from an empty main queue, whatever the case run
// before it in the same process left there (and, in a program of the kit, its picture hosts reached at a closed
// loopback port). A program fails when one of its cases skipped without being listed, with its reason, in
// tests/SKIPS, and when none of the cases it was asked to run ran.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/MainQueue.hpp"
#ifdef VESK_CLOSE_PICTURE_HOSTS
#include "support/PictureHost.hpp"
#endif

namespace {

class EmptyMainQueueAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::MainQueue::shared().reset(); }
};

// "Suite.Case" of every line of the list of allowed skips that names a case and gives a reason.
std::set<std::string> allowedSkips(const std::string& path) {
    std::set<std::string> names;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        const auto colon = line.find(": ");
        if (colon != std::string::npos && colon + 2 < line.size()) names.insert(line.substr(0, colon));
    }
    return names;
}

class SkipsAndRuns : public ::testing::EmptyTestEventListener {
public:
    explicit SkipsAndRuns(std::set<std::string> allowed) : allowed_(std::move(allowed)) {}

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        if (info.result()->Skipped()) {
            if (!allowed_.contains(name)) unlisted.push_back(name);
        } else {
            ++ran;
        }
    }

    std::set<std::string> allowed_;
    std::vector<std::string> unlisted;
    int ran = 0;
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
        std::cerr << "[  SKIPPED ] " << name << " skipped, and tests/SKIPS does not list it with a reason\n";
        status = 1;
    }
    if (skips->ran == 0) {
        std::cerr << "No case ran: every case this run asked for was skipped, disabled or filtered away\n";
        status = 1;
    }
    return status;
}
