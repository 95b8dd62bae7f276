#include "toolkit/qt/PlatformChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The sentence printed on standard error when the program runs on Wayland.
const char* const kWaylandNote =
    "On Wayland a program cannot place its own windows, so the settings popups open where the compositor puts "
    "them instead of beside the circles on the card.";

// Whether a platform request (a name, or a list separated by ';' whose first entry Qt
// tries first, each optionally followed by ':' and options) starts on Wayland.
bool AsksForWayland(const std::string& Request) {
  return Request.compare(0, 7, "wayland") == 0;
}

std::string Environment(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr ? value : "";
}
}  // namespace

TPlatformChoice ChoosePlatform(const TPlatformInputs& Inputs) {
  const bool waylandThere = !Inputs.WaylandDisplay.empty() || Inputs.SessionType == "wayland";
  TPlatformChoice choice;
  // The user's own choice wins; the command line's over the environment's, as in Qt.
  const std::string& asked = !Inputs.PlatformArgument.empty() ? Inputs.PlatformArgument : Inputs.QtPlatform;
  if (!asked.empty()) {
    choice.WaylandNote = waylandThere && AsksForWayland(asked);
    return choice;
  }
  if (!Inputs.Display.empty()) {
    choice.Platform = "xcb";
  } else if (waylandThere) {
    choice.Platform = "wayland";
    choice.WaylandNote = true;
  }
  return choice;
}

std::string PlatformArgument(int Argc, const char* const* Argv) {
  std::string found;
  for (int i = 1; i + 1 < Argc; ++i) {
    if (std::strcmp(Argv[i], "-platform") == 0 || std::strcmp(Argv[i], "--platform") == 0) found = Argv[++i];
  }
  return found;
}

void ApplyPlatformChoice(int Argc, const char* const* Argv) {
  TPlatformInputs inputs;
  inputs.QtPlatform = Environment("QT_QPA_PLATFORM");
  inputs.PlatformArgument = PlatformArgument(Argc, Argv);
  inputs.Display = Environment("DISPLAY");
  inputs.WaylandDisplay = Environment("WAYLAND_DISPLAY");
  inputs.SessionType = Environment("XDG_SESSION_TYPE");
  const TPlatformChoice choice = ChoosePlatform(inputs);
  if (!choice.Platform.empty()) setenv("QT_QPA_PLATFORM", choice.Platform.c_str(), 1);
  static bool noted = false;
  if (choice.WaylandNote && !noted) {
    noted = true;
    std::fprintf(stderr, "%s\n", kWaylandNote);
  }
}
