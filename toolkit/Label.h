// A windowless text label, sized to its text unless AutoSize is off. A label made with
// its window's definition, on a parent not yet shown, is sized when the parent is
// first shown: measuring text makes a face of the label's font, and the labels of the
// hidden settings panels would otherwise make theirs before the program's first paint.
#pragma once

#include <string>

#include "toolkit/GraphicControl.h"

class TLabel : public TGraphicControl {
  TK_CLASS_NAME(TLabel)
 public:
  explicit TLabel(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // Transparent labels leave the parent's drawing under their text.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  void SetParent(TWinControl* AParent) override;
  // Whether the label takes its parent's colour; labels do unless a colour is set.
  bool ParentColor = true;

  void Paint() override;

 protected:
  void FontChanged() override;
  void ParentWidgetMade() override;
  // Text to read, its caption the name.
  std::unique_ptr<TControlAccessible> CreateAccessible() override;

 private:
  // Fits the size to the text; a right-justified label keeps its right edge.
  void AdjustBounds();
  // Whether fitting waits: the owner is being loaded and the parent has no window yet.
  bool SizeWaits() const;
  bool FSizePending = false;
  std::string FCaption;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FTransparent = false;
};
