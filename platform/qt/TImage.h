#pragma once
// A fixed-position picture. Drawn transparent, the colour of its bottom-left
// pixel leaves the window behind it showing. Hidden images only hold their
// picture for others to draw.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "Graphics.h"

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
  // The hint shows while the pointer rests on the image, when ShowHint is on.
  void SetHint(const std::string& hint);
  void SetShowHint(bool on);
  void SetVisible(bool on) { setVisible(on); }

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateShown();

  QImage picture_;
  QImage shown_;  // picture_ with the transparent colour cut out
  bool transparent_ = false;
  bool showHint_ = false;
  bool pressed_ = false;
  std::string hint_;
};
