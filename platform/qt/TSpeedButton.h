#pragma once
// A push button with a caption in its own font. Tab and Shift+Tab stop at it
// (a click does not give it the focus); Space or Enter clicks it.
#include <cstdint>
#include <functional>
#include <string>

#include <QToolButton>

#include "Graphics.h"

class TSpeedButton : public QToolButton {
 public:
  explicit TSpeedButton(QWidget* parent);

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void SetCaption(const std::string& caption);
  void SetFont(const TFont& font);
  // Not shown, since hints are off for the window, but what screen readers
  // call the button: its caption may be a mere sign.
  void SetHint(const std::string& hint);
  const std::string& Hint() const { return hint_; }

  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string hint_;
};
