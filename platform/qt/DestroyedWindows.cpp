#include "DestroyedWindows.h"

#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// The top-level widget whose native window is, right now, this one. The
// toolkit replaces the native window of some windows as it shows them (a hint's
// pop-up is one): the destruction of the old one is then reported while the
// widget still answers to the old id, yet the widget lives on in its new one.
QWidget* WindowNow(xcb_window_t id) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const QWindow* window = widget->windowHandle();
    if (window && window->handle() && window->winId() == id) return widget;
  }
  return nullptr;
}

class TDestroyedWindowCloser : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // A window the toolkit destroys itself is no longer ours by its id by then.
    QWidget* window = WindowNow(destroyed->window);
    if (!window) return false;
    // Closed from the event loop, not from inside the toolkit's event reading.
    QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> DestroyedWindowFilter() {
  return std::make_unique<TDestroyedWindowCloser>();
}
