#pragma once
// Drawing calls that must not allocate. Each owner of a raster operation adds
// its own rows in its own test file:
//
//   const DrawingCall MyCalls[] = {{"PenEllipse", [](TXBitmap& b) { b.PenEllipse(1, 1, 40, 30); }}};
//   INSTANTIATE_TEST_SUITE_P(Ellipse, NoAllocation, testing::ValuesIn(MyCalls), DrawingCallName);
//
// The bitmap handed to each call is 64 x 48, painted with the level-3
// background, with a black level-0 pen of width 3 and a level-2 fill colour.
#include <string>

#include <gtest/gtest.h>

#include "BitmapProbe.h"
#include "Unit3.h"

struct DrawingCall {
  const char* name;
  void (*draw)(TXBitmap&);
  friend void PrintTo(const DrawingCall& c, std::ostream* os) { *os << c.name; }
};

inline std::string DrawingCallName(const testing::TestParamInfo<DrawingCall>& info) {
  return CaseName(info.param.name);
}

class NoAllocation : public testing::TestWithParam<DrawingCall> {
 protected:
  void SetUp() override {
    MakeBitmap(bitmap, 64, 48);
    bitmap.SetPenColor(0x000000);
    bitmap.SetPenLevel(0);
    bitmap.SetPenWidth(3);
    bitmap.SetFillColor(0x00C000);
    bitmap.SetFillLevel(2);
  }
  TXBitmap bitmap;
};
