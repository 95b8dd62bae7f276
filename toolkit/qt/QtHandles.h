// The Qt objects behind the platform's widgets and windows, for tests and benchmarks
// that drive or watch them with Qt's own means.
#pragma once

#include <QWidget>

#include "toolkit/Platform.h"

// The QWidget of a platform widget; nullptr for none.
QWidget* QtWidgetOf(TPlatformWidget* Widget);
// The top-level QWidget of a platform window; nullptr for none.
QWidget* QtWindowOf(TPlatformWindow* Window);
