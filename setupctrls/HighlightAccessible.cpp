// What a screen reader hears of a highlight circle: a button named after its group
// (the Title without ampersands). It reads as expanded while the group's popup is on
// the screen and as checked while the popup is held there; pressing it does what a
// click does when the mouse comes onto the circle.
#include <algorithm>
#include <string>

#include "setupctrls/BoardHighlight.h"
#include "toolkit/ControlAccessible.h"

namespace {

class THighlightAccessible : public TControlAccessible {
 public:
  explicit THighlightAccessible(TBoardHighlight& Highlight) : TControlAccessible(Highlight) {}

  TAccessibleRole Role() const override { return TAccessibleRole::Button; }
  std::string Name() const override {
    return NameOr(Highlight().PopupCaption());
  }
  std::string Description() const override {
    return DescriptionOr(PlaceInGroup());
  }
  TAccessibleStates States() const override {
    TAccessibleStates states = TControlAccessible::States() | asExpandable | asCheckable;
    const TPopupState popup = Highlight().PopupState();
    if (IsShown(popup)) states |= asExpanded;
    if (IsHeld(popup)) states |= asChecked;
    return states;
  }
  bool Pressable() const override { return true; }

 protected:
  // A click always follows the mouse onto the circle, which is what opens a popup
  // that has never been open; the click then holds it.
  void DoPress() override {
    Highlight().Perform(TCMMouseEnter());
    Highlight().Click();
  }

 private:
  // Circles that share one popup sit over different places of the card: which one
  // this is, counted from the top. Nothing for a circle of its own.
  std::string PlaceInGroup() const {
    std::vector<TBoardHighlight*> group = Highlight().LinkedGroup();
    if (group.size() < 2) return std::string();
    std::stable_sort(group.begin(), group.end(), [](const TBoardHighlight* a, const TBoardHighlight* b) {
      return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    const auto place = std::find(group.begin(), group.end(), &Highlight()) - group.begin() + 1;
    const std::string count = std::to_string(group.size());
    return "Circle " + std::to_string(place) + " of " + count + " from the top; all " + count +
           " open the same settings";
  }

  TBoardHighlight& Highlight() const { return ControlAs<TBoardHighlight>(); }
};

}  // namespace

std::unique_ptr<TControlAccessible> TBoardHighlight::CreateAccessible() {
  return std::make_unique<THighlightAccessible>(*this);
}
