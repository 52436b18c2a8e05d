// The filter that closes a window destroyed behind the toolkit's back, fed the
// X server's destroy notices as the toolkit reads them.
#include <memory>

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "DestroyedWindows.h"
#include "Settle.h"

namespace {

struct Notice {
  const char* name;
  std::uint8_t type;
  // Which window the notice names, given the shown top-level and its child.
  xcb_window_t (*window)(QWidget& top, QWidget& child, xcb_window_t formerId);
  bool closes;
};

void PrintTo(const Notice& n, std::ostream* os) { *os << n.name; }

const Notice Notices[] = {
    {"DestroyOfTheWindow", XCB_DESTROY_NOTIFY,
     [](QWidget& top, QWidget&, xcb_window_t) { return static_cast<xcb_window_t>(top.windowHandle()->winId()); },
     true},
    // The window lives on in a new native window; the old one is gone.
    {"DestroyOfANativeWindowNoLongerItsOwn", XCB_DESTROY_NOTIFY,
     [](QWidget&, QWidget&, xcb_window_t former) { return former; }, false},
    {"DestroyOfAChildWindow", XCB_DESTROY_NOTIFY,
     [](QWidget&, QWidget& child, xcb_window_t) { return static_cast<xcb_window_t>(child.winId()); }, false},
    {"UnmapOfTheWindow", XCB_UNMAP_NOTIFY,
     [](QWidget& top, QWidget&, xcb_window_t) { return static_cast<xcb_window_t>(top.windowHandle()->winId()); },
     false},
};

class DestroyedWindowsTest : public ::testing::TestWithParam<Notice> {};

TEST_P(DestroyedWindowsTest, ClosesOnlyATopLevelWhoseOwnNativeWindowWasDestroyed) {
  const Notice& notice = GetParam();
  QWidget top;
  top.resize(50, 40);
  QWidget child(&top);
  child.setAttribute(Qt::WA_NativeWindow);
  top.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  // A new native window for the same widget.
  const auto former = static_cast<xcb_window_t>(top.windowHandle()->winId());
  top.hide();
  top.windowHandle()->destroy();
  top.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  ASSERT_NE(static_cast<xcb_window_t>(top.windowHandle()->winId()), former);

  // Both notice kinds start with the same fields: type, pad, sequence, event, window.
  xcb_destroy_notify_event_t event{};
  event.response_type = notice.type;
  event.window = notice.window(top, child, former);
  event.event = event.window;
  const std::unique_ptr<QAbstractNativeEventFilter> filter = DestroyedWindowFilter();
  EXPECT_FALSE(filter->nativeEventFilter("xcb_generic_event_t", &event, nullptr)) << "the toolkit sees it too";
  Settle();
  EXPECT_EQ(top.isVisible(), !notice.closes);
}

INSTANTIATE_TEST_SUITE_P(Notices, DestroyedWindowsTest, ::testing::ValuesIn(Notices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
