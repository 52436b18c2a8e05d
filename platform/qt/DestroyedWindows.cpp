#include "DestroyedWindows.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QMetaObject>
#include <QWidget>

namespace {

class TDestroyedWindowCloser : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // A window the toolkit destroys itself is no longer known by its id by then.
    QWidget* window = QWidget::find(destroyed->window);
    if (!window || !window->isWindow()) return false;
    // Closed from the event loop, not from inside the toolkit's event reading.
    QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> CloseDestroyedWindows() {
  return std::make_unique<TDestroyedWindowCloser>();
}
