#pragma once
// A window manager or a crashed compositor may destroy one of our windows
// behind the toolkit's back. The toolkit then keeps the window as if it were
// open: a modal box never ends its loop, the main window never ends the
// program. The filter made here, once installed on the application, closes
// such a window as the user's close button would.
#include <memory>

#include <QAbstractNativeEventFilter>

std::unique_ptr<QAbstractNativeEventFilter> DestroyedWindowFilter();
