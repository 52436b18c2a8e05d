#include "TShell.h"

#include <utility>

#include <QDesktopServices>
#include <QUrl>

#include "TMessageBox.h"

namespace {

TShellOpenHandler& CurrentHandler() {
  static TShellOpenHandler handler;
  return handler;
}

// The toolkit reports false when it found no browser to start (no xdg-open,
// no $BROWSER, none of the browsers it knows on the PATH) or could not start it.
bool DesktopOpen(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace

void ShellOpen(const std::string& address) {
  const bool opened = CurrentHandler() ? CurrentHandler()(address) : DesktopOpen(address);
  if (!opened) ShowMessage(ShellOpenFailedText(address));
}

std::string ShellOpenFailedText(const std::string& address) {
  return "could not open " + address + "\nno web browser could be started (xdg-open is in the package xdg-utils)";
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}
