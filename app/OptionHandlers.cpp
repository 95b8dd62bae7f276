// The handlers that keep each settings panel's list, edit box and drawing in step.
#include "app/BaseAddressInput.h"
#include "app/MainForm.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/TwoJumper.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Label.h"
#include "toolkit/Strings.h"

// The IRQ jumper bank, built on the first entry into the IRQ panel; indexes 1 to 11.
TTwoJumper* IRQJumpers[12] = {};
TLabel* IRQLabels[12] = {};

namespace {
constexpr int kIRQLines = 11;
const char* const kIRQCaptions[kIRQLines + 1] = {"",     "IRQ2",  "IRQ3",  "IRQ4",  "IRQ5",  "IRQ6",
                                                 "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15"};
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
}  // namespace

void TMainForm::BaseEditKeyPress(TObject*, char& Key) {
  // Hex digits go in upper case; Backspace goes through.
  if (Key >= 'a' && Key <= 'f') {
    Key = static_cast<char>(Key - 'a' + 'A');
    return;
  }
  if (Key == kBackspace || HexDigitValue(Key) >= 0) return;
  if (Key == kEnter) {
    BaseEdit->SetText(NormaliseBaseAddress(BaseEdit->Text()));
    BaseBA->SetBaseAddressStr(BaseEdit->Text());
    AnnounceSwitches();
  }
  Key = 0;
}

void TMainForm::IRQPanelEnter(TObject*) {
  if (IRQJumpers[1] == nullptr) {
    for (int k = 1; k <= kIRQLines; ++k) {
      auto* jumper = new TTwoJumper(this);
      IRQJumpers[k] = jumper;
      jumper->Tag = k;
      jumper->SetBounds(80, 18 * (k - 1), jumper->Width(), jumper->Height());
      jumper->SetParent(IRQPanel);
      jumper->OnClick = [this](TObject* Sender) { IRQJumperClick(Sender); };
      // Named after the line it selects, as the label beside it reads.
      jumper->SetAccessibleName(kIRQCaptions[k]);
      auto* label = new TLabel(this);
      IRQLabels[k] = label;
      label->SetBounds(120, 18 * (k - 1) + 2, label->Width(), label->Height());
      label->SetParent(IRQPanel);
    }
    for (int k = 1; k <= kIRQLines; ++k) IRQLabels[k]->SetCaption(kIRQCaptions[k]);
  }
  for (int k = 1; k <= kIRQLines; ++k) IRQJumpers[k]->SetClosed(false);
  IRQBox->SetItemIndex(0);
}

void TMainForm::IRQJumperClick(TObject* Sender) {
  auto* jumper = dynamic_cast<TTwoJumper*>(Sender);
  if (jumper == nullptr) throw EInvalidCast();
  IRQBox->SetItemIndex(jumper->Closed() ? jumper->Tag : 0);
  for (int k = 1; k <= kIRQLines; ++k) IRQJumpers[k]->SetClosed(k == IRQBox->ItemIndex());
  AnnounceIRQJumpers();
}

void TMainForm::IRQBoxChange(TObject*) {
  const int closed = ClosedIRQJumper();
  for (int k = 1; k <= kIRQLines; ++k) {
    if (IRQJumpers[k] != nullptr) IRQJumpers[k]->SetClosed(k == IRQBox->ItemIndex());
  }
  if (ClosedIRQJumper() != closed) AnnounceIRQJumpers();
}

void TMainForm::LoadBoxChange(TObject*) {
  // No entry selected (typed text that names none) shows the jumper open.
  const bool closed = LoadJumper->Closed();
  LoadJumper->SetClosed(LoadBox->ItemIndex() == 1);
  if (LoadJumper->Closed() != closed) AnnounceLoadJumper();
}

void TMainForm::LoadJumperClick(TObject*) {
  LoadBox->SetItemIndex(LoadJumper->Closed() ? 1 : 0);
  AnnounceLoadJumper();
}

void TMainForm::LoadPanelEnter(TObject*) {
  LoadBox->SetItemIndex(0);
  LoadJumper->SetClosed(false);
}

// A screen reader hears what a drawing shows once the user changed it (the jumpers only
// when one moved); the focus stays in the field the user changed, away from the drawing.
void TMainForm::AnnounceSwitches() { BasePanel->Announce("Switches " + BaseBA->SwitchPositions()); }

void TMainForm::AnnounceIRQJumpers() {
  const int k = ClosedIRQJumper();
  IRQPanel->Announce(k != 0 ? std::string("Jumper ") + kIRQCaptions[k] + " closed" : std::string("All IRQ jumpers open"));
}

int TMainForm::ClosedIRQJumper() const {
  for (int k = 1; k <= kIRQLines; ++k) {
    if (IRQJumpers[k] != nullptr && IRQJumpers[k]->Closed()) return k;
  }
  return 0;
}

void TMainForm::AnnounceLoadJumper() {
  LoadPanel->Announce("Jumper " + Label29->Caption() + (LoadJumper->Closed() ? " closed" : " open"));
}
