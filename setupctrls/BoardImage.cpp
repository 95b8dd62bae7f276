/*
 * Shows the card's picture and keeps the panel's size, aspect ratio and opacity in step with it:
 * every change to the picture, or to Scale, Center, Stretch or Transparent, runs PictureUpdated,
 * which also repaints. The panel records its design position once, at the first resize or paint,
 * and then centres itself on its parent while CenterOnForm is on. With CenterOnForm off, the left
 * button drags the panel instead. WM_BOARDSTART plays a mouse visit and click on the First
 * highlight.
 */
#include "setupctrls/BoardImage.h"

#include <cmath>

#include "setupctrls/BoardHighlight.h"
#include "toolkit/Screen.h"

TBoardImage::TBoardImage(TComponent* AOwner) : TCustomPanel(AOwner) {
  // Assigning through SetPicture fires this notice, so the drawing state is recomputed after every
  // picture change.
  FPicture.OnChange = [this](TObject* Sender) { PictureUpdated(Sender); };
  SetBounds(Left(), Top(), 105, 105);
  FHeightToWidth = 1.0;
  FAutoSize = true;
  FScale = true;
  FMenu = nullptr;
  FCenterOnForm = true;
  FPositionRecorded = false;
  FStretch = false;
}

void TBoardImage::SetScale(bool Value) {
  if (Value == FScale) return;
  FScale = Value;
  PictureUpdated(this);
}

void TBoardImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  PictureUpdated(this);
}

void TBoardImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  PictureUpdated(this);
}

void TBoardImage::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  PictureUpdated(this);
}

void TBoardImage::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  int w = Width(), h = Height();
  // With no picture, CanAutoSize leaves w and h at the current size, so SetBounds changes nothing.
  if (FAutoSize && CanAutoSize(w, h)) SetBounds(Left(), Top(), w, h);
}

bool TBoardImage::CanAutoSize(int& NewWidth, int& NewHeight) const {
  const int pw = FPicture.Width(), ph = FPicture.Height();
  if (pw <= 0 || ph <= 0) return true;
  // Only the sides that alignment leaves free follow the picture: aligned alTop, a 200x150 picture
  // sets the height to 150 and keeps the width.
  if (Align() == alNone || Align() == alLeft || Align() == alRight) NewWidth = pw;
  if (Align() == alNone || Align() == alTop || Align() == alBottom) NewHeight = ph;
  return true;
}

TRect TBoardImage::PictureBounds() const {
  const int pw = FPicture.Width(), ph = FPicture.Height();
  if (FStretch) return Rect(0, 0, Width(), Height());
  // Integer halving: a 105-wide panel and an 80-wide picture give a left edge of 12; a wider
  // picture gets a negative offset.
  if (FCenter) return Bounds((Width() - pw) / 2, (Height() - ph) / 2, pw, ph);
  return Rect(0, 0, pw, ph);
}

void TBoardImage::PictureUpdated(TObject*) {
  const int pw = FPicture.Width(), ph = FPicture.Height();
  if (pw > 0 && ph > 0) {
    // A 200x150 picture gives 0.75; without a picture the previous ratio stays.
    const double ratio = static_cast<double>(ph) / static_cast<double>(pw);
    FHeightToWidth = std::isfinite(ratio) ? ratio : 1.0;
  }
  if (FAutoSize && pw > 0 && ph > 0) SetBounds(Left(), Top(), pw, ph);
  if (TGraphic* g = FPicture.Graphic(); g != nullptr && !g->Empty()) {
    g->Transparent = FTransparent;
    // A picture that covers the whole panel needs no erase before each repaint.
    SetOpaque(!g->Transparent && (FStretch || (g->Width() >= Width() && g->Height() >= Height())));
    if (ApplyPaletteChange() && FPainting) Update();
  } else {
    SetOpaque(false);
  }
  // A change made during a paint is drawn by that paint, so no further repaint is queued for it.
  if (!FPainting) Invalidate();
}

void TBoardImage::RecordDesignPosition() {
  // Recorded only once, so later centring or dragging never overwrites the design position.
  if (FPositionRecorded) return;
  FDesignLeft = Left();
  FDesignTop = Top();
  FPositionRecorded = true;
}

bool TBoardImage::CenterOnParent() {
  if (!FCenterOnForm || IsDesigning() || Parent() == nullptr) return false;
  const TRect before = BoundsRect();
  // The parent's outer size: for a window that includes its frame and menu bar.
  SetBounds((Parent()->Width() - Width()) / 2, (Parent()->Height() - Height()) / 2, Width(), Height());
  return !(BoundsRect() == before);
}

void TBoardImage::AnchorToParentSize(int ParentWidth, int ParentHeight) {
  TCustomPanel::AnchorToParentSize(ParentWidth, ParentHeight);
  // The design position is the one the definition gave, recorded before any centring.
  RecordDesignPosition();
  CenterOnParent();
}

void TBoardImage::Paint() {
  RecordDesignPosition();
  // This pass still draws where the panel was; the panel is drawn again where it now stands.
  if (CenterOnParent()) Invalidate();
  // The earlier flag is put back on both the normal and the exception path, so nested paints keep
  // it correct.
  const bool wasPainting = FPainting;
  FPainting = true;
  try {
    if (TGraphic* g = FPicture.Graphic(); g != nullptr && !g->Empty()) Canvas().StretchDraw(PictureBounds(), g);
  } catch (...) {
    FPainting = wasPainting;
    throw;
  }
  FPainting = wasPainting;
}

void TBoardImage::WndProc(TMessage& Message) {
  if (Message.Msg == WM_BOARDSTART) {
    BoardStart();
    return;
  }
  TCustomPanel::WndProc(Message);
}

void TBoardImage::LButtonDown(TWMMouse& Message) {
  TCustomPanel::LButtonDown(Message);
  FLeftButtonReleased = false;
  // A centred panel is not dragged, because the next centring would undo the move.
  if (FCenterOnForm) return;
  // The drag follows mouse moves while the button is held; the release ends it.
  SetCursor(crHandPoint);
  // Screen coordinates stay fixed while the panel moves under the cursor, which client coordinates
  // would not.
  GetCursorPos(FDragStart);
  FDragLeft = Left();
  FDragTop = Top();
  FDragging = true;
}

void TBoardImage::MouseMove(TWMMouse& Message) {
  TCustomPanel::MouseMove(Message);
  if (!FDragging) return;
  TPoint p;
  GetCursorPos(p);
  SetBounds(FDragLeft + (p.x - FDragStart.x), FDragTop + (p.y - FDragStart.y), Width(), Height());
}

void TBoardImage::LButtonUp(TWMMouse& Message) {
  if (FDragging) {
    // The release position is applied as a last move before the drag ends.
    MouseMove(Message);
    FDragging = false;
  }
  TCustomPanel::LButtonUp(Message);
  SetCursor(crDefault);
  FLeftButtonReleased = true;
}

void TBoardImage::BoardStart() {
  if (FFirst == nullptr) return;
  // The first highlight's own notices, as if the mouse had come and clicked.
  FFirst->Perform(TCMMouseEnter());
  FFirst->Click();
  FFirst->Perform(TCMMouseLeave());
}
