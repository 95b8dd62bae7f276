// The link from a Qt widget or window to the portable client it reports to. The
// glue reaches the portable side only through it, and a detached link reaches nothing.
#pragma once

#include <QWidget>

#include "toolkit/Platform.h"

class TQtLink {
 public:
  explicit TQtLink(TMessageClient& Client) : FClient(&Client) {}
  virtual ~TQtLink() = default;
  TQtLink(const TQtLink&) = delete;
  TQtLink& operator=(const TQtLink&) = delete;

  void Detach() { FClient = nullptr; }
  // From now on messages go to Client.
  void Bind(TMessageClient& Client) { FClient = &Client; }
  // Hands the message to the client, when there still is one.
  void Deliver(TMessage& Message) const {
    if (FClient != nullptr) FClient->PlatformMessage(Message);
  }
  void Deliver(TMessage&& Message) const { Deliver(Message); }

  // Marks Widget as standing for this link.
  void Attach(QWidget& Widget);
  // The link of the widget or of its nearest ancestor that has one, or nullptr.
  static const TQtLink* Find(const QWidget* Widget);

 private:
  TMessageClient* FClient;
};
