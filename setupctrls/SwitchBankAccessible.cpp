// What a screen reader hears of the switch bank: a group named after the address it
// shows and described by the whole bank in one line, with one check box per switch,
// named after its address line and checked while it stands ON. The switches come in
// the order the drawing shows them.
#include <memory>
#include <vector>

#include "setupctrls/BaseAddress.h"
#include "toolkit/ControlAccessible.h"
#include "toolkit/Platform.h"

namespace {

// The switch met at one reading position of the bank.
class TSwitchAccessible final : public TAccessibleLeaf {
 public:
  TSwitchAccessible(TBaseAddress& Bank, TControlAccessible& Group, int Position)
      : FBank(Bank), FGroup(Group), FPosition(Position), FLast(TAccessibleReading::Of(*this)) {}
  ~TSwitchAccessible() { Platform().AccessibleGone(*this); }
  TSwitchAccessible(const TSwitchAccessible&) = delete;
  TSwitchAccessible& operator=(const TSwitchAccessible&) = delete;

  TAccessibleRole Role() const override { return TAccessibleRole::CheckBox; }
  std::string Name() const override { return FBank.SwitchName(Switch()); }
  std::string Description() const override { return FBank.SwitchPosition(Switch()); }
  TAccessibleStates States() const override {
    // The bank shows how to set the card; its switches take no input.
    TAccessibleStates states = (FGroup.States() & (asInvisible | asDisabled)) | asCheckable | asReadOnly;
    if (FBank.SwitchOn(Switch())) states |= asChecked;
    return states;
  }
  TRect ScreenBounds() const override {
    const TRect bank = FGroup.ScreenBounds();
    return OffsetRect(FBank.SwitchBounds(Switch()), TPoint{bank.Left, bank.Top});
  }
  TAccessible* Parent() const override { return &FGroup; }

  void Refresh() { ReportAccessibleChanges(*this, FLast); }

 private:
  int Switch() const { return FBank.SwitchInReadingOrder(FPosition); }

  TBaseAddress& FBank;
  TControlAccessible& FGroup;
  int FPosition;
  TAccessibleReading FLast;
};

class TSwitchBankAccessible : public TControlAccessible {
 public:
  explicit TSwitchBankAccessible(TBaseAddress& Bank) : TControlAccessible(Bank) {}

  TAccessibleRole Role() const override { return TAccessibleRole::Grouping; }
  std::string Name() const override {
    return NameOr("Address switches for " + Bank().BaseAddressStr());
  }
  std::string Description() const override { return Bank().SwitchPositions(); }
  int ChildCount() const override { return static_cast<int>(FSwitches.size()); }
  TAccessible* Child(int Index) const override {
    return Index >= 0 && Index < ChildCount() ? FSwitches[static_cast<size_t>(Index)].get() : nullptr;
  }

  void Remember() override {
    MakeSwitches();
    TControlAccessible::Remember();
  }
  void Refresh() override {
    // The switches follow the bank's count also while no screen reader listens, so
    // that the children always match the drawing; the telling is for listeners only.
    if (static_cast<int>(FSwitches.size()) != Bank().NumSwitches()) {
      MakeSwitches();
      ChildrenChanged();
    } else if (Listening()) {
      for (const auto& s : FSwitches) s->Refresh();
    }
    TControlAccessible::Refresh();
  }

 private:
  void MakeSwitches() {
    FSwitches.clear();
    for (int p = 0; p < Bank().NumSwitches(); ++p) FSwitches.push_back(std::make_unique<TSwitchAccessible>(Bank(), *this, p));
  }

  TBaseAddress& Bank() const { return ControlAs<TBaseAddress>(); }

  std::vector<std::unique_ptr<TSwitchAccessible>> FSwitches;
};

}  // namespace

std::unique_ptr<TControlAccessible> TBaseAddress::CreateAccessible() {
  return std::make_unique<TSwitchBankAccessible>(*this);
}
