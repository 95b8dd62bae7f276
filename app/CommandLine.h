// The program's command line. The program has two options of its own, --help and
// --version; every other argument must be one of the window system options that the
// toolkit takes itself, such as "-platform offscreen" or "-display :1", which pass
// through untouched. Anything else is a mistake that ends the program at once.
#pragma once

#include <string>
#include <vector>

enum class CommandLineAction {
  Run,           // start the program
  PrintHelp,     // print the usage text and end
  PrintVersion,  // print the version and end
  Fail,          // print one line about the mistake and end
};

struct CommandLineOutcome {
  CommandLineAction Action = CommandLineAction::Run;
  // What the program ends with, when it does not run.
  int ExitStatus = 0;
  // For standard output.
  std::string Output;
  // For standard error: empty, or one line ending in a newline.
  std::string Error;
};

// Exit status for a command line the program does not accept.
inline constexpr int kUsageExitStatus = 2;

// Reads the arguments after the program name, in order: the first of --help,
// --version or a mistake decides. The toolkit's options are checked for their
// value but are otherwise left to the toolkit.
CommandLineOutcome ReadCommandLine(int Argc, const char* const* Argv);

// One window system option that the toolkit takes. It is written with one dash or
// two; one that takes a value takes the next argument, or, when InlineValue is true,
// may also carry it after an equals sign ("-style=fusion").
struct ToolkitOption {
  const char* Name;  // without the dash
  bool TakesValue;
  bool InlineValue;
};

// Every option ReadCommandLine leaves to the toolkit.
const std::vector<ToolkitOption>& ToolkitOptions();
