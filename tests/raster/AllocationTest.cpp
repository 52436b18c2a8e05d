// No drawing call allocates: the rows of the NoAllocation table run one call
// each on a prepared bitmap and count global operator new calls around it.
#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "NoAllocation.h"

namespace {

TEST_P(NoAllocation, DrawingCallAllocatesNothing) {
  const DrawingCall& call = GetParam();
  EXPECT_EQ(AllocationsDuring([&] { call.draw(bitmap); }), 0u) << call.name;
}

const DrawingCall CoreCalls[] = {
    {"DrawHSpan", [](TXBitmap& b) { b.DrawHSpan(-5, 10, 70, b.FillPixel); }},
    {"DrawVSpan", [](TXBitmap& b) { b.DrawVSpan(20, 50, -3, b.PenPixel); }},
    {"DrawHSpan over the int32 range", [](TXBitmap& b) { b.DrawHSpan(INT32_MIN, 3, INT32_MAX, b.FillPixel); }},
    {"StampPen", [](TXBitmap& b) { b.StampPen(30, 20); }},
    {"StampPen across the edge", [](TXBitmap& b) { b.StampPen(-1, 47); }},
    {"StampPen far outside", [](TXBitmap& b) { b.StampPen(INT32_MIN, INT32_MAX); }},
    {"PenDot", [](TXBitmap& b) { b.PenDot(10, 10); }},
    {"PenLine", [](TXBitmap& b) { b.PenLine(0, 0, 63, 40); }},
    {"PenLine from outside", [](TXBitmap& b) { b.PenLine(-300, 700, 500, -20); }},
    {"PenLine of one point", [](TXBitmap& b) { b.PenLine(5, 5, 5, 5); }},
    {"PenLine with the widest pen",
     [](TXBitmap& b) {
       b.SetPenWidth(32);
       b.PenLine(60, 2, 3, 45);
     }},
    {"SetPenWidth", [](TXBitmap& b) { b.SetPenWidth(17); }},
    {"pen and fill setters",
     [](TXBitmap& b) {
       b.SetPenColor(0x123456);
       b.SetPenLevel(3);
       b.SetFillColor(0x654321);
       b.SetFillLevel(1);
     }},
    {"SetClipRect and SetChangedRect",
     [](TXBitmap& b) {
       b.SetClipRect({5, 5, 30, 30});
       b.SetChangedRect(1, 2, 3, 4, 5);
     }},
    {"grid of lines",
     [](TXBitmap& b) {
       b.SetPenLevel(3);
       b.SetPenWidth(1);
       for (int x = 0; x < 64; x += 8) b.PenLine(x, 0, x, 47);
       for (int y = 0; y < 48; y += 8) b.PenLine(0, y, 63, y);
     }},
};

INSTANTIATE_TEST_SUITE_P(Core, NoAllocation, testing::ValuesIn(CoreCalls), DrawingCallName);

// The counter itself must see an allocation, or every row above passes for nothing.
TEST(AllocationsDuring, CountsAnAllocation) {
  static std::unique_ptr<int> kept;  // escapes, so the compiler cannot drop the allocation
  EXPECT_EQ(AllocationsDuring([] { kept = std::make_unique<int>(7); }), 1u);
}

}  // namespace
