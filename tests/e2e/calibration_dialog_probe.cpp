// Helper of the end-to-end test of the calibration dialogs. "calibration_dialog_probe
// SECONDS" shows a maximised main window titled "Calibration" with a setup supporter
// on it, and SECONDS after start begins a calibration without OnGetCalibString, so
// that the supporter's dialog comes up by itself while the user works elsewhere.
// "calibration_dialog_probe --other" shows a plain window titled "Other" to work in.
#include <cstdlib>
#include <cstring>

#include "setupctrls/SetupSupporter.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/UtilityWindow.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  app.Initialize();
  TForm* main = nullptr;
  app.CreateForm(main);
  if (argc == 2 && std::strcmp(argv[1], "--other") == 0) {
    main->SetCaption("Other");
    main->SetBounds(300, 200, 400, 300);
    app.Run();
    return 0;
  }
  main->SetCaption("Calibration");
  main->SetWindowState(wsMaximized);
  auto* supporter = new TSetupSupporter(main);
  const unsigned delay = argc == 2 ? static_cast<unsigned>(std::atof(argv[1]) * 1000) : 1000;
  HWND timer = AllocateHWnd([&](TMessage& Message) {
    if (Message.Msg != WM_TIMER) return;
    KillTimer(timer, 1);
    supporter->SetCalibrating(true);
  });
  SetTimer(timer, 1, delay);
  app.Run();
  DeallocateHWnd(timer);
  return 0;
}
