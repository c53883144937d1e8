/*
 * Fetches the product name from the host client, fills it into message texts, and ends test runs
 * with their output written out.
 */
#include "runtime/host/HostBridges.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/core/text/Text.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/host/HostBinding.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/TestMode.h"

namespace rt {

namespace {

// Matches are found in an upper-case copy and cut from the original, which works because ASCII
// upper-casing keeps every offset. Replacements are not searched again, and the pattern must not
// be empty or the loop would not advance.
std::string ReplaceNoCase(std::string_view text, std::string_view pattern, std::string_view replacement) {
  std::string upper = win::AsciiUpperCase(text);
  std::string upperPattern = win::AsciiUpperCase(pattern);
  std::string result;
  std::size_t from = 0;
  for (auto at = upper.find(upperPattern); at != std::string::npos; at = upper.find(upperPattern, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + pattern.size();
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace

std::string GetClientProductName() {
  std::string name;
  if (auto client = GetClient()) OleCheck(client->GetProductName(name));
  return name;
}

bool IsTestMode() { return TTestMode::Enabled(); }

void TerminateAfterTestOutput(int exitCode) {
  // Nothing runs after this: what the run logged up to its end is written first.
  FlushLog();
  std::cout.flush();
  std::fflush(stdout);
  // _Exit runs no destructors or exit handlers and need not flush streams, hence the flushes
  // above.
  std::_Exit(exitCode);
}

void TerminateWithTestLine(std::string_view line) {
  std::cout << line << std::endl;
  TerminateAfterTestOutput(1);
}

INoGUIMessageHandler* GetNoGUIMessageHandler() { return nullptr; }

void BeginCursor(int) {}

void EndCursor() {}

std::string ExpandProductMacros(std::string_view text) {
  std::string withProduct = ReplaceNoCase(text, "%PRODUCTNAME%", GetClientProductName());
  // This pass also sees the inserted product name, so an "%APPNAME%" inside it is replaced too.
  return ReplaceNoCase(withProduct, "%APPNAME%", GetApplicationFileName());
}

}  // namespace rt
