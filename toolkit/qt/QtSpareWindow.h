// One window made ahead, while the program is idle, for the next form that needs one.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "toolkit/Platform.h"

class TQtWindow;

// A form's window is made when the form is first shown: for a popup that opens on a
// hover, its native window and its backing store (memory shared with the display, which
// the display answers for) would be made while the user waits. Once kept, a spare window
// with both waits hidden for the next form. It is made with the flags of the window last
// asked for, and only a form whose window takes the same flags gets it: changing a made
// window's flags loses what the window manager was told about it. A new spare is made a
// while after each ask, when the show that asked is long over.
class TQtSpareWindow final : public QObject {
 public:
  TQtSpareWindow();
  ~TQtSpareWindow() override;
  TQtSpareWindow(const TQtSpareWindow&) = delete;
  TQtSpareWindow& operator=(const TQtSpareWindow&) = delete;

  // From now on a spare window is kept: the first one a while after.
  void Keep();
  // The spare window for a window of the style, reporting to Client from now on; null
  // when none of the style is ready.
  std::unique_ptr<TQtWindow> Take(TMessageClient& Client, const TWindowStyle& Style);

 private:
  void Make();

  std::unique_ptr<TQtWindow> FSpare;
  // The flags of the window last asked for, which the next spare takes; none before
  // the first ask.
  std::optional<Qt::WindowFlags> FAskedFlags;
  QTimer FRemake;
  bool FKept = false;
};
