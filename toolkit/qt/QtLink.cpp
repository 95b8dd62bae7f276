/*
 * Marks a widget with its link's address as a Qt property, so that Find can recover the link from
 * that widget or any widget inside it by walking up its parents.
 */
#include "toolkit/qt/QtLink.h"

#include <QVariant>

namespace {
const char* const kLinkProperty = "tkLink";
}  // namespace

void TQtLink::Attach(QWidget& Widget) {
  Widget.setProperty(kLinkProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

const TQtLink* TQtLink::Find(const QWidget* Widget) {
  // The widget itself is checked before its ancestors, so its own link wins over any enclosing
  // widget's.
  for (const QWidget* w = Widget; w != nullptr; w = w->parentWidget()) {
    const QVariant link = w->property(kLinkProperty);
    if (link.isValid()) return reinterpret_cast<const TQtLink*>(link.value<quintptr>());
  }
  return nullptr;
}
