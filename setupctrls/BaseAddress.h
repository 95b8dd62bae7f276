// The card's base-address switch bank: a row of slide switches, each labelled
// with the address line it decodes and set for the address given as hex text.
#pragma once

#include <cstdint>
#include <string>

#include "setupctrls/OrientedDrawing.h"
#include "toolkit/Font.h"

// Where the parts of the upright bank lie, for a picture of width W and height H.
struct TSwitchGeometry {
  int Y = 0;   // bottom of the black switch body, top of the label band
  int K = 0;   // knob length
  int SW = 0;  // slot width
  int G = 0;   // gap before the first switch
  int P = 0;   // pitch from one switch to the next
  int SlotTop = 0;     // where every slot begins, and an ON knob
  int SlotBottom = 0;  // where every slot ends (exclusive), and an OFF knob
  int DigitRow = 0;    // top of the digits under the "A" of each label
  // Left edge of switch I, counted from 0 at the left of the upright picture.
  int SwitchLeft(int I) const { return I * P + G; }
};

// N switches (1 to 10) whose labels use a font FontHeight pixels high.
TSwitchGeometry SwitchGeometry(int W, int H, int N, int FontHeight);
// The same bank in device pixels, Scale of them a pixel: each figure rounded once, so
// that every switch has the same width and the same distance to the next.
TSwitchGeometry ScaledSwitchGeometry(const TSwitchGeometry& Geometry, double Scale);

// The label font: white 8-point "MS Sans Serif" (or the nearest face the toolkit has).
TFont SwitchLabelFont();

class TBaseAddress : public TOrientedGraphic {
  TK_CLASS_NAME(TBaseAddress)
 public:
  explicit TBaseAddress(TComponent* AOwner);

  // Cleans the hex text, keeps the bits the switches decode and stores the result
  // back as upper-case hex. Throws EConvertError for more than eight significant
  // digits, leaving the address as it was.
  const std::string& BaseAddressStr() const { return FBaseAddressStr; }
  void SetBaseAddressStr(const std::string& Value);
  // The address as a number, holding only switch bits.
  std::int32_t Address() const { return FAddress; }

  // 1 to 10 switches decode the lines A(10 - N) to A9; other values are refused.
  std::uint8_t NumSwitches() const { return FNumSwitches; }
  void SetNumSwitches(int Value);

  TColor SwitchColor() const { return FSwitchColor; }
  void SetSwitchColor(TColor Value);
  // False: a 0 address bit puts its switch ON; True: a 1 bit does.
  bool OnIsOne() const { return FOnIsOne; }
  void SetOnIsOne(bool Value);
  // True puts A9 at the left of the bank, labels included.
  bool LeftToRight() const { return FLeftToRight; }
  void SetLeftToRight(bool Value);

  // The address line that switch I shows, counting switches from the left of the
  // upright drawing.
  int LineOfSwitch(int I) const;
  // Whether switch I stands ON.
  bool SwitchOn(int I) const;
  // The switch met at Position when the drawing is read as it shows: left to right,
  // or top to bottom on its side.
  int SwitchInReadingOrder(int Position) const;
  // Switch I's name after its address line ("A3") and its position ("ON" or "OFF").
  std::string SwitchName(int I) const;
  std::string SwitchPosition(int I) const;
  // The whole bank in one line, in reading order: "A3 ON, A4 ON, ... A9 OFF".
  std::string SwitchPositions() const;
  // Where switch I's slot lies in the control.
  TRect SwitchBounds(int I) const;

 protected:
  void ComposeUpright(TBitmap& Work, int W, int H, double Scale) override;
  // A group named after the address it shows, one check box per switch.
  std::unique_ptr<TControlAccessible> CreateAccessible() override;

 private:
  std::uint8_t FNumSwitches = 7;
  std::int32_t FAddress = 0;
  std::string FBaseAddressStr = "0";
  TColor FSwitchColor = clWhite;
  bool FOnIsOne = false;
  bool FLeftToRight = false;
};
