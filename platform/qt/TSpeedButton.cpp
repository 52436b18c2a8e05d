#include "TSpeedButton.h"

#include <QKeyEvent>

#include "QtConvert.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::TabFocus);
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

void TSpeedButton::SetHint(const std::string& hint) {
  hint_ = hint;
  setAccessibleName(QString::fromStdString(hint));
}

// Space is the toolkit's; Enter clicks too, as it does on the other controls.
void TSpeedButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
    click();
    return;
  }
  QToolButton::keyPressEvent(event);
}
