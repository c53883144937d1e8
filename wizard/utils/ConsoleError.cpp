#include "wizard/utils/ConsoleError.h"

#include <iostream>
#include <string>

#include "runtime/diagnostics/Logger.h"

namespace quenor::wizard {

void ReportErrorOnConsole(std::string_view Message) {
  rt::LogFmt("ERROR: %s", {std::string(Message)});
  std::cerr << "ERROR: " << Message << std::endl;
}

}  // namespace quenor::wizard
