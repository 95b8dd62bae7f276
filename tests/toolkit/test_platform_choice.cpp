// The choice of window system before the Qt application object is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/qt/PlatformChoice.h"

TEST(PlatformChoice, XWhenThereIsOneTheUsersChoiceAlwaysAndWaylandWithANote) {
  struct Case {
    const char* Name;
    // An empty string stands for an unset variable or an absent argument.
    TPlatformInputs Inputs;  // QT_QPA_PLATFORM, -platform, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
    std::string Platform;
    bool Note;
  };
  // When DISPLAY is set and the user chose nothing, X is picked. Wayland is picked only when there
  // is no DISPLAY, and then with a note. When the user chose, Platform stays empty, and the note
  // depends on whether that choice puts Wayland first while a compositor is there.
  const Case Cases[] = {
      {"X alone", {"", "", ":0", "", "x11"}, "xcb", false},
      {"X beside Wayland", {"", "", ":0", "wayland-0", "wayland"}, "xcb", false},
      {"X in a Wayland session without its socket named", {"", "", ":0", "", "wayland"}, "xcb", false},
      {"Wayland alone", {"", "", "", "wayland-0", "wayland"}, "wayland", true},
      {"Wayland socket without a session type", {"", "", "", "/run/user/1000/wayland-1", ""}, "wayland", true},
      {"Wayland session with the default socket", {"", "", "", "", "wayland"}, "wayland", true},
      {"no display at all", {"", "", "", "", ""}, "", false},
      {"user's variable: X", {"xcb", "", ":0", "wayland-0", "wayland"}, "", false},
      {"user's variable: Wayland beside X", {"wayland", "", ":0", "wayland-0", "wayland"}, "", true},
      {"user's variable: Wayland with options", {"wayland-egl:foo", "", "", "wayland-0", ""}, "", true},
      {"user's variable: a list that tries Wayland first", {"wayland;xcb", "", ":0", "wayland-0", ""}, "", true},
      {"user's variable: Wayland first, but no compositor", {"wayland;xcb", "", ":0", "", "x11"}, "", false},
      {"user's variable: headless", {"offscreen", "", "", "wayland-0", ""}, "", false},
      {"argument over the variable: X", {"wayland", "xcb", ":0", "wayland-0", ""}, "", false},
      {"argument over the variable: Wayland", {"xcb", "wayland", ":0", "wayland-0", ""}, "", true},
      {"argument alone", {"", "offscreen", ":0", "", ""}, "", false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // The inputs decide both the platform to set and whether a Wayland note is due.
    const TPlatformChoice choice = ChoosePlatform(K.Inputs);
    EXPECT_EQ(choice.Platform, K.Platform);
    EXPECT_EQ(choice.WaylandNote, K.Note);
  }
}

TEST(PlatformChoice, PlatformArgumentIsTheValueAfterTheOption) {
  struct Case {
    const char* Name;
    std::vector<const char*> Argv;
    std::string Expected;
  };
  // -platform and --platform both count, and the last one given wins. The option itself can't be
  // argv[0], and a missing value gives "".
  const Case Cases[] = {
      {"none", {"prog"}, ""},
      {"single dash", {"prog", "-platform", "xcb"}, "xcb"},
      {"double dash", {"prog", "--platform", "wayland"}, "wayland"},
      {"among others", {"prog", "-style", "fusion", "-platform", "offscreen:size=10x10", "-reverse"},
       "offscreen:size=10x10"},
      {"the last one counts", {"prog", "-platform", "xcb", "-platform", "wayland"}, "wayland"},
      {"option without a value", {"prog", "-platform"}, ""},
      {"the program's own name is no option", {"-platform", "xcb"}, ""},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Argv's size and data stand in for main's argc and argv.
    EXPECT_EQ(PlatformArgument(static_cast<int>(K.Argv.size()), K.Argv.data()), K.Expected);
  }
}
