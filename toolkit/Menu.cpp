/*
 * Builds the menu tree. Each item owns its sub-items and points to its parent. The main menu owns
 * a captionless root item that points back to it, so any item finds its menu by walking up to the
 * root. Caption and structure changes reach the form through TMainMenu::Changed, and check marks
 * reach it through the form's MenuItemChecked.
 */
#include "toolkit/Menu.h"

#include <algorithm>

#include "toolkit/Form.h"

namespace {
int gLastCommand = 0;
}  // namespace

// Command numbers count up from 1 with each item made, so the third item made anywhere gets 3.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(++gLastCommand) {}

TMenuItem::~TMenuItem() {
  SetComponentState(csDestroying, true);
  // Sub-items go with their item.
  while (!FItems.empty()) delete FItems.back();
  // Each sub-item the loop above deletes unlinks itself here, which shrinks its parent's list
  // until the loop ends.
  if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  TMainMenu* m = Menu();
  if (m != nullptr && m->Form() != nullptr) m->Form()->MenuItemChecked(*this);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  // An item already in a tree is detached first, and the index is clamped: Insert(99, x) on three
  // items puts x at 3.
  if (Item->FParent != nullptr) Item->FParent->Remove(Item);
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed();
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
  Changed();
}

void TMenuItem::Click(TObject* Sender) {
  // The copy keeps the running handler alive even if it reassigns OnClick.
  const TNotifyEvent handler = OnClick;
  if (handler) handler(Sender);
}

TMainMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->FParent != nullptr) root = root->FParent;
  return root->FMenu;
}

void TMenuItem::Changed() {
  if (TMainMenu* m = Menu()) m->Changed();
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
}

TMainMenu::~TMainMenu() {
  SetComponentState(csDestroying, true);
  // Unlinking the root first stops items deleted below from finding this menu and rebuilding the
  // bar.
  FItems->FMenu = nullptr;
  if (FForm != nullptr) FForm->SetMenu(nullptr);
  delete FItems;
}

void TMainMenu::Changed() {
  if (FForm != nullptr && !IsDestroying()) FForm->MenuChanged();
}
