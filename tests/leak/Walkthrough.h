// The walk through the main window's circles and group menus that the leak driver and
// the memory soak repeat, driven as the mouse and the menus do. Each step reports
// through Expect, so a run that did not open what it meant to open fails instead of
// passing unexercised.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "support/CircleDriver.h"
#include "toolkit/Button.h"
#include "toolkit/Menu.h"

namespace walkthrough {

// Counts the failed expectations of a run.
inline int& Failures() {
  static int failures = 0;
  return failures;
}

inline void Expect(bool Condition, const std::string& What) {
  if (Condition) return;
  ++Failures();
  std::fprintf(stderr, "expectation failed: %s\n", What.c_str());
}

// The six circles, one group after the other.
inline std::vector<TBoardHighlight*> Circles(const TMainForm& Form) {
  return {Form.BaseA, Form.BaseB, Form.BaseC, Form.BaseD, Form.IRQ, Form.Load};
}

inline bool PopupShown(const TBoardHighlight* Circle) { return IsShown(Circle->PopupState()); }

inline void ClickButton(const TBoardHighlight* Circle, const char* Name) {
  TPopupForm* p = Circle->GroupPopup();
  Expect(p != nullptr, std::string("a popup to click ") + Name + " on for " + Circle->Name());
  if (p == nullptr) return;
  auto* button = dynamic_cast<TButton*>(p->FindComponent(Name));
  Expect(button != nullptr, std::string(Name) + " on the popup of " + Circle->Name());
  if (button != nullptr) button->Click();
}

inline TMenuItem* Entry(const TMainForm& Form, const char* Name) {
  auto* item = dynamic_cast<TMenuItem*>(Form.FindComponent(Name));
  Expect(item != nullptr, std::string("menu entry ") + Name);
  return item;
}

// One pass over a circle: hover and leave, hover into the popup and out of it,
// hover and click to hold it, then Done. Each stage is checked.
inline void HoverClickDone(TBoardHighlight* Circle) {
  const std::string name = Circle->Name();
  mouse::Enter(Circle);
  Expect(PopupShown(Circle), "hovering " + name + " opens its popup");
  mouse::LeaveOutside(Circle);
  Expect(!PopupShown(Circle), "leaving " + name + " closes its popup");
  mouse::Enter(Circle);
  mouse::LeaveIntoPopup(Circle);
  Expect(PopupShown(Circle), "moving from " + name + " into its popup keeps it");
  mouse::LeavePopup(Circle);
  Expect(!PopupShown(Circle), "leaving the popup of " + name + " closes it");
  mouse::Enter(Circle);
  Circle->Click();
  mouse::LeaveOutside(Circle);
  Expect(PopupShown(Circle), "clicking " + name + " holds its popup");
  ClickButton(Circle, "DoneButton");
  Expect(!PopupShown(Circle), "Done closes the popup of " + name);
}

// Opens a group through its menu entry, steps to the next group and back, and
// closes the held popup through the entry again.
inline void MenuNextPrevious(TMainForm& Form, const char* EntryName, TBoardHighlight* Circle) {
  TMenuItem* entry = Entry(Form, EntryName);
  if (entry == nullptr) return;
  entry->Click();
  Expect(PopupShown(Circle) && entry->Checked(), std::string(EntryName) + " opens and holds its popup");
  ClickButton(Circle, "NextButton");
  Expect(!PopupShown(Circle), std::string("Next leaves ") + EntryName);
  for (TBoardHighlight* h : Circles(Form)) {
    if (PopupShown(h)) {
      ClickButton(h, "PreviousButton");
      break;
    }
  }
  Expect(PopupShown(Circle), std::string("Previous comes back to ") + EntryName);
  entry->Click();
  Expect(!PopupShown(Circle) && !entry->Checked(), std::string(EntryName) + " again closes its popup");
}

}  // namespace walkthrough
