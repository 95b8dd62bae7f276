// The program's main window for tests: built on a 1280 x 1024 screen at a known
// outer size, shown, and its board painted once so that the circles have prepared
// their looks and entered their groups in the menu.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "app/MainForm.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/SetupSupporter.h"
#include "support/CircleDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Menu.h"
#include "toolkit/Messages.h"
#include "toolkit/Screen.h"
#include "toolkit/UtilityWindow.h"
#include "toolkit/qt/QtHandles.h"

// Paints the board the way its window would.
inline void PaintBoard(TBoardImage* Board) {
  TBitmap surface;
  surface.SetSize(Board->Width(), Board->Height());
  Board->PaintHandler(surface.Canvas(), Rect(0, 0, Board->Width(), Board->Height()));
}

// Chooses an entry from a list's open drop-down with the keyboard, as the user does.
inline void Choose(TComboBox* Combo, int Index) {
  auto* box = qobject_cast<QComboBox*>(QtWidgetOf(Combo->Handle()));
  ASSERT_NE(box, nullptr);
  box->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* list = box->view();
  list->setCurrentIndex(list->model()->index(Index, 0));
  QTest::keyClick(list, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// Replaces the text of a list's field by typing.
inline void TypeInto(TComboBox* Combo, const char* Text) {
  auto* box = qobject_cast<QComboBox*>(QtWidgetOf(Combo->Handle()));
  ASSERT_NE(box, nullptr);
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), Text);
}

// The Base Address panel's explanation, as its popup shows it.
inline const char* const kBaseText =
    "Enter the base address(in hex, from 100 to 3F0) on the top, then set the card's address switch to match "
    "the one on the bottom.";

class MainWindowTest : public ::testing::Test {
 protected:
  // The mouse comes onto a circle: the popup its group shows.
  static TPopupForm* Hover(TBoardHighlight* Circle) {
    mouse::Enter(Circle);
    QCoreApplication::processEvents();
    return Circle->GroupPopup();
  }
  static TButton* Button(TPopupForm* Popup, const char* Name) {
    return static_cast<TButton*>(Popup->FindComponent(Name));
  }
  TMenuItem* Entry(const char* Name) const { return static_cast<TMenuItem*>(form->FindComponent(Name)); }

  void SetUp() override {
    Screen::SetMonitorsForTesting({TMonitor{Rect(0, 0, 1280, 1024)}});
    form = std::make_unique<TMainForm>(Application);
    form->SetWindowState(wsNormal);
    form->SetBounds(0, 0, 1288, 1002);
    form->ShowForm();
    // The first activation starts the timer that opens the help window 100 ms later.
    // A slow test would see that window take the activation and the focus half-way
    // through; the tests that are about the help window build their own start-up.
    KillTimer(form->SetSup->TimerWindow(), TSetupSupporter::kTimerId);
    QCoreApplication::processEvents();
    PaintBoard(form->BoardImage1);
  }
  void TearDown() override {
    form.reset();
    Screen::SetMonitorsForTesting({});
  }

  std::unique_ptr<TMainForm> form;
};
