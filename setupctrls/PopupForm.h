// The floating window that carries a highlight group's settings panel.
#pragma once

#include "toolkit/Form.h"

class TBoardHighlight;
class TButton;
class TMemo;
class TStatusBar;

class TPopupForm : public TForm {
  TK_CLASS_NAME(TPopupForm)
 public:
  // Built in code, owned by the highlight that creates it.
  TPopupForm(TComponent* AOwner, TBoardHighlight* Highlight);

  TStatusBar* PopupStatus = nullptr;
  TButton* PreviousButton = nullptr;
  TButton* NextButton = nullptr;
  TButton* DoneButton = nullptr;
  TMemo* StatusMemo = nullptr;

  TBoardHighlight* Highlight() const { return FHighlight; }
  // Makes the popup a resizable tool window that stays on top, captioned and tagged
  // after the group, and fills it: the group's settings panel moved in from the main
  // window at the top, the explanation under it, then Previous, Next and Done, and the
  // status bar along the bottom, all acting on the highlight that made it. Without a
  // panel the explanation is empty and the window gets a size of its own. The window
  // stays hidden, and where it is placed is the highlight's business.
  void Build();
  // Close the popup when the mouse leaves it (set when the mouse came in from the circle).
  bool CloseOnLeave() const { return FCloseOnLeave; }
  void SetCloseOnLeave(bool Value) { FCloseOnLeave = Value; }
  // Hiding the popup also tells the group's circles, which read as open while it shows.
  void SetVisible(bool Value) override;

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void WMActivate(TWMActivate& Message);
  void CMMouseLeave(TCMMouseNotice& Message);
  // Moves the highlight's panel in and sizes the client area around it and the controls
  // below it, whose explanation is MemoHeight high.
  void TakePanel(int MemoHeight);
  // The status bar, the buttons and the explanation, laid out from the bottom of the client area.
  void MakeControls(int MemoHeight);
  TButton* MakeButton(const char* Name, const char* Caption, const TRect& Bounds, const TAnchors& Anchors,
                      void (TBoardHighlight::*Handler)(TObject*));

  TBoardHighlight* FHighlight;
  bool FCloseOnLeave = false;
};
