// The fill is built for more than one processor level and the loader picks one.
// scripts/test runs the raster tests once for each build, on processors emulated
// at the lower levels, and names the build it means to test in
// TINTWELL_FILL_BUILD: the run is only worth its count if the loader picked it.
#include <cstdlib>

#include <gtest/gtest.h>

#include "FillCode.h"

namespace {

TEST(FillBuild, IsTheOneThisRunMeansToTest) {
  RecordProperty("fill_build", flood_fill::FillBuildName());
  const char* meant = std::getenv("TINTWELL_FILL_BUILD");
  if (!meant) GTEST_SKIP() << "this run tests whichever build the processor picks: " << flood_fill::FillBuildName();
  EXPECT_STREQ(flood_fill::FillBuildName(), meant);
}

}  // namespace
