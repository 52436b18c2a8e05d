#include "TMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

void ShowDialog(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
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
