#pragma once
// Clicking the palettes' buttons with real pointer events, and reading which
// buttons are down.
#include <vector>

#include <QPoint>
#include <QTest>

#include "zor7components.h"

inline QPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The pointer comes from the grid's border onto the button, as a real one
// would, so the grid knows its button. (A move to where the pointer already
// is gets dropped, and the last test may have left it right there.)
inline void HoverButton(TZorArrayBtn& grid, std::uint8_t n) {
  QTest::mouseMove(&grid, QPoint(1, 1));
  QTest::mouseMove(&grid, Centre(grid.GetBtnRect(n)));
}

inline void ClickButton(TZorArrayBtn& grid, std::uint8_t n) {
  HoverButton(grid, n);
  QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid.GetBtnRect(n)));
}

inline TBtnStatus StoredStatus(const TZorArrayBtn& grid, std::uint8_t n) {
  return static_cast<TBtnStatus>(grid.BtnBytes()[n] >> 6);
}

inline std::vector<std::uint8_t> DownButtons(const TZorArrayBtn& grid) {
  std::vector<std::uint8_t> down;
  for (std::uint8_t n = 0; n < grid.Rows() * grid.Columns(); ++n)
    if (StoredStatus(grid, n) == stDown) down.push_back(n);
  return down;
}
