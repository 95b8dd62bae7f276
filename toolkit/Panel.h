// A windowed container that fills itself with its colour and draws optional bevels.
#pragma once

#include <string>

#include "toolkit/CustomControl.h"

// Holds the bevel and caption fields that Paint draws; each setter repaints only when its value
// changes.
class TCustomPanel : public TCustomControl {
  TK_CLASS_NAME(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* AOwner);

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut V);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut V);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int V);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V);

  void Paint() override;

 private:
  // By default one raised ring of one line width and no inner bevel.
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
  std::string FCaption;
};

// Adds only its class name; the constructor is inherited.
class TPanel : public TCustomPanel {
  TK_CLASS_NAME(TPanel)
 public:
  using TCustomPanel::TCustomPanel;
};
