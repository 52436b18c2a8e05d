// The shape operations draw without allocating, outlines and interiors alike.
#include <climits>

#include "NoAllocation.h"

namespace {

// Gives each shape operation to the NoAllocation test as one lambda that draws on the bitmap it is
// handed, so every entry runs as a case of its own. The rectangle and ellipse entries set
// FillShapes themselves, so they do not depend on the flag's earlier value.
const DrawingCall ShapeCalls[] = {
    {"PenRoundRect",
     [](TXBitmap& b) {
       b.FillShapes = false;
       b.PenRoundRect(2, 2, 60, 44, 10);
     }},
    {"PenRoundRect filled",
     [](TXBitmap& b) {
       b.FillShapes = true;
       b.PenRoundRect(60, 44, 2, 2, 10);
     }},
    {"PenRoundRect filled over the int32 range",
     [](TXBitmap& b) {
       b.FillShapes = true;
       b.PenRoundRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 10);
     }},
    {"PenEllipse",
     [](TXBitmap& b) {
       b.FillShapes = false;
       b.PenEllipse(1, 1, 62, 46);
     }},
    {"PenEllipse filled",
     [](TXBitmap& b) {
       b.FillShapes = true;
       b.PenEllipse(62, 1, 1, 46);
     }},
    {"PenEllipse filled in the largest box",
     [](TXBitmap& b) {
       b.FillShapes = true;
       // Both sides are 2001 long: 1031 + 970 and 1025 + 976.
       b.PenEllipse(-970, -976, 1031, 1025);
     }},
    {"PenEllipse refused",
     [](TXBitmap& b) {
       b.FillShapes = false;
       b.PenEllipse(0, 0, 3000, 10);
     }},
    {"PenArc", [](TXBitmap& b) { b.PenArc(1, 1, 62, 46, 0, 0, 63, 47); }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, NoAllocation, testing::ValuesIn(ShapeCalls), DrawingCallName);

}  // namespace
