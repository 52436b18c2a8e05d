#pragma once
// A push button that takes no keyboard focus, with a caption in its own font.
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <string>

#include "Graphics.h"

class TSpeedButton : public QToolButton {
 public:
  explicit TSpeedButton(QWidget* parent);

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void SetCaption(const std::string& caption);
  void SetFont(const TFont& font);
  // Kept but not shown: hints are off for the window.
  void SetHint(const std::string& hint) { hint_ = hint; }
  const std::string& Hint() const { return hint_; }

  std::function<void()> OnClick;

 private:
  std::string hint_;
};
