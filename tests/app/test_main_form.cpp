// The main window as its definition builds it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <set>

#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SupportForms.h"
#include "support/MainWindowFixture.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"

namespace {
std::unique_ptr<TBitmap> RenderBoard(TBoardImage* board) {
  auto surface = std::make_unique<TBitmap>();
  surface->SetSize(board->Width(), board->Height());
  board->PaintHandler(surface->Canvas(), Rect(0, 0, board->Width(), board->Height()));
  return surface;
}

std::vector<std::string> Captions(TMenuItem* parent) {
  std::vector<std::string> out;
  for (int i = 0; i < parent->Count(); ++i) out.push_back(parent->Items(i)->Caption());
  return out;
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { form = std::make_unique<TMainForm>(Application); }
  std::unique_ptr<TMainForm> form;
};
}  // namespace

TEST_F(MainWindow, WindowAndMenusAsDefined) {
  EXPECT_EQ(form->Caption(), "Setup");
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_EQ(form->Position(), poScreenCenter);
  EXPECT_EQ(form->NormalBounds(), Bounds(333, 223, 831, 645));
  EXPECT_EQ(form->Color(), clWhite);
  EXPECT_EQ(form->Font().PixelHeight(), 11);
  EXPECT_EQ(MainForm, form.get());
  ASSERT_EQ(form->Menu(), form->MainMenu1);
  EXPECT_EQ(Captions(form->MainMenu1->Items()), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_EQ(Captions(form->File1), (std::vector<std::string>{"&Exit"}));
  EXPECT_EQ(Captions(form->Help1), (std::vector<std::string>{"H&ow to use this program", "&Technical Support"}));
  EXPECT_EQ(form->FindComponent("Exit2"), form->Exit2);
}

TEST_F(MainWindow, HighlightsSitOnTheBoard) {
  struct Case {
    TBoardHighlight* TMainForm::*Field;
    TRect Bounds;
    const char* Title;
  };
  const Case cases[] = {
      {&TMainForm::BaseA, Bounds(120, 50, 48, 23), "&Base Address"},
      {&TMainForm::IRQ, Bounds(5, 181, 60, 84), "&IRQ Level"},
      {&TMainForm::Load, Bounds(452, 204, 69, 17), "&Load"},
      {&TMainForm::BaseB, Bounds(120, 114, 48, 23), "&Base Address"},
      {&TMainForm::BaseC, Bounds(120, 178, 48, 23), "&Base Address"},
      {&TMainForm::BaseD, Bounds(120, 242, 48, 23), "&Base Address"},
  };
  TBoardImage* board = form->BoardImage1;
  ASSERT_EQ(board->ControlCount(), 6);
  for (int i = 0; i < 6; ++i) {
    TBoardHighlight* h = form.get()->*cases[i].Field;
    EXPECT_EQ(board->Controls(i), h);
    EXPECT_EQ(h->BoundsRect(), cases[i].Bounds) << cases[i].Title;
    EXPECT_EQ(h->Title(), cases[i].Title);
    EXPECT_EQ(h->HighlightType(), htSettings);
  }
  EXPECT_EQ(board->BoundsRect(), Bounds(166, 122, 600, 362));
  EXPECT_EQ(board->First(), form->BaseA);
  EXPECT_EQ(board->Menu(), form->MainMenu1);
  EXPECT_TRUE(board->Stretch());
  EXPECT_EQ(board->Picture().Width(), 600);
  EXPECT_EQ(board->Picture().Height(), 362);
}

TEST_F(MainWindow, FirstPaintCentresTheBoardAndPreparesEachLook) {
  form->SetWindowState(wsNormal);
  form->SetBounds(0, 0, 1288, 1002);
  TBoardImage* board = form->BoardImage1;
  const std::unique_ptr<TBitmap> painted = RenderBoard(board);
  const TCanvas& picture = board->Picture().Bitmap()->Canvas();
  EXPECT_EQ(board->Left(), 344);
  EXPECT_EQ(board->Top(), 320);
  EXPECT_EQ(board->DesignLeft(), 166);
  EXPECT_EQ(board->DesignTop(), 122);
  for (int i = 0; i < board->ControlCount(); ++i) {
    auto* h = static_cast<TBoardHighlight*>(board->Controls(i));
    EXPECT_TRUE(h->Prepared());
    // Outside the ellipse the look is the card picture as it lay under the circle.
    const TBitmap& look = h->NormalBitmap();
    ASSERT_EQ(look.Width(), h->Width());
    const std::uint8_t* corner = look.ScanLine(0);
    const TColor beneath = picture.Pixel(h->Left(), h->Top());
    EXPECT_EQ(corner[2], GetRValue(beneath));
    EXPECT_EQ(corner[1], GetGValue(beneath));
    EXPECT_EQ(corner[0], GetBValue(beneath));
    // The centre is tinted yellow: more red and green than the picture, less blue.
    const TColor centre = painted->Canvas().Pixel(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2);
    const TColor under = picture.Pixel(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2);
    EXPECT_GE(GetRValue(centre), GetRValue(under));
    EXPECT_LE(GetBValue(centre), GetBValue(under));
  }
  // The circles entered their group in the menu bar before Help.
  EXPECT_EQ(Captions(form->MainMenu1->Items()), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
}

// The card picture is read from the program's resources each time a window is built,
// the same every time: the memory it was read from is given back after the first.
TEST_F(MainWindow, EveryWindowShowsTheSameCardPicture) {
  auto second = std::make_unique<TMainForm>(Application);
  const TBitmap& first = *form->BoardImage1->Picture().Bitmap();
  const TBitmap& again = *second->BoardImage1->Picture().Bitmap();
  ASSERT_EQ(first.Width(), 600);
  ASSERT_EQ(first.Height(), 362);
  ASSERT_EQ(again.Width(), 600);
  ASSERT_EQ(again.Height(), 362);
  std::set<TColor> colours;
  for (int y = 0; y < 362; y += 7) {
    for (int x = 0; x < 600; x += 5) {
      const TColor c = first.Canvas().Pixel(x, y);
      ASSERT_EQ(again.Canvas().Pixel(x, y), c) << "at " << x << "," << y;
      colours.insert(c);
    }
  }
  // A photograph, not an empty page.
  EXPECT_GT(colours.size(), 100u);
  second.reset();
  MainForm = form.get();
}

TEST_F(MainWindow, OpensMaximisedAndRestoresToItsNormalSizeCentred) {
  form->ShowForm();
  QCoreApplication::processEvents();
  EXPECT_GT(form->Width(), 1000);
  form->SetWindowState(wsNormal);
  for (int i = 0; i < 20 && form->Width() > 1000; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(form->BoundsRect(), Bounds((1280 - 831) / 2, (1024 - 645) / 2, 831, 645));
}

TEST_F(MainWindow, FileExitClosesTheWindow) {
  form->ShowForm();
  ASSERT_TRUE(form->Visible());
  form->Exit2->Click();
  EXPECT_FALSE(form->Visible());
}

// Everything the window made on the way is freed with it, whatever is on the screen:
// the popups (owned by their circles, carrying panels the window owns) and the
// supporter's windows.
TEST_F(MainWindowTest, FreeingTheWindowWithEveryWindowOpenFreesThemAll) {
  ASSERT_NE(form->SetSup->HelpForm(), nullptr);
  const int formsBefore = Application->FormCount();
  for (const char* entry : {"BaseAddress1", "IRQLevel1", "Load1"})
    static_cast<TMenuItem*>(form->FindComponent(entry))->Click();
  form->Howtousethisprogram1->Click();
  form->TechnicalSupport1->Click();
  QCoreApplication::processEvents();
  for (TBoardHighlight* h : {form->BaseA, form->IRQ, form->Load}) ASSERT_TRUE(h->Popup()->Visible()) << h->Name();
  ASSERT_TRUE(form->SetSup->HelpForm()->Visible());
  ASSERT_TRUE(form->SetSup->TechForm()->Visible());
  ASSERT_EQ(Application->FormCount(), formsBefore + 3);

  form.reset();
  QCoreApplication::processEvents();
  // The main window, its help and support windows and the three popups are gone.
  EXPECT_EQ(Application->FormCount(), formsBefore - 3);
}
