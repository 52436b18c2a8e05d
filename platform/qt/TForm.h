#pragma once
// The main window. Its client area is a fixed-layout surface in device pixels:
// controls are children at fixed positions, and OnPaint draws on Canvas, the
// window's own surface behind them, which starts each paint in the face colour.
// On screen Canvas is the window's backing store itself (no copy of the window
// is kept for it), so OnPaint must draw only where no control lies and the
// same thing every time: what it draws outside the part being repainted stays
// in the store until that part is next painted.
#include <cstdint>
#include <functional>
#include <string>

#include <QImage>
#include <QWidget>

#include "Graphics.h"
#include "KeyInput.h"
#include "TCanvas.h"

class TForm : public QWidget {
 public:
  TForm();

  void SetCaption(const std::string& caption);
  // The icon of the title bar and the task switcher: every picture compiled in
  // under the resource folder, one for each size the desktop may ask for; one
  // the toolkit cannot read is left out. The pictures are read and put on the
  // window just after its first paint: the desktop shows them only once the
  // window is there, and the first frame need not wait for seven pictures.
  void SetIcon(const std::string& folder);
  // The size with a standard frame and caption bar included; the client area
  // is that much smaller.
  void SetOuterSize(std::int32_t width, std::int32_t height);
  // The font that labels and buttons take unless they set their own.
  void SetFont(const TFont& font);
  // The system's button-face colour: the toolkit's light face, also where the
  // desktop's colour scheme is dark.
  TColor Color() const;
  // Opens the window centred on the screen, its frame included; on a screen
  // too small for it, with its top-left corner on the screen.
  void ShowCentred();

  // Valid while OnPaint runs.
  TCanvas Canvas;
  std::function<void()> OnPaint;
  // A key going down (auto-repeat included) while the window is active: every
  // key but those a control with the keyboard focus takes (its arrows, Space
  // and Enter).
  std::function<void(TKeyCode key, TShiftState shift)> OnKeyDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintOn(QImage& image);
  // What the start leaves until the window has been painted once.
  void AfterFirstPaint();
  void LoadIcon();

  std::string iconFolder_;  // the icon still to be read, or empty
  bool painted_ = false;
};
