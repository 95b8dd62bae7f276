// The command line: the program's own options, the toolkit's options passed through,
// and mistakes, from argument vectors to the action, exit status and printed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLineAction;

struct Case {
  std::vector<const char*> Arguments;  // after the program name
  Action Expected;
  // For Fail: the error line up to "; see"; for the others unused.
  const char* Error = "";
};

const Case kCases[] = {
    // With no argument nothing changes.
    {{}, Action::Run},
    // The program's own options; the first that decides wins.
    {{"--help"}, Action::PrintHelp},
    {{"-h"}, Action::PrintHelp},
    {{"--version"}, Action::PrintVersion},
    {{"--help", "--bogus"}, Action::PrintHelp},
    {{"--version", "--help"}, Action::PrintVersion},
    {{"-platform", "offscreen", "--help"}, Action::PrintHelp},
    {{"--bogus", "--help"}, Action::Fail, "unknown option '--bogus'"},
    // The toolkit's options, with one dash or two, and their values.
    {{"-platform", "offscreen"}, Action::Run},
    {{"--platform", "offscreen"}, Action::Run},
    {{"-display", ":1"}, Action::Run},
    {{"-geometry", "640x480+10+10", "-qwindowgeometry", "800x600"}, Action::Run},
    {{"-style", "fusion", "-reverse"}, Action::Run},
    {{"-style=fusion", "--stylesheet=look.qss", "-qmljsdebugger=port:1234"}, Action::Run},
    {{"-platformtheme", "gtk3", "-platformpluginpath", "/opt/plugins", "-plugin", "evdevtablet"}, Action::Run},
    {{"-qwindowtitle", "Card setup", "-qwindowicon", "card", "-title", "t", "-icon", "i"}, Action::Run},
    {{"-session", "id_key", "-name", "setup", "-visual", "TrueColor", "-nograb", "-dograb"}, Action::Run},
    {{"-widgetcount", "-testability"}, Action::Run},
    // A value is the toolkit's even when it looks like an option of the program's.
    {{"-qwindowtitle", "--help"}, Action::Run},
    {{"-platform", "--version", "--bogus"}, Action::Fail, "unknown option '--bogus'"},
    // "--" ends the options, and the program takes no other argument.
    {{"--"}, Action::Run},
    {{"--", "-reverse"}, Action::Fail, "unexpected argument '-reverse'"},
    {{"card.txt"}, Action::Fail, "unexpected argument 'card.txt'"},
    {{"-"}, Action::Fail, "unexpected argument '-'"},
    {{""}, Action::Fail, "unexpected argument ''"},
    // Mistakes.
    {{"--bogus"}, Action::Fail, "unknown option '--bogus'"},
    {{"-v"}, Action::Fail, "unknown option '-v'"},
    {{"-help"}, Action::Fail, "unknown option '-help'"},
    {{"---platform", "xcb"}, Action::Fail, "unknown option '---platform'"},
    {{"-platform"}, Action::Fail, "option '-platform' needs a value"},
    {{"-reverse", "-style"}, Action::Fail, "option '-style' needs a value"},
    // The toolkit takes "=value" only where it says so.
    {{"-platform=offscreen"}, Action::Fail, "unknown option '-platform=offscreen'"},
    {{"-reverse=1"}, Action::Fail, "unknown option '-reverse=1'"},
    {{"-Platform", "xcb"}, Action::Fail, "unknown option '-Platform'"},
};

// "srx8t-settings X.Y.Z" and a newline, X, Y and Z whole numbers.
bool IsVersionLine(const std::string& Text) {
  const std::string prefix = "srx8t-settings ";
  if (Text.rfind(prefix, 0) != 0 || Text.size() <= prefix.size() + 1 || Text.back() != '\n') return false;
  const std::string version = Text.substr(prefix.size(), Text.size() - prefix.size() - 1);
  return version.find_first_not_of("0123456789.") == std::string::npos &&
         std::count(version.begin(), version.end(), '.') == 2 && version.front() != '.' && version.back() != '.' &&
         version.find("..") == std::string::npos;
}

std::string Describe(const Case& C) {
  std::string text = "srx8t-settings";
  for (const char* argument : C.Arguments) text += std::string(" [") + argument + "]";
  return text;
}

}  // namespace

TEST(CommandLine, ArgumentVectorsGiveActionStatusAndText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    std::vector<const char*> argv = {"/usr/bin/srx8t-settings"};
    argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
    argv.push_back(nullptr);
    const CommandLineOutcome outcome = ReadCommandLine(static_cast<int>(argv.size()) - 1, argv.data());

    EXPECT_EQ(outcome.Action, c.Expected);
    switch (c.Expected) {
      case Action::Run:
        EXPECT_EQ(outcome.Output, "");
        EXPECT_EQ(outcome.Error, "");
        break;
      case Action::PrintHelp:
        EXPECT_EQ(outcome.ExitStatus, 0);
        EXPECT_EQ(outcome.Output.rfind("Usage: srx8t-settings [OPTION]...\n", 0), 0u) << outcome.Output;
        EXPECT_NE(outcome.Output.find("--version"), std::string::npos);
        EXPECT_NE(outcome.Output.find("srx8t-settings(1)"), std::string::npos);
        EXPECT_EQ(outcome.Error, "");
        break;
      case Action::PrintVersion:
        EXPECT_EQ(outcome.ExitStatus, 0);
        EXPECT_TRUE(IsVersionLine(outcome.Output)) << outcome.Output;
        EXPECT_EQ(outcome.Error, "");
        break;
      case Action::Fail:
        EXPECT_EQ(outcome.ExitStatus, 2);
        EXPECT_EQ(outcome.Output, "");
        EXPECT_EQ(outcome.Error, "srx8t-settings: " + std::string(c.Error) + "; see 'srx8t-settings --help'\n");
        break;
    }
  }
}
