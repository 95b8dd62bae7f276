// One window made ahead, while the program is idle, for the next form that needs one.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "toolkit/Platform.h"

class TQtWindow;

// A form's window is made when the form is first shown: for a popup that opens on a
// hover, its native window and its backing store (memory shared with the display, which
// the display answers for) would be made while the user waits. Once kept, a spare window
// with both waits hidden for the next form; a new spare is made a while after each one
// is taken, when the show that took it is long over.
class TQtSpareWindow final : public QObject {
 public:
  TQtSpareWindow();
  ~TQtSpareWindow() override;
  TQtSpareWindow(const TQtSpareWindow&) = delete;
  TQtSpareWindow& operator=(const TQtSpareWindow&) = delete;

  // From now on a spare window is kept: one is made at once.
  void Keep();
  // The spare window, reporting to Client from now on; null when none is ready.
  std::unique_ptr<TQtWindow> Take(TMessageClient& Client);

 private:
  void Make();

  std::unique_ptr<TQtWindow> FSpare;
  QTimer FRemake;
  bool FKept = false;
};
