// Helper of check_command_line.py. With --list it prints the toolkit options that the
// program passes through, one per line: the name, then "value" or "flag", then
// "inline" when "-name=value" is allowed. With any other arguments it starts the
// toolkit's application object on them and prints, one per line, the arguments the
// toolkit left over.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const ToolkitOption& option : ToolkitOptions()) {
      std::printf("%s %s%s\n", option.Name, option.TakesValue ? "value" : "flag", option.InlineValue ? " inline" : "");
    }
    return 0;
  }
  QApplication application(argc, argv);
  for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
  return 0;
}
