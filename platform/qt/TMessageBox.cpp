#include "TMessageBox.h"

#include <utility>

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "MessageBoxWidth.h"

namespace {

// The box belongs to the active window or, with none active (a message raised
// while the window manager gives the focus elsewhere), to the first main window
// shown: not to a hint, which is a window of its own too.
QWidget* MessageOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->windowType() == Qt::Window) return top;
  return nullptr;
}

// The box sizes itself to its text and adds only a little room for its title,
// too little for a title bar's icon and buttons: a spacer as wide as the whole
// title bar needs widens it. The layout owns the spacer.
void WidenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = MessageBoxTitleRoom(box.windowTitle(), QApplication::font("QMdiSubWindowTitleBar"));
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void ShowDialog(const std::string& text) {
  QWidget* owner = MessageOwner();
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok, owner);
  // A window takes neither its owner's font nor its colours by itself.
  if (owner) {
    box.setFont(owner->font());
    box.setPalette(owner->palette());
  }
  WidenForTitle(box);
  box.exec();
}

TMessageHandler& CurrentHandler() {
  static TMessageHandler handler;
  return handler;
}

}  // namespace

void ShowMessage(const std::string& text) {
  if (CurrentHandler()) {
    CurrentHandler()(text);
    return;
  }
  ShowDialog(text);
}

TMessageHandler SetMessageHandler(TMessageHandler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }
