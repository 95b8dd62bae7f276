// The program's entry: its own command-line options, then the application object, the
// main window and the message loop.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "toolkit/Application.h"

int main(int argc, char** argv) {
  // Help, version and mistakes are answered before the toolkit looks for a display.
  const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
  if (commandLine.Action != CommandLineAction::Run) {
    std::fputs(commandLine.Output.c_str(), stdout);
    std::fputs(commandLine.Error.c_str(), stderr);
    // Text that could not be written, to a full disk for example, is a failure.
    if (std::fflush(stdout) != 0 && commandLine.ExitStatus == 0) return 1;
    return commandLine.ExitStatus;
  }

  TApplication application(argc, argv);
  application.Initialize();
  application.CreateForm(MainForm);
  // The icon lives in the resources that the main window registers.
  application.SetIcon(":/icon.bmp");
  application.SetDesktopFileName(SRX_APP_ID);
  application.Run();
  return 0;
}
