#pragma once
// Windows command lines: one text that each program splits into its arguments by the C runtime's
// rules, and the quoting that makes a text split back into a given argument list.
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Splits a whole command line. The program name (first argument) follows its own rule: when it begins
// with a double quote it runs to the next one, else to the first blank or tab, and backslashes are
// plain characters in it. A command line that starts with a blank has an empty program name.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// One argument of a command line and the span [begin, end) of the text it was read from.
struct LocatedArgument {
  std::string value;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// SplitCommandLine that also tells where each argument stands in the text.
std::vector<LocatedArgument> LocateCommandLine(std::string_view commandLine);

// Splits argument text that has no program name in front (the parameters of a shell execute).
// Blanks and tabs separate arguments; double quotes group; 2n backslashes before a quote give n
// backslashes and the quote groups, 2n+1 give n backslashes and a literal quote; other backslashes are
// plain; inside quotes, a quote that follows the closing one is a literal quote.
std::vector<std::string> SplitArguments(std::string_view text);

// One argument quoted so that SplitArguments gives it back; unchanged when it needs no quotes.
std::string QuoteArgument(std::string_view argument);

// The command line whose SplitCommandLine gives the arguments back; the first is the program name,
// which is quoted only when it holds a blank or tab (or is empty). Throws std::invalid_argument for a
// program name with a double quote, which no command line can carry.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// The argument text for everything after the program name.
std::string JoinArguments(const std::vector<std::string>& arguments);

// This process's command line as the system reports it: its arguments joined by the rules above.
std::string GetCommandLine();
// Makes GetCommandLine report these arguments from now on: a copy of a program that was forked rather
// than started (Process::StartCopy) keeps its parent's arguments in the system's records.
void AdoptCommandLine(std::vector<std::string> arguments);

}  // namespace win
