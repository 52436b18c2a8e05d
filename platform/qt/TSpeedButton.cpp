#include "TSpeedButton.h"

#include "QtConvert.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(this, &QToolButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
  // Its bounds come from the layout. Shown without a size, it would measure
  // itself in the toolkit's default font, loading a font the window never uses.
  resize(0, 0);
  show();
}

void TSpeedButton::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  setGeometry(left, top, width, height);
}

void TSpeedButton::SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

void TSpeedButton::SetFont(const TFont& font) { SetWidgetFont(*this, font); }
