/*
 * Splitting and joining mirror each other around two rules: in the program name backslashes are
 * plain, while in the arguments after it those before a quote are special. LocateCommandLine reads
 * the name itself and leaves the rest to AppendArguments, which takes one argument at a time from
 * ReadArgument; SplitCommandLine and SplitArguments then keep only the values. JoinCommandLine
 * writes the name and has QuoteArgument write the others. GetCommandLine gives the adopted text,
 * or else joins the arguments the system recorded.
 */
#include "platform/core/process/CommandLine.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace win {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Reads one argument starting at pos (not a blank) and leaves pos after it.
std::string ReadArgument(std::string_view text, std::size_t& pos) {
  std::string argument;
  bool quoted = false;
  while (pos < text.size()) {
    char c = text[pos];
    // A blank inside quotes is text, so a group that is never closed runs to the end of the text.
    if (IsBlank(c) && !quoted) break;
    if (c == '\\') {
      std::size_t count = 0;
      while (pos < text.size() && text[pos] == '\\') ++count, ++pos;
      if (pos < text.size() && text[pos] == '"') {
        // Half the run is kept. Three backslashes and a quote give one backslash and a literal
        // quote; two give one backslash, and the quote is left for the next pass, where it opens
        // or closes a group.
        argument.append(count / 2, '\\');
        if (count % 2 == 1) {
          argument += '"';
          ++pos;
        }
      } else {
        argument.append(count, '\\');
      }
      continue;
    }
    if (c == '"') {
      ++pos;
      if (!quoted) {
        quoted = true;
      } else {
        quoted = false;
        // A quote right after the closing one stands for itself; the group stays closed.
        if (pos < text.size() && text[pos] == '"') {
          argument += '"';
          ++pos;
        }
      }
      continue;
    }
    argument += c;
    ++pos;
  }
  return argument;
}

void AppendArguments(std::string_view text, std::size_t pos, std::vector<LocatedArgument>& out) {
  for (pos = SkipBlanks(text, pos); pos < text.size(); pos = SkipBlanks(text, pos)) {
    // The span covers the raw text, quotes and backslashes included, so it can be longer than the
    // value.
    const std::size_t begin = pos;
    std::string value = ReadArgument(text, pos);
    out.push_back({std::move(value), begin, pos});
  }
}

std::vector<std::string> Values(std::vector<LocatedArgument>&& located) {
  std::vector<std::string> values;
  values.reserve(located.size());
  for (auto& argument : located) values.push_back(std::move(argument.value));
  return values;
}

bool NeedsQuotes(std::string_view text) {
  return text.empty() || text.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

std::vector<LocatedArgument> LocateCommandLine(std::string_view commandLine) {
  std::vector<LocatedArgument> arguments;
  if (commandLine.empty()) return arguments;
  std::size_t pos = 0;
  if (commandLine[0] == '"') {
    std::size_t close = commandLine.find('"', 1);
    // With no closing quote the name is all the rest; the min below then keeps pos from passing
    // the end.
    if (close == std::string_view::npos) close = commandLine.size();
    pos = std::min(close + 1, commandLine.size());
    arguments.push_back({std::string(commandLine.substr(1, close - 1)), 0, pos});
  } else {
    while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
    arguments.push_back({std::string(commandLine.substr(0, pos)), 0, pos});
  }
  // No blank is needed after the name's closing quote: "a"b gives the name a and the argument b.
  if (pos < commandLine.size()) AppendArguments(commandLine, pos, arguments);
  return arguments;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  return Values(LocateCommandLine(commandLine));
}

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<LocatedArgument> arguments;
  AppendArguments(text, 0, arguments);
  return Values(std::move(arguments));
}

std::string QuoteArgument(std::string_view argument) {
  if (!NeedsQuotes(argument) && argument.find('"') == std::string_view::npos) return std::string(argument);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each must be doubled, and the quote escaped.
    if (c == '"') quoted.append(backslashes * 2 + 1, '\\');
    else quoted.append(backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += QuoteArgument(arguments[i]);
  }
  return text;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  const std::string& program = arguments.front();
  if (program.find('"') != std::string::npos)
    throw std::invalid_argument("A program name cannot contain a double quote: " + program);
  std::string text = NeedsQuotes(program) ? "\"" + program + "\"" : program;
  if (arguments.size() > 1) text += ' ' + JoinArguments({arguments.begin() + 1, arguments.end()});
  return text;
}

namespace {
std::optional<std::string>& AdoptedCommandLine() {
  static std::optional<std::string> adopted;
  return adopted;
}
}  // namespace

void AdoptCommandLine(std::vector<std::string> arguments) {
  // As GetCommandLine reports a host program name that holds a quote.
  if (!arguments.empty()) std::erase(arguments.front(), '"');
  AdoptedCommandLine() = JoinCommandLine(arguments);
}

std::string GetCommandLine() {
  // Adopting an empty list still counts, as the optional then holds an empty text.
  if (const auto& adopted = AdoptedCommandLine()) return *adopted;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < raw.size();) {
    std::size_t end = raw.find('\0', start);
    if (end == std::string::npos) end = raw.size();
    arguments.push_back(raw.substr(start, end - start));
    // A zero byte ends each argument, so stepping past the last one adds no extra argument, while
    // an empty one in the middle is kept.
    start = end + 1;
  }
  // A host program name may hold a quote, which no command line can carry.
  if (!arguments.empty()) std::erase(arguments.front(), '"');
  return JoinCommandLine(arguments);
}

}  // namespace win
