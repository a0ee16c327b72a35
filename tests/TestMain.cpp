// The test programs' entry: GoogleTest, with every case starting from an empty main queue, whatever the case run
// before it in the same process left there.
#include <gtest/gtest.h>

#include "platform/runtime/MainQueue.hpp"

namespace {

class EmptyMainQueueAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::MainQueue::shared().reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyMainQueueAtStart);
    return RUN_ALL_TESTS();
}
