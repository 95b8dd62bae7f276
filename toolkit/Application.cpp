/*
 * Keeps the one global application pointer, passes start-up, icon, message loop and quit to the
 * platform, and tracks the forms, the first one created becoming the main form. Errors thrown by
 * handlers reach HandleException, which shows a message box unless OnException takes them.
 * Activation changes reach both forms through the same guard.
 */
#include "toolkit/Application.h"

#include <algorithm>

#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv) : TComponent(nullptr), FArgc(Argc), FArgv(Argv) {
  Application = this;
}

TApplication::~TApplication() {
  SetComponentState(csDestroying, true);
  DestroyComponents();
  // Finalize runs only when Initialize did.
  if (FInitialized) Platform().Finalize();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  Platform().Initialize(FArgc, FArgv);
  FInitialized = true;
}

void TApplication::SetIcon(const std::string& ResourcePath) { Platform().SetIcon(ResourcePath); }

void TApplication::SetDesktopFileName(const std::string& Name) { Platform().SetDesktopFileName(Name); }

void TApplication::FormCreated(TForm* F) {
  if (FMainForm == nullptr) FMainForm = F;
}

void TApplication::Run() {
  if (FMainForm == nullptr) return;
  Guard(FMainForm, [&] { FMainForm->ShowForm(); });
  // Showing the main form may already have called Terminate, and then the loop is not entered.
  if (!FTerminated) Platform().Run();
}

void TApplication::ProcessMessages() { Platform().ProcessMessages(); }

void TApplication::Terminate() {
  FTerminated = true;
  Platform().Quit();
}

void TApplication::MainFormClosed() { Terminate(); }

void TApplication::HandleException(TObject* Sender) {
  std::string text = "Unknown error";
  try {
    // Rethrows the exception being handled, so this must be called from a catch block, as Guard
    // does. Anything not derived from std::exception shows "Unknown error" and bypasses
    // OnException.
    throw;
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(Sender, e);
      return;
    }
    text = e.what();
  } catch (...) {
  }
  TMessageBoxRequest box;
  box.Text = text;
  box.Caption = Platform().ApplicationName();
  box.Type = mtError;
  box.Buttons = mbOK;
  ShowMessageBox(box);
}

void TApplication::AddForm(TForm* F) { FForms.push_back(F); }

void TApplication::RemoveForm(TForm* F) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end());
  if (FActiveForm == F) FActiveForm = nullptr;
  if (FMainForm == F) FMainForm = nullptr;
}

void TApplication::SetActiveForm(TForm* F) {
  if (F == FActiveForm) return;
  TForm* old = FActiveForm;
  FActiveForm = F;
  // The notices are delivered as the window system would: an error in a handler is reported.
  if (old != nullptr && !old->IsDestroying()) Guard(old, [&] { old->Activated(false); });
  // The old form's handler may have made another form active, and then F is not told.
  if (F != nullptr && FActiveForm == F && !F->IsDestroying()) Guard(F, [&] { F->Activated(true); });
}
