#pragma once
// A button grid with its events recorded as text, set up as the window's
// pen-width grid (4 x 1 buttons of 40 x 32, spacing 2, Border 2, BtnEdge 2).
#include <string>
#include <vector>

#include "ControlHost.h"
#include "zor7components.h"

// Reaches the slot bytes that no public operation writes.
class TestGrid : public TZorArrayBtn {
 public:
  using TZorArrayBtn::TZorArrayBtn;
  using TZorArrayBtn::GetBtnMode;
  using TZorArrayBtn::GetBtnStatus;
  void SetBtnMode(std::uint8_t n, std::uint8_t mode) {
    BtnBytes_[n] = static_cast<std::uint8_t>((BtnBytes_[n] & 0xCF) | (mode << 4));
  }
};

inline const char* StatusName(TBtnStatus s) {
  switch (s) {
    case stHidden: return "stHidden";
    case stFlat: return "stFlat";
    case stDown: return "stDown";
    case stHI: return "stHI";
  }
  return "?";
}

inline const char* ButtonName(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft: return "left";
    case TMouseButton::mbRight: return "right";
    case TMouseButton::mbMiddle: return "middle";
    case TMouseButton::mbExtra: return "extra";
  }
  return "?";
}

struct GridSettings {
  std::uint8_t Rows = 4;
  std::uint8_t Columns = 1;
  std::uint8_t BtnWidth = 40;
  std::uint8_t BtnHeight = 32;
  std::uint8_t BtnSpacing = 2;
  std::uint8_t Border = 2;
  std::uint8_t BtnEdge = 2;
  TBtnShape BtnShape = bs3D;
};

// In the order a window definition applies them.
inline void Apply(TZorArrayBtn& grid, const GridSettings& s) {
  grid.SetBorder(s.Border);
  grid.SetBtnHeight(s.BtnHeight);
  grid.SetBtnSpacing(s.BtnSpacing);
  grid.SetBtnShape(s.BtnShape);
  grid.SetBtnWidth(s.BtnWidth);
  grid.SetBtnEdge(s.BtnEdge);
  grid.SetColumns(s.Columns);
  grid.SetRows(s.Rows);
}

inline void Record(TZorArrayBtn& grid, std::vector<std::string>& log) {
  grid.onBtnPaint = [&log](TZorArrayBtn*, std::uint8_t n, TBtnStatus s) {
    log.push_back("paint " + std::to_string(n) + " " + StatusName(s));
  };
  grid.onBtnChange = [&log](TZorArrayBtn*, std::uint8_t n, TBtnStatus s, TMouseButton b) {
    log.push_back("change " + std::to_string(n) + " " + StatusName(s) + " " + ButtonName(b));
  };
  grid.OnEnter = [&log](TGraphicControl*) { log.push_back("enter"); };
  grid.OnLeave = [&log](TGraphicControl*) { log.push_back("leave"); };
}

using Log = std::vector<std::string>;

// A shown grid whose log starts empty after the first paint.
class ShownGrid : public ::testing::Test {
 protected:
  void SetUp() override { ShowWith(GridSettings{}); }
  void ShowWith(const GridSettings& settings) {
    grid.SetBounds(16, 32, grid.Width(), grid.Height());
    Apply(grid, settings);
    Record(grid, log);
    host.Show();
    // The pointer starts in the margin, so the enter notification is behind us.
    // Two moves, since a move to where the pointer already is gets dropped.
    ControlHost::Move(&grid, 0, 0);
    ControlHost::Move(&grid, 1, 1);
    Settle();
    log.clear();
  }
  // The centre of button n.
  QPoint Centre(std::uint8_t n) const {
    const TRect r = grid.GetBtnRect(n);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void MoveTo(std::uint8_t n) { ControlHost::Move(&grid, Centre(n).x(), Centre(n).y()); }
  void ClickOn(std::uint8_t n, Qt::MouseButton b = Qt::LeftButton) {
    MoveTo(n);
    ControlHost::Click(&grid, Centre(n).x(), Centre(n).y(), b);
  }
  Log Take() {
    Log taken;
    taken.swap(log);
    return taken;
  }

  ControlHost host;
  TestGrid grid{host.Parent()};
  Log log;
};
