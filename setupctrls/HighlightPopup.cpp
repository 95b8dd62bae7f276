// The highlight's hover, hold and close behaviour, and where its popup is placed.
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"

namespace {
// A popup without a settings panel opens this far under the board.
constexpr int kGapUnderBoard = 38;
}  // namespace

bool TBoardHighlight::IsLinkedWith(const TBoardHighlight* Other) const {
  return Other != nullptr && IsExactly<TBoardImage>(Parent()) && Other->Parent() == Parent() &&
         Other->FTitle == FTitle && Other->FHighlightType == FHighlightType;
}

std::vector<TBoardHighlight*> TBoardHighlight::LinkedGroup() const {
  std::vector<TBoardHighlight*> group;
  ForEachLinked([&group](TBoardHighlight* h) { group.push_back(h); });
  return group;
}

TPopupForm* TBoardHighlight::GroupPopup() const {
  if (FPopup != nullptr) return FPopup;
  TPopupForm* popup = nullptr;
  ForEachLinked([&popup](TBoardHighlight* h) {
    if (popup == nullptr) popup = h->FPopup;
  });
  return popup;
}

TPopupState TBoardHighlight::PopupState() const {
  const TPopupForm* popup = GroupPopup();
  if (popup == nullptr) return TPopupState::Absent;
  if (!popup->Visible()) return TPopupState::Hidden;
  // Only the highlight that made the popup keeps whether it is held.
  if (!popup->Highlight()->Pinned()) return TPopupState::Open;
  return popup->CloseOnLeave() ? TPopupState::HeldByHover : TPopupState::Held;
}

void TBoardHighlight::PopupStateChanged() {
  RefreshAccessible();
  ForEachLinked([this](TBoardHighlight* h) {
    if (h != this) h->RefreshAccessible();
  });
}

void TBoardHighlight::ForEachLinked(const std::function<void(TBoardHighlight*)>& Fn) const {
  TWinControl* parent = Parent();
  if (!IsExactly<TBoardImage>(parent)) return;
  const int count = parent->ControlCount();
  for (int i = 0; i < count && i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (IsExactly<TBoardHighlight>(c) && IsLinkedWith(static_cast<TBoardHighlight*>(c)))
      Fn(static_cast<TBoardHighlight*>(c));
  }
}

void TBoardHighlight::CMMouseEnter(TCMMouseNotice& Message) {
  if (FHot) return;
  FHot = true;
  Invalidate();
  if (CreatePopup) ShowPopup();
  if (Message.Source == nsRelayed) return;
  ForEachLinked([](TBoardHighlight* h) { h->Perform(TCMMouseEnter(nsRelayed)); });
}

void TBoardHighlight::CMMouseLeave(TCMMouseNotice& Message) {
  if (!FHot) return;
  if (FPopup != nullptr && !FPinned) {
    if (FPopup->PointerInside()) {
      // The mouse went into the popup: keep it until the mouse leaves it.
      FPopup->SetCloseOnLeave(true);
      Pin();
    } else {
      FPopup->Close();
    }
  }
  if (Message.Source == nsRelayed) return;
  ForEachLinked([](TBoardHighlight* h) { h->Perform(TCMMouseLeave(nsRelayed)); });
}

void TBoardHighlight::Click() {
  TGraphicControl::Click();
  Pin();
}

void TBoardHighlight::Pin() {
  if (FPopup != nullptr) {
    FPinned = true;
    CheckMenuEntry(true);
  }
  ForEachLinked([](TBoardHighlight* h) { h->PinPopup(); });
  PopupStateChanged();
}

void TBoardHighlight::PinPopup() {
  if (FPopup == nullptr) return;
  // A hidden window cannot take the focus. A click on a circle whose popup was closed
  // while the mouse stayed on it shows the popup first, lighting the group as entering would.
  if (!FPopup->Visible()) {
    Perform(TCMMouseEnter());
    if (!FPopup->Visible()) FPopup->ShowForm();
  }
  FPinned = true;
  CheckMenuEntry(true);
  FPopup->SetFocus();
}

void TBoardHighlight::ShowPopup() {
  if (FPopup != nullptr) {
    if (!FPopup->Visible()) FPinned = false;
    FPopup->ShowForm();
    return;
  }
  for (int i = 0; Application != nullptr && i < Application->FormCount(); ++i) {
    TForm* f = Application->Forms(i);
    if (f->Caption() == FPopupCaption && f->Tag == static_cast<int>(FHighlightType)) return;
  }

  // Where the panel was laid out on the main window, before the popup takes it.
  const int panelLeft = FRadioPanel != nullptr ? FRadioPanel->Left() : 0;
  const int panelTop = FRadioPanel != nullptr ? FRadioPanel->Top() : 0;
  auto* popup = new TPopupForm(this, this);
  FPopup = popup;
  FPinned = false;
  popup->Build();

  // The popup opens where the panel was laid out on the main window, moved by as much
  // as the board moved when it centred itself; without a panel, under the board. The
  // layout's places count from the window's outer corner, as for a maximised window at
  // the desktop's corner, wherever the window stands.
  int dx = 0, dy = 0;
  TWinControl* parent = Parent();
  if (IsExactly<TBoardImage>(parent)) {
    auto* board = static_cast<TBoardImage*>(parent);
    dx = board->DesignLeft() - panelLeft;
    dy = board->DesignTop() - panelTop;
  }
  if (FRadioPanel == nullptr) {
    dx = 0;
    dy = -((parent != nullptr ? parent->Height() : 0) + kGapUnderBoard);
  }
  const int parentLeft = parent != nullptr ? parent->Left() : 0;
  const int parentTop = parent != nullptr ? parent->Top() : 0;
  const auto* window = parent != nullptr ? dynamic_cast<const TForm*>(parent->Parent()) : nullptr;
  const TPoint corner = window != nullptr ? TPoint{window->Left(), window->Top()} : TPoint{};
  popup->SetBounds(corner.x + parentLeft - dx, corner.y + parentTop - dy, popup->Width(), popup->Height());
  // Kept on the monitor of the circle that opens it.
  popup->KeepOnMonitorAt(ClientToScreen(TPoint{Width() / 2, Height() / 2}));

  popup->ShowForm();
  if (FRadioPanel != nullptr)
    popup->FocusControl(FRadioPanel);
  else
    popup->FocusControl(popup->DoneButton);
}

void TBoardHighlight::SetPopupActive(bool Value, bool Relay) {
  FPopupActive = Value;
  BringToFront();
  Invalidate();
  if (!Relay) return;
  // Each linked highlight comes to the front in turn, which reorders the board's
  // children: the group is taken first, in child order, and updated after.
  for (TBoardHighlight* h : LinkedGroup()) {
    if (h != this) h->SetPopupActive(Value, false);
  }
}

void TBoardHighlight::PopupClosed(TObject*, TCloseAction&) {
  if (IsDestroying()) return;
  CheckMenuEntry(false);
  if (FPopup != nullptr) FPopup->SetCloseOnLeave(false);
  ClearHot();
  ForEachLinked([](TBoardHighlight* h) { h->ClearHot(); });
}

void TBoardHighlight::ClearHot() {
  FHot = false;
  Invalidate();
}

void TBoardHighlight::DoneClick(TObject*) {
  if (FPopup != nullptr) FPopup->Close();
}
