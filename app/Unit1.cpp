#include "Unit1.h"

#include <algorithm>
#include <limits>

#include "TMessageBox.h"
#include "TShell.h"

namespace {

// The drawing tools carry points as signed 16-bit values; a captured pointer
// far outside the window must not wrap around to the other side.
std::int16_t ToPoint16(int v) {
  return static_cast<std::int16_t>(
      std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::unique_ptr<TXBitmap> MakeBuffer(std::int32_t width, std::int32_t height) {
  auto buffer = std::make_unique<TXBitmap>();
  buffer->SetWidth(width);
  buffer->SetHeight(height);
  buffer->SetClipRect({0, 0, width, height});
  return buffer;
}

constexpr TColor Background = 0xE3FFFF;
constexpr TColor ThinGrid = 0xFFE0E0;
constexpr TColor StrongGrid = 0xFFC0C0;
constexpr TColor FrameDark = 0x000000;
constexpr TColor FrameLight = 0x808080;

}  // namespace

// A new window starts the tools afresh, with its own empty history.
TForm1::TForm1(TShowing showing) {
  LoadLayout(showing);
  FormCreate();
  SetToolHost(this);
  ResetTools();
}

TForm1::~TForm1() {
  SetToolHost(nullptr);
  FormDestroy();
}

void TForm1::PrepareBuffers() { TBitmap::PrepareStorage(DrawingWidth, DrawingHeight, 2); }

void TForm1::FormCreate() {
  pictureMap_ = MakeBuffer(PaintBox1.Width(), PaintBox1.Height());
  workMap_ = MakeBuffer(PaintBox1.Width(), PaintBox1.Height());
  PaintBox1.ShowBitmap(workMap_.get());
  DrawBackground();
  previewMap_ = MakeBuffer(32, 24);
  // The settings these buttons stand for are already the start values, and
  // PressBtn raises no change event. No tool button is down at start.
  widthBtn.PressBtn(0);
  fillselector.PressBtn(0);
}

void TForm1::FormDestroy() {
  PaintBox1.ShowBitmap(nullptr);
  pictureMap_.reset();
  workMap_.reset();
  previewMap_.reset();
}

// A pale background at level 3 under a grid of level-3 lines every 20 pixels,
// every second one stronger; horizontal lines are drawn last, so crossings take
// their colour.
void TForm1::DrawBackground() {
  TXBitmap& map = *pictureMap_;
  const std::int32_t width = map.Width(), height = map.Height();
  map.FillRect({0, 0, width, height}, Background);
  map.SetPenLevel(3);
  map.SetPenColor(ThinGrid);
  map.SetPenWidth(1);
  for (std::int32_t x = 20; x < width; x += 40) map.PenLine(x, 0, x, height - 1);
  map.SetPenColor(StrongGrid);
  for (std::int32_t x = 0; x < width; x += 40) map.PenLine(x, 0, x, height - 1);
  map.SetPenColor(ThinGrid);
  for (std::int32_t y = 20; y < height; y += 40) map.PenLine(0, y, width - 1, y);
  map.SetPenColor(StrongGrid);
  for (std::int32_t y = 0; y < height; y += 40) map.PenLine(0, y, width - 1, y);
}

void TForm1::DrawFrame(const TPaintBox& box) {
  const std::int32_t L = box.Left(), T = box.Top(), W = box.Width(), H = box.Height();
  Canvas.SetPenWidth(1);
  for (std::int32_t ring = 0; ring < 2; ++ring) {
    const std::int32_t left = L - 2 + ring, top = T - 2 + ring;
    const std::int32_t right = L + W + 1 - ring, bottom = T + H + 1 - ring;
    // LineTo leaves out its end pixel, so each run ends one past its last pixel.
    Canvas.SetPenColor(FrameDark);
    Canvas.MoveTo(left, top);
    Canvas.LineTo(right + 1, top);
    Canvas.MoveTo(left, top);
    Canvas.LineTo(left, bottom);
    Canvas.SetPenColor(FrameLight);
    Canvas.MoveTo(left, bottom);
    Canvas.LineTo(right + 1, bottom);
    Canvas.MoveTo(right, top + 1);
    Canvas.LineTo(right, bottom + 1);
  }
}

void TForm1::FormPaint() {
  DrawFrame(PaintBox1);
  DrawFrame(PaintBox2);
}

void TForm1::PaintBox1Paint() { ShowPicture(); }

void TForm1::PaintBox2Paint() {
  PaintBox2.Canvas.SetBrushColor(drawColor);
  PaintBox2.Canvas.FillRect({0, 0, 65, 65});
}

void TForm1::PaintBox1MouseDown(TMouseButton, TShiftState, int X, int Y) { HandleMouse(maPress, ToPoint16(X), ToPoint16(Y)); }

void TForm1::PaintBox1MouseMove(TShiftState, int X, int Y) { HandleMouse(maMove, ToPoint16(X), ToPoint16(Y)); }

void TForm1::PaintBox1MouseUp(TMouseButton, TShiftState, int X, int Y) { HandleMouse(maRelease, ToPoint16(X), ToPoint16(Y)); }

// Without its release a drag would go on with no button held and end at the
// next click anywhere, drawing to that point.
void TForm1::PaintBox1MouseLost() { CancelDrag(); }

void TForm1::clearBtnClick() {
  ChangePicture([this](TXBitmap& picture) {
    DrawBackground();
    return TRect{0, 0, picture.Width(), picture.Height()};
  });
  ShowPicture();
}

void TForm1::Image3Click() { ShellOpen(TINTWELL_WEBSITE); }

void TForm1::ShowPicture() {
  RefreshWork();
  ShowWork();
}

void TForm1::ShowWork() { PaintBox1.DrawRect(*workMap_, {0, 0, workMap_->Width(), workMap_->Height()}); }

void TForm1::RefreshWork() { workMap_->CopyPixels(*pictureMap_); }

void TForm1::ShowWorkRect(const TRect& r) { PaintBox1.DrawRect(*workMap_, r); }

void TForm1::ShowMessage(const char* text) { ::ShowMessage(text); }
