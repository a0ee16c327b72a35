// A program of cases that skip, listed in tests/cmake/skips_probe_SKIPS for the kind of build "probe" (which this
// program is), for another kind, or not at all, beside a case that passes and a disabled one: run by
// tests/cmake/skips_test.cmake through the test programs' own entry (tests/TestMain.cpp).
#include <gtest/gtest.h>

TEST(Probe, Passes) { SUCCEED(); }
TEST(Probe, SkipsWhereListed) { GTEST_SKIP() << "listed for this kind of build"; }
TEST(Probe, SkipsWhereNotListed) { GTEST_SKIP() << "listed for another kind of build"; }
TEST(Probe, SkipsUnlisted) { GTEST_SKIP() << "not listed"; }
TEST(Probe, DISABLED_Waits) { FAIL() << "a disabled case ran"; }
TEST(Skipping, Skips) { GTEST_SKIP() << "listed for this kind of build"; }
