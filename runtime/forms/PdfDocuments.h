#pragma once
// PDF documents opened at a page with the viewer the machine registers for ".PDF", and the warning that
// a viewer which cannot be told the page lacks what the documentation needs (shown until the user
// declines it).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace win {
class Process;
}

namespace rt {

// True when a viewer (or, without one, the desktop's default application) was started. A missing
// document is also looked for in the help folder; still missing gives false without a message.
bool OpenPDFAtPage(std::string_view file, int page);
// The same, handing over the viewer's process (null when the desktop's opener took the document).
bool OpenPDFAtPage(std::string_view file, int page, std::unique_ptr<win::Process>& viewer);

// The registered viewer's command line less its placeholders ("%1", "--single-argument %1", "/u"),
// and the program id it came from; empty when none is registered.
struct TPdfViewer {
  std::string progId;
  std::string command;
};
TPdfViewer FindPdfViewer();

// HKCU\<preferences>\Forms, value "EnableAcrobatVersionPopup"; missing counts as enabled.
bool IsAcrobatWarningEnabled();
void DisableAcrobatWarning();

class TAcrobatReaderWarning {
 public:
  // Shows the warning while it is enabled; the user's "Don't show this again" disables it.
  static void Run();
  // The first sentence, with the host's product name (empty without a host).
  static std::string WarningText();
  static std::string WebsiteText();
};

// Shows the warning and answers whether the user ticked "Don't show this again". The dialogs' start-up
// sets the themed form; unset, a plain warning box is shown, which offers no tick.
extern std::function<bool(std::string_view warning, std::string_view website)> AcrobatWarningRoutine;

}  // namespace rt
