#pragma once
// Shows a control on a parent widget under the offscreen platform and replays
// real mouse events onto it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "Settle.h"

class ControlHost {
 public:
  ControlHost() { parent_.resize(900, 700); }

  QWidget* Parent() { return &parent_; }

  // Shows the parent and lets every pending paint run.
  void Show() {
    parent_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    Settle();
  }

  static void Move(QWidget* w, int x, int y) { QTest::mouseMove(w, QPoint(x, y)); }
  static void Press(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w, b, Qt::NoModifier, QPoint(x, y));
  }
  static void Release(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(w, b, Qt::NoModifier, QPoint(x, y));
  }
  static void Click(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    Press(w, x, y, b);
    Release(w, x, y, b);
  }
  static void Enter(QWidget* w) {
    QEnterEvent enter(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0));
    QApplication::sendEvent(w, &enter);
  }
  static void Leave(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }

 private:
  QWidget parent_;
};
