#include "TLabel.h"

#include "QtConvert.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
  setIndent(0);
  // Sized by its bounds or its text, never in the toolkit's default font
  // (which would load a font the window never uses).
  resize(0, 0);
  show();
}

void TLabel::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  setGeometry(left, top, width, height);
  FitText();
}

void TLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  FitText();
}

void TLabel::SetFont(const TFont& font) {
  SetWidgetFont(*this, font);
  FitText();
}

void TLabel::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
  FitText();
}

void TLabel::FitText() {
  if (!autoSize_) return;
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  resize(text.width(), text.height());
}
