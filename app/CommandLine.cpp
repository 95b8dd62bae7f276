// The program's command line. See CommandLine.h.
#include "CommandLine.h"

#include <utility>

#ifndef SRX_VERSION
#error "SRX_VERSION must be defined by the build"
#endif

namespace {

const char kProgramName[] = "srx8t-settings";

const char kHelpText[] =
    "Usage: srx8t-settings [OPTION]...\n"
    "Shows the Kelmory SRX-8T serial interface card and how to set its base\n"
    "address switches, IRQ jumpers and line termination jumpers.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The toolkit's window system options are accepted too, among them\n"
    "-platform NAME, -display DISPLAY, -geometry WxH+X+Y, -style NAME and\n"
    "-reverse. The manual page srx8t-settings(1) lists them all.\n";

// The options the toolkit removes from the command line when it starts. The second
// group is taken only on an X display; elsewhere the toolkit ignores them, and so
// does the program.
const std::vector<ToolkitOption> kToolkitOptions = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", true, true},
    {"reverse", false, false},
    {"widgetcount", false, false},
    {"testability", false, false},

    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

CommandLineOutcome Mistake(const std::string& What) {
  CommandLineOutcome outcome;
  outcome.Action = CommandLineAction::Fail;
  outcome.ExitStatus = kUsageExitStatus;
  outcome.Error = std::string(kProgramName) + ": " + What + "; see '" + kProgramName + " --help'\n";
  return outcome;
}

CommandLineOutcome Print(CommandLineAction Action, std::string Text) {
  CommandLineOutcome outcome;
  outcome.Action = Action;
  outcome.Output = std::move(Text);
  return outcome;
}

struct ToolkitMatch {
  const ToolkitOption* Option = nullptr;
  bool HasInlineValue = false;
};

// The toolkit reads "--name" as "-name", and "-name=value" only for the options
// that allow it.
ToolkitMatch FindToolkitOption(const std::string& Argument) {
  std::string name = Argument.substr(Argument.compare(0, 2, "--") == 0 ? 2 : 1);
  const std::size_t equals = name.find('=');
  const bool hasValue = equals != std::string::npos;
  if (hasValue) name.erase(equals);
  for (const ToolkitOption& option : kToolkitOptions) {
    if (name != option.Name) continue;
    if (hasValue && !option.InlineValue) return {};
    return {&option, hasValue};
  }
  return {};
}

std::string Quoted(const std::string& Text) { return "'" + Text + "'"; }

}  // namespace

CommandLineOutcome ReadCommandLine(int Argc, const char* const* Argv) {
  const auto at = [&](int Index) { return std::string(Argv[Index] != nullptr ? Argv[Index] : ""); };
  for (int i = 1; i < Argc; ++i) {
    const std::string argument = at(i);
    if (argument == "--help" || argument == "-h") return Print(CommandLineAction::PrintHelp, kHelpText);
    if (argument == "--version") {
      return Print(CommandLineAction::PrintVersion, std::string(kProgramName) + " " + SRX_VERSION + "\n");
    }
    if (argument == "--") {
      // The end of the options; the program takes no other arguments.
      if (i + 1 < Argc) return Mistake("unexpected argument " + Quoted(at(i + 1)));
      break;
    }
    if (argument.size() < 2 || argument[0] != '-') return Mistake("unexpected argument " + Quoted(argument));

    const ToolkitMatch match = FindToolkitOption(argument);
    if (match.Option == nullptr) return Mistake("unknown option " + Quoted(argument));
    if (match.Option->TakesValue && !match.HasInlineValue) {
      // The value is the toolkit's, even when it starts with a dash.
      if (i + 1 == Argc) return Mistake("option " + Quoted(argument) + " needs a value");
      ++i;
    }
  }
  return {};
}

const std::vector<ToolkitOption>& ToolkitOptions() { return kToolkitOptions; }
