// Which window system the program runs on, chosen before the Qt application object
// is made. The popups are placed beside the circles in screen coordinates and follow
// the pointer's screen position, which an X display gives and a Wayland compositor
// does not; so X is taken whenever there is one, unless the user asked otherwise.
#pragma once

#include <string>

// What the choice depends on. Each text is empty when its variable is unset.
struct TPlatformInputs {
  std::string QtPlatform;        // QT_QPA_PLATFORM, the user's own choice
  std::string PlatformArgument;  // the value of -platform on the command line, if given
  std::string Display;           // DISPLAY: an X display is there
  std::string WaylandDisplay;    // WAYLAND_DISPLAY: a Wayland compositor is there
  std::string SessionType;       // XDG_SESSION_TYPE
};

struct TPlatformChoice {
  std::string Platform;      // the platform to ask Qt for; empty leaves Qt's own choice
  bool WaylandNote = false;  // whether to say why the popups cannot sit beside the circles
};

TPlatformChoice ChoosePlatform(const TPlatformInputs& Inputs);

// The value that follows -platform (or --platform) among the arguments; empty when none.
std::string PlatformArgument(int Argc, const char* const* Argv);

// Reads the environment and the arguments, sets QT_QPA_PLATFORM as chosen and prints
// the note once per process.
void ApplyPlatformChoice(int Argc, const char* const* Argv);
