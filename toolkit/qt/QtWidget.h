// The platform widget of one windowed control: a QWidget of the control's kind, which
// this adapter owns. It mirrors what the control sets into the QWidget and reports the
// QWidget's events to the control as messages.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "toolkit/Platform.h"
#include "toolkit/qt/QtLink.h"

class TQtWidget : public QObject, public TQtLink, public TPlatformWidget {
 public:
  // Takes Widget and watches its enter, leave and resize events.
  TQtWidget(TMessageClient& Client, QWidget* Widget);
  ~TQtWidget() override;

  QWidget* Widget() const { return FWidget.data(); }

  void DetachClient() override { Detach(); }
  void SetParent(TPlatformWidget* Parent) override;
  void SetBounds(const TRect& Bounds) override;
  void SetVisible(bool Visible) override;
  bool IsShowing() const override;
  void StackUnder(TPlatformWidget& Sibling) override;
  void Raise() override;
  void SetEnabled(bool Enabled) override;
  void SetFont(const TFont& Font) override;
  void SetCursor(TCursor Cursor) override;
  void SetTabStop(bool TabStop) override;
  void SetFocus() override;
  void Invalidate() override;
  void InvalidateRect(const TRect& R) override;
  void Repaint() override;
  TPoint ScreenOrigin() const override;

  // What a kind does not show it leaves alone; the kinds override what they show.
  void SetColor(TColor) override {}
  void SetText(const std::string&) override {}
  void SetReadOnly(bool) override {}
  void SetMaxLength(int) override {}
  void SetScrollBars(TScrollStyle) override {}
  void SetWordWrap(bool) override {}
  void SetItems(const std::vector<std::string>&) override {}
  void SetSelection(int, const std::string&) override {}
  void SetDropDownCount(int) override {}
  void SetDefault(bool) override {}
  void SetBevel(bool) override {}
  void SetDocument(std::shared_ptr<const RtfDocument>, const TFont&) override {}
  void TypeKey(char) override {}
  void SetAccessibleText(const std::string& Name, const std::string& Description) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // A guarded pointer: Qt frees a child widget with its parent.
  QPointer<QWidget> FWidget;
  // The pointer left and its leaving is not reported yet (where positions are unknown).
  bool FLeavePending = false;
};

// The widget kinds, each in a file of its own.
std::unique_ptr<TPlatformWidget> CreateQtPaintWidget(TMessageClient& Client);
// Whether the object is the widget of a control that paints itself.
bool IsQtPaintWidget(const QObject* Object);
std::unique_ptr<TPlatformWidget> CreateQtButton(TMessageClient& Client);
std::unique_ptr<TPlatformWidget> CreateQtEditBox(TMessageClient& Client);
std::unique_ptr<TPlatformWidget> CreateQtComboBox(TMessageClient& Client);
std::unique_ptr<TPlatformWidget> CreateQtMemo(TMessageClient& Client);
std::unique_ptr<TPlatformWidget> CreateQtRichText(TMessageClient& Client);
std::unique_ptr<TPlatformWidget> CreateQtStatusBar(TMessageClient& Client);
