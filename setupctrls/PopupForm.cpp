#include "setupctrls/PopupForm.h"

#include <algorithm>

#include "setupctrls/BoardHighlight.h"
#include "setupctrls/RadioPanel.h"
#include "toolkit/Button.h"
#include "toolkit/Memo.h"
#include "toolkit/StatusBar.h"

namespace {
// The layout from the bottom of the client area up: the status bar along the bottom
// edge, the buttons standing on it, the explanation a little above them, and the panel
// at the top, one pixel above the explanation.
constexpr int kStatusBarHeight = 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kMemoToButtons = 6;
constexpr int kPanelToMemo = 1;
// Between the side edges and the explanation, Previous and Done.
constexpr int kSideMargin = 6;
// Without a panel: the explanation's height and the window's outer size.
constexpr int kMemoHeightWithoutPanel = 58;
constexpr int kWidthWithoutPanel = 194;
constexpr int kHeightWithoutPanel = 141;
// The popup is never built smaller than this outer size.
constexpr int kSmallestWidth = 194;
constexpr int kSmallestHeight = 122;
}  // namespace

TPopupForm::TPopupForm(TComponent* AOwner, TBoardHighlight* Highlight) : TForm(AOwner), FHighlight(Highlight) {}

void TPopupForm::Build() {
  TRadioPanel* panel = FHighlight->RadioPanel();
  AutoScroll = false;
  SetBorderStyle(bsSizeToolWin);
  SetFormStyle(fsStayOnTop);
  const int memoHeight = panel != nullptr ? panel->MemoHeight : kMemoHeightWithoutPanel;
  if (panel != nullptr)
    TakePanel(memoHeight);
  else
    SetBounds(Left(), Top(), kWidthWithoutPanel, kHeightWithoutPanel);

  SetCaption(FHighlight->PopupCaption());
  SetBounds(Left(), Top(), std::max(kSmallestWidth, Width()), std::max(kSmallestHeight, Height()));
  // The user can enlarge the popup but not make it smaller than it was built.
  SetConstraints(TSizeConstraints{Width(), Height()});
  Tag = static_cast<int>(FHighlight->HighlightType());
  SetPosition(poDesigned);
  OnClose = [highlight = FHighlight](TObject* Sender, TCloseAction& Action) { highlight->PopupClosed(Sender, Action); };

  MakeControls(memoHeight);
  if (panel != nullptr) {
    StatusMemo->Lines().Assign(panel->Lines());
    // A reader that comes to the memo hears the whole explanation, not only its first line.
    StatusMemo->SetAccessibleName(panel->Explanation());
  }
}

void TPopupForm::TakePanel(int MemoHeight) {
  TRadioPanel* panel = FHighlight->RadioPanel();
  OnActivate = panel->OnActivate;
  OnDeactivate = panel->OnDeactivate;
  panel->SetBounds(0, 0, panel->Width(), panel->Height());
  panel->SetVisible(true);
  SetClientWidth(panel->Width());
  SetClientHeight(panel->Height() + kPanelToMemo + MemoHeight + kMemoToButtons + kButtonHeight + kStatusBarHeight);
  panel->SetParent(this);
  panel->SetAnchors(panel->FinalAnchors());
  panel->FFinalAnchorsApplied = true;
}

void TPopupForm::MakeControls(int MemoHeight) {
  const int w = ClientWidth(), h = ClientHeight();
  PopupStatus = new TStatusBar(this);
  PopupStatus->SetName("PopupStatus");
  PopupStatus->SetBounds(0, h - kStatusBarHeight, w, kStatusBarHeight);
  PopupStatus->SetParent(this);
  PopupStatus->SetAnchors({akLeft, akRight, akBottom});
  PopupStatus->SetAccessibleName("Status");

  // Previous and Done keep to their sides when the window is enlarged; Next, anchored
  // to the bottom alone, stays in the middle.
  const int buttonsTop = h - kStatusBarHeight - kButtonHeight;
  PreviousButton = MakeButton("PreviousButton", "Previous", Bounds(kSideMargin, buttonsTop, kButtonWidth, kButtonHeight),
                              {akLeft, akBottom}, &TBoardHighlight::PreviousClick);
  NextButton = MakeButton("NextButton", "Next", Bounds((w - kButtonWidth) / 2, buttonsTop, kButtonWidth, kButtonHeight),
                          {akBottom}, &TBoardHighlight::NextClick);
  DoneButton = MakeButton("DoneButton", "Done",
                          Bounds(w - kSideMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight),
                          {akRight, akBottom}, &TBoardHighlight::DoneClick);

  const int memoBottom = buttonsTop - kMemoToButtons;
  StatusMemo = new TMemo(this);
  StatusMemo->SetName("StatusMemo");
  StatusMemo->SetBounds(kSideMargin, memoBottom - MemoHeight, w - 2 * kSideMargin, MemoHeight);
  StatusMemo->SetParent(this);
  StatusMemo->SetAnchors({akLeft, akTop, akRight, akBottom});
  StatusMemo->SetReadOnly(true);
  StatusMemo->SetScrollBars(ssVertical);
}

TButton* TPopupForm::MakeButton(const char* Name, const char* Caption, const TRect& Bounds, const TAnchors& Anchors,
                                void (TBoardHighlight::*Handler)(TObject*)) {
  auto* button = new TButton(this);
  button->SetName(Name);
  button->SetCaption(Caption);
  button->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  button->SetParent(this);
  button->SetAnchors(Anchors);
  // The buttons act on the highlight that made the popup.
  button->OnClick = [highlight = FHighlight, Handler](TObject* Sender) { (highlight->*Handler)(Sender); };
  return button;
}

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
