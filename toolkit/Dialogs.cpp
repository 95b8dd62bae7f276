/*
 * Sends each message box request to the hook while one is set, else to the platform.
 */
#include "toolkit/Dialogs.h"

#include <utility>

#include "toolkit/Platform.h"

namespace {
TMessageBoxHook gHook;
}  // namespace

// An empty function removes the hook.
void SetMessageBoxHook(TMessageBoxHook Hook) { gHook = std::move(Hook); }

int ShowMessageBox(const TMessageBoxRequest& Request) {
  if (gHook) return gHook(Request);
  return Platform().ShowMessageBox(Request);
}
