// The accessibility interfaces of the window and its controls. A control's
// parts have no objects of their own, so their interfaces are made on demand
// and kept, as Qt's item views keep their cells', until the control's own
// interface goes.
#include "Accessible.h"

#include <map>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "QtConvert.h"
#include "TForm.h"
#include "TGraphicControl.h"
#include "TImage.h"

namespace {

// MarkStatusLine sets this property and ProgramInterface reads it. It alone tells the status line
// from a plain QLabel, so both have to use the same name.
constexpr const char* StatusLineProperty = "tintwellStatusLine";

// Every enumerator returns from inside the switch; the return after it gives a value outside the
// enumeration the graphic role.
QAccessible::Role RoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::arGraphic: return QAccessible::Graphic;
    case TAccessibleRole::arGroup: return QAccessible::Grouping;
    case TAccessibleRole::arRadioButton: return QAccessible::RadioButton;
    case TAccessibleRole::arButton: return QAccessible::Button;
  }
  return QAccessible::Graphic;
}

// One part of a graphic control: a grid's button or a picker's square.
class TPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TPartAccessible(TGraphicControl* control, int index) : control_(control), index_(index) {}

  // control_ turns null when the control is destroyed, and the count is asked afresh each time. A
  // part that outlives its control, or whose control now has fewer parts (index 3 of 3), thus
  // reports itself invalid. The methods below that ask the control about this part test it first.
  bool isValid() const override { return control_ && index_ < control_->AccessibleChildCount(); }
  // With no object behind it, a part is known to Qt only by the id it gets in
  // TControlAccessible::child.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(control_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return QString::fromStdString(control_->AccessibleChildName(index_));
  }
  void setText(QAccessible::Text, const QString&) override {}

  // The control gives the rectangle in its own coordinates, and readers want the screen's. Only
  // the corner is mapped: a 20 x 20 part at (10, 5) in a control at screen position (100, 200)
  // comes out at (110, 205), still 20 x 20.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = QRectOf(control_->AccessibleChildRect(index_));
    return {control_->mapToGlobal(r.topLeft()), r.size()};
  }

  QAccessible::Role role() const override {
    return isValid() ? RoleOf(control_->AccessibleChildRole(index_)) : QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !control_->isVisible();
    s.disabled = !control_->isEnabled();
    s.focusable = control_->TabStop();
    // Both tests are needed: FocusedChild names a part whether or not the control has the
    // keyboard, so without hasFocus several controls could each claim the focus.
    s.focused = control_->hasFocus() && control_->FocusedChild() == index_;
    // Only a radio button has a checked state to report; AccessibleChildChecked is not asked for
    // the other roles.
    if (control_->AccessibleChildRole(index_) == TAccessibleRole::arRadioButton) {
      s.checkable = true;
      s.checked = control_->AccessibleChildChecked(index_);
    }
    return s;
  }

  // The cast matters because the class has two bases: the action interface lies at another address
  // than the start of the object, and the void pointer returned carries no type to correct it by.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // isValid comes before isEnabled because it is what rules out a null control_. A press on a
    // disabled control does nothing.
    if (name == pressAction() && isValid() && control_->isEnabled()) control_->PressChild(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int Index() const { return index_; }
  const TGraphicControl* Control() const { return control_; }

 private:
  // Qt's registry may hold the part after the control is gone, so this has to be a pointer that
  // clears itself.
  QPointer<TGraphicControl> control_;
  int index_;
};

// Hands out one TPartAccessible for each index asked for and remembers it by its registry id, so a
// reader that asks twice gets the same interface. The role is read once, at construction; the
// number of parts is read at each call.
class TControlAccessible : public QAccessibleWidget {
 public:
  explicit TControlAccessible(TGraphicControl* control)
      : QAccessibleWidget(control, RoleOf(control->AccessibleRole())) {}
  ~TControlAccessible() override {
    // Deleting by id frees the part and takes it out of Qt's registry. Parts have no QObject whose
    // destruction would do this for them.
    for (const auto& [index, id] : parts_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Control()->AccessibleChildCount(); }

  QAccessibleInterface* child(int index) const override {
    // The range is checked before the map, so a part made earlier is not handed out once the
    // control has shrunk below its index.
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = parts_.find(index); found != parts_.end()) return QAccessible::accessibleInterface(found->second);
    auto* part = new TPartAccessible(Control(), index);
    // Registering gives the part to Qt's registry, which owns it from here on; the map keeps the
    // id, not the pointer.
    parts_[index] = QAccessible::registerAccessibleInterface(part);
    return part;
  }

  // Looks only among parts already made, which is enough for a pointer that came from child().
  // Anything else gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [index, id] : parts_)
      if (QAccessible::accessibleInterface(id) == child) return index;
    return -1;
  }

  // x and y are screen coordinates, so they are mapped into the control first. Where parts
  // overlap, the lowest index wins.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = Control()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
      if (QRectOf(Control()->AccessibleChildRect(i)).contains(at)) return child(i);
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    if (!Control()->hasFocus()) return nullptr;
    // A FocusedChild outside the range, such as -1, gives null through child's own check.
    return child(Control()->FocusedChild());
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Replaces the base class's answer, so that the control and its parts both go by TabStop.
    s.focusable = Control()->TabStop();
    return s;
  }

 private:
  TGraphicControl* Control() const { return static_cast<TGraphicControl*>(widget()); }

  // Mutable because child() is const, yet fills the map on first use.
  mutable std::map<int, QAccessible::Id> parts_;
};

// The main window: a frame named by its caption. Hidden controls (the images
// that only hold the tools' pictures) are no part of what a reader hears.
class TWindowAccessible : public QAccessibleWidget {
 public:
  explicit TWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  // The list is built anew at each call, so an index holds only until a control is shown or
  // hidden. With A hidden and B and C shown, index 0 is B.
  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A graphic control's part has no object and so is never a direct child of the window.
    if (!child || !child->object()) return -1;
    return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // isWindow leaves out dialogs and pop-ups, which are children here but windows of their own.
      // isHidden, unlike a test of isVisible, still counts the controls while the window itself is
      // not yet shown.
      if (w && !w->isWindow() && !w->isHidden()) shown.push_back(w);
    }
    return shown;
  }
};

// A picture that opens something when clicked is a link, pressed by its action.
class TImageAccessible : public QAccessibleWidget {
 public:
  explicit TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

  // OnClick is looked at on each call, so a handler set after the interface was made still turns
  // the picture into a link.
  QAccessible::Role role() const override { return Image()->OnClick ? QAccessible::Link : QAccessible::Graphic; }
  QStringList actionNames() const override {
    if (!Image()->OnClick) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && Image()->OnClick) {
      Image()->OnClick();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  TImage* Image() const { return static_cast<TImage*>(widget()); }
};

class TStatusLineAccessible : public QAccessibleWidget {
 public:
  explicit TStatusLineAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    // The name is the label's current text, so readers hear the message itself.
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Chooses by the object's type and ignores the class name. Null tells Qt to go on to its other
// factories, which is how its own widgets keep their usual interfaces.
QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
  if (auto* control = qobject_cast<TGraphicControl*>(object)) return new TControlAccessible(control);
  if (auto* image = dynamic_cast<TImage*>(object)) return new TImageAccessible(image);
  if (auto* form = dynamic_cast<TForm*>(object)) return new TWindowAccessible(form);
  if (auto* label = qobject_cast<QLabel*>(object); label && label->property(StatusLineProperty).toBool())
    return new TStatusLineAccessible(label);
  return nullptr;
}

QAccessibleInterface* PartOf(TGraphicControl& control, int child) {
  QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&control);
  return whole ? whole->child(child) : nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(ProgramInterface); }

void AnnounceChildChecked(TGraphicControl& control, int child) {
  // With no reader listening, this return spares making interfaces that nobody would use.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* part = PartOf(control, child);
  if (!part) return;
  QAccessible::State changed;
  // The flag says which state changed, not its new value, so it is set for a button going up as
  // well. Readers get the value from the part's state(), so the control has to be changed before
  // this call.
  changed.checked = true;
  QAccessibleStateChangeEvent event(part, changed);
  QAccessible::updateAccessibility(&event);
}

void AnnounceChildFocus(TGraphicControl& control, int child) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* part = PartOf(control, child);
  if (!part) return;
  QAccessibleEvent event(part, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

// The label's interface may have been made already, as Qt's plain label's,
// when it was shown; it is made again as the status line's.
void MarkStatusLine(QWidget& label) {
  // Has to come before the query: the query may make the interface there and then, and
  // ProgramInterface reads the property to choose its kind.
  label.setProperty(StatusLineProperty, true);
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&label);
  if (made && made->role() != QAccessible::StatusBar) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
