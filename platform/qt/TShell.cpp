#include "TShell.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

TShellOpenHandler& CurrentHandler() {
  static TShellOpenHandler handler;
  return handler;
}

}  // namespace

void ShellOpen(const std::string& address) {
  if (CurrentHandler()) {
    CurrentHandler()(address);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}
