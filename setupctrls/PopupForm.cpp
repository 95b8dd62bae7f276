#include "setupctrls/PopupForm.h"

#include "setupctrls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* AOwner, TBoardHighlight* Highlight) : TForm(AOwner), FHighlight(Highlight) {}

void TPopupForm::SetVisible(bool Value) {
  TForm::SetVisible(Value);
  if (FHighlight != nullptr && !FHighlight->IsDestroying()) FHighlight->PopupStateChanged();
}

void TPopupForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATE: WMActivate(static_cast<TWMActivate&>(Message)); break;
    case CM_MOUSELEAVE: CMMouseLeave(static_cast<TCMMouseNotice&>(Message)); break;
    default: TForm::WndProc(Message); break;
  }
}

void TPopupForm::WMActivate(TWMActivate& Message) {
  // The group's circles show whether their popup is the active window.
  if (FHighlight != nullptr && !FHighlight->IsDestroying()) FHighlight->SetPopupActive(Message.Active != WA_INACTIVE, true);
  Message.Result = 0;
}

void TPopupForm::CMMouseLeave(TCMMouseNotice& Message) {
  // The notice also comes when the mouse only moves between the popup's controls or
  // onto the frame, so only a pointer outside the whole window counts as leaving. The
  // window reports the pointer's leaving through the frame too.
  if (!FCloseOnLeave || PointerInside()) {
    TForm::WndProc(Message);
    return;
  }
  Close();
}
