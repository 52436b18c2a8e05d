#pragma once
// A fixed-position text label. With AutoSize on (the default) it takes the
// size of its text in its font, keeping its top-left corner.
#include <cstdint>
#include <string>

#include <QLabel>

#include "Graphics.h"

class TLabel : public QLabel {
 public:
  explicit TLabel(QWidget* parent);

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void SetAutoSize(bool on);
  void SetFont(const TFont& font);
  void SetCaption(const std::string& caption);
  std::string Caption() const { return text().toStdString(); }

 private:
  void FitText();
  bool autoSize_ = true;
};
