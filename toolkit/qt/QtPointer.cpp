/*
 * Says whether the pointer's screen position is known: never on a Qt platform whose name starts
 * with "wayland", nor while tests ask for unknown.
 */
#include "toolkit/qt/QtPointer.h"

#include <QGuiApplication>

namespace {
bool gUnknownForTesting = false;
}  // namespace

bool PointerPositionsKnown() {
  if (gUnknownForTesting) return false;
  static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return !wayland;
}

void SetPointerPositionsKnownForTesting(bool Known) { gUnknownForTesting = !Known; }
