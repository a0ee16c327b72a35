// A program whose suites are the awkward cases of registering a GoogleTest program with CTest: a typed suite (one
// suite per type, named with a slash) and a value-parameterised suite whose parameter prints over two lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TwoLines {
    std::string text;
};
void PrintTo(const TwoLines& value, std::ostream* out) { *out << "first line\nSecond.Case"; (void)value; }

template <class T>
class Typed : public ::testing::Test {};
using Types = ::testing::Types<int, double>;
TYPED_TEST_SUITE(Typed, Types);
TYPED_TEST(Typed, Holds) { EXPECT_EQ(TypeParam(1), TypeParam(1)); }

class Lines : public ::testing::TestWithParam<TwoLines> {};
TEST_P(Lines, Holds) { EXPECT_FALSE(GetParam().text.empty()); }
INSTANTIATE_TEST_SUITE_P(Printed, Lines, ::testing::Values(TwoLines{"a"}, TwoLines{"b"}));

TEST(Plain, Holds) { SUCCEED(); }

}  // namespace
