/*
 * Exposes the program's portable accessible objects to Qt's accessibility layer. InterfaceFor
 * makes a TQtAccessibleObject for a windowless object the first time one is asked for, registers
 * it with Qt and records it by object until QtAccessibleGone forgets it and has Qt delete it. A
 * windowed object is reached through its widget's interface, and widgets that paint themselves get
 * a TQtPaintedAccessible from the factory that InstallQtAccessibility installs. Both kinds read
 * role, texts and children live from the portable object, and QtAccessibleChanged turns the
 * object's change notices into Qt events about those interfaces.
 */
#include "toolkit/qt/QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_map>

#include "toolkit/Messages.h"
#include "toolkit/qt/QtGeometry.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/QtLink.h"
#include "toolkit/qt/QtWidget.h"

namespace {

QAccessible::Role QtRole(TAccessibleRole Role) {
  switch (Role) {
    case TAccessibleRole::Client: return QAccessible::Client;
    case TAccessibleRole::Pane: return QAccessible::Pane;
    case TAccessibleRole::Grouping: return QAccessible::Grouping;
    case TAccessibleRole::Graphic: return QAccessible::Graphic;
    case TAccessibleRole::StaticText: return QAccessible::StaticText;
    case TAccessibleRole::Button: return QAccessible::Button;
    case TAccessibleRole::CheckBox: return QAccessible::CheckBox;
    case TAccessibleRole::Notice: return QAccessible::Notification;
  }
  // A role that has no case above gets NoRole.
  return QAccessible::NoRole;
}

QAccessible::State QtState(TAccessibleStates States) {
  QAccessible::State state;
  state.invisible = (States & asInvisible) != 0;
  state.disabled = (States & asDisabled) != 0;
  state.checkable = (States & asCheckable) != 0;
  state.checked = (States & asChecked) != 0;
  state.expandable = (States & asExpandable) != 0;
  state.expanded = (States & asExpanded) != 0;
  // Collapsed is worked out rather than stored: an object that can expand but is not expanded.
  state.collapsed = state.expandable && !state.expanded;
  state.readOnly = (States & asReadOnly) != 0;
  return state;
}

// The states that a change of these flags touches: opening or closing both expands
// and collapses.
QAccessible::State QtChangedStates(TAccessibleStates Changed) {
  QAccessible::State state = QtState(Changed);
  // This overrides what QtState works out, which would be false when only asExpanded is in
  // Changed, since asExpandable is then absent.
  state.collapsed = (Changed & asExpanded) != 0;
  return state;
}

class TQtAccessibleObject;

// The interfaces made for windowless objects, by object.
std::unordered_map<const TAccessible*, TQtAccessibleObject*>& Registry() {
  // A function-local static, so the map exists before the first interface is made. InterfaceFor,
  // the destructor and QtAccessibleGone all share it.
  static std::unordered_map<const TAccessible*, TQtAccessibleObject*> registry;
  return registry;
}

QAccessibleInterface* InterfaceFor(TAccessible* Object);

// A linear search that compares each child's interface with Child. Asking for a windowless child's
// interface may make and register one on the way. The result is -1 when Child is not among them.
int IndexAmongChildren(const TAccessible& Parent, const QAccessibleInterface* Child) {
  for (int i = 0, count = Parent.ChildCount(); i < count; ++i) {
    if (InterfaceFor(Parent.Child(i)) == Child) return i;
  }
  return -1;
}

// A windowless object: everything it tells comes from the portable object.
class TQtAccessibleObject : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit TQtAccessibleObject(TAccessible& Object) : FObject(&Object) {}
  ~TQtAccessibleObject() override {
    // When Qt deletes the interface while the object is still known, its entry is removed so that
    // InterfaceFor does not hand out a deleted interface. QtAccessibleGone erases the entry first
    // and then forgets, so this skips the erase.
    if (FObject != nullptr) Registry().erase(FObject);
  }
  // The object has gone; the interface answers nothing more.
  void Forget() { FObject = nullptr; }

  bool isValid() const override { return FObject != nullptr; }
  // With no QObject behind it, Send tells this kind apart from widget interfaces.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    // The window comes from the nearest ancestor that has one, which is usually a widget
    // interface.
    QAccessibleInterface* p = parent();
    return p != nullptr ? p->window() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Returns the first child, in child order, whose screen rectangle holds the point. The point
    // and rect() are both in screen coordinates.
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c != nullptr && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override { return FObject != nullptr ? InterfaceFor(FObject->Parent()) : nullptr; }
  QAccessibleInterface* child(int Index) const override {
    return FObject != nullptr ? InterfaceFor(FObject->Child(Index)) : nullptr;
  }
  int childCount() const override { return FObject != nullptr ? FObject->ChildCount() : 0; }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return FObject != nullptr ? IndexAmongChildren(*FObject, Child) : -1;
  }
  QString text(QAccessible::Text Text) const override {
    if (FObject == nullptr) return QString();
    if (Text == QAccessible::Name) return QString::fromStdString(FObject->Name());
    if (Text == QAccessible::Description) return QString::fromStdString(FObject->Description());
    return QString();
  }
  // The texts are read-only, so setting one does nothing.
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return FObject != nullptr ? ToQRect(FObject->ScreenBounds()) : QRect(); }
  QAccessible::Role role() const override { return FObject != nullptr ? QtRole(FObject->Role()) : QAccessible::NoRole; }
  QAccessible::State state() const override {
    if (FObject == nullptr) {
      QAccessible::State gone;
      gone.invalid = true;
      return gone;
    }
    return QtState(FObject->States());
  }
  void* interface_cast(QAccessible::InterfaceType Type) override {
    // The action interface is offered only for objects that can be pressed.
    if (Type == QAccessible::ActionInterface && FObject != nullptr && FObject->Pressable())
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    return FObject != nullptr && FObject->Pressable() ? QStringList{pressAction()} : QStringList{};
  }
  // The press may free the object and this interface with it; nothing follows it.
  void doAction(const QString& Action) override {
    if (FObject != nullptr && Action == pressAction()) FObject->Press();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TAccessible* FObject;
};

// The widget of a control that paints itself: Qt's own widget interface, with the
// role, name and children that the control gives. Its children are the control's
// child controls in child order: the windowless ones through their own interfaces,
// the windowed ones through their widgets'.
class TQtPaintedAccessible : public QAccessibleWidget {
 public:
  explicit TQtPaintedAccessible(QWidget* Widget) : QAccessibleWidget(Widget) {}

  QAccessible::Role role() const override {
    TAccessible* o = Object();
    return o != nullptr ? QtRole(o->Role()) : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text Text) const override {
    TAccessible* o = Object();
    if (o != nullptr && Text == QAccessible::Name) return QString::fromStdString(o->Name());
    if (o != nullptr && Text == QAccessible::Description) return QString::fromStdString(o->Description());
    return QAccessibleWidget::text(Text);
  }
  int childCount() const override {
    TAccessible* o = Object();
    return o != nullptr ? o->ChildCount() : QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int Index) const override {
    TAccessible* o = Object();
    return o != nullptr ? InterfaceFor(o->Child(Index)) : QAccessibleWidget::child(Index);
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    TAccessible* o = Object();
    return o != nullptr ? IndexAmongChildren(*o, Child) : QAccessibleWidget::indexOfChild(Child);
  }

 private:
  // The control's accessible object; none once the control has let go of its widget.
  TAccessible* Object() const {
    // The accessible object is looked up anew on each call, through the widget's link, with a
    // get-object message. When no link is found, every override falls back to Qt's own widget
    // answers.
    const TQtLink* link = TQtLink::Find(widget());
    if (link == nullptr) return nullptr;
    TWMGetObject message;
    link->Deliver(message);
    return message.Object;
  }
};

QAccessibleInterface* InterfaceFor(TAccessible* Object) {
  if (Object == nullptr) return nullptr;
  if (Object->Windowed()) {
    // The widget's interface is whichever one Qt makes for it; a painted widget gets its interface
    // from PaintedWidgetFactory. There is none when the object has no Qt widget.
    QWidget* widget = QtWidgetOf(Object->Widget());
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }
  auto& registry = Registry();
  const auto found = registry.find(Object);
  if (found != registry.end()) return found->second;
  // Made only once per object. Registering it gives it a Qt id and hands ownership to Qt, and
  // recording it makes later calls return the same interface.
  auto* made = new TQtAccessibleObject(*Object);
  QAccessible::registerAccessibleInterface(made);
  registry[Object] = made;
  return made;
}

QAccessibleInterface* PaintedWidgetFactory(const QString&, QObject* Object) {
  // Other objects get null, which leaves them to Qt's other factories and defaults.
  return IsQtPaintWidget(Object) ? new TQtPaintedAccessible(static_cast<QWidget*>(Object)) : nullptr;
}

// An event about an interface. One that stands for a widget is sent about the widget:
// Qt reads an event made from such an interface as one about a child of it.
template <class TEvent, class TWhat>
void Send(QAccessibleInterface* Interface, const TWhat& What) {
  if (QObject* object = Interface->object()) {
    TEvent event(object, What);
    QAccessible::updateAccessibility(&event);
  } else {
    TEvent event(Interface, What);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace

// Once this is installed, Qt makes a TQtPaintedAccessible for each painted widget whose interface
// it asks for.
void InstallQtAccessibility() { QAccessible::installFactory(&PaintedWidgetFactory); }

bool QtAccessibilityActive() { return QAccessible::isActive(); }

void QtAccessibleChanged(TAccessible& Object, const TAccessibleChange& Change) {
  // While no assistive technology listens, nothing is made or sent, so no interfaces are created
  // just to report changes.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = InterfaceFor(&Object);
  // Qt's own widgets report their own changes.
  const bool ours = dynamic_cast<TQtAccessibleObject*>(iface) != nullptr || dynamic_cast<TQtPaintedAccessible*>(iface) != nullptr;
  // Interfaces of objects that are gone send nothing.
  if (!ours || !iface->isValid()) return;
  if (Change.Name) Send<QAccessibleEvent>(iface, QAccessible::NameChanged);
  if (Change.Description) Send<QAccessibleEvent>(iface, QAccessible::DescriptionChanged);
  // All the changed flags go out in one state-change event.
  if (Change.States != 0) Send<QAccessibleStateChangeEvent>(iface, QtChangedStates(Change.States));
  // The bus hears of an object appearing or going only as such.
  if ((Change.States & asInvisible) != 0)
    Send<QAccessibleEvent>(iface, (Object.States() & asInvisible) != 0 ? QAccessible::ObjectHide : QAccessible::ObjectShow);
  // A change in the children is reported as a reorder of this object's children.
  if (Change.Children) Send<QAccessibleEvent>(iface, QAccessible::ObjectReorder);
}

void QtAccessibleGone(TAccessible& Object) {
  auto& registry = Registry();
  const auto found = registry.find(&Object);
  // Windowed objects, and windowless ones that never got an interface, have nothing to remove.
  if (found == registry.end()) return;
  TQtAccessibleObject* iface = found->second;
  // The entry is erased and the interface forgotten before deletion. The destructor then does not
  // touch the registry, and any question Qt asks until then is answered as invalid.
  registry.erase(found);
  iface->Forget();
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
