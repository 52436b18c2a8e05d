#pragma once
// A fixed-position picture. Drawn transparent, the colour of its bottom-left
// pixel leaves the window behind it showing. Hidden images only hold their
// picture for others to draw. One with a click handler is a link for screen
// readers, named by its hint; as a tab stop, Space or Enter clicks it.
#include <cstdint>
#include <functional>
#include <string>

#include <QImage>
#include <QWidget>

#include "Graphics.h"
#include "KeyboardFocus.h"

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent);

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  // A picture compiled into the program, by its file name (PBM, XPM, ...).
  // Returns false, leaving the picture empty, when there is none of that name.
  bool LoadPicture(const std::string& name);
  const QImage& Picture() const { return picture_; }
  void SetTransparent(bool on);
  void SetCursor(TCursor cursor);
  // The hint shows while the pointer rests on the image, when ShowHint is on;
  // screen readers say it either way.
  void SetHint(const std::string& hint);
  void SetShowHint(bool on);
  void SetVisible(bool on) { setVisible(on); }
  // Whether Tab and Shift+Tab stop at the image; a click never gives it the focus.
  void SetTabStop(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateShown();

  QImage picture_;
  QImage shown_;  // picture_ with the transparent colour cut out
  bool transparent_ = false;
  bool showHint_ = false;
  bool pressed_ = false;
  TFocusCue cue_;
  std::string hint_;
};
