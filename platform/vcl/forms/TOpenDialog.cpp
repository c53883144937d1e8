/*
 * Runs a file dialog through two replaceable functions and splits filter texts into pairs. Execute
 * goes to the hook when one is set, and the hook then decides whether ExecuteDialog runs at all.
 * ExecuteDialog hands the dialog to FileDialogRoutine and puts both the name and the list back
 * when that answers false.
 */
#include "platform/vcl/forms/TOpenDialog.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

TFileDialogRoutine FileDialogRoutine;
TDialogExecuteHook DialogExecuteHook;

VCL_DEFINE_CLASS(TOpenDialog) {
  c.String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  c.String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  c.String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  c.Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex);
  c.String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  c.Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions);
  c.String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

VCL_DEFINE_CLASS(TSaveDialog) {}

bool TOpenDialog::Execute() {
  if (DialogExecuteHook) return DialogExecuteHook(*this, [this] { return ExecuteDialog(); });
  return ExecuteDialog();
}

bool TOpenDialog::ExecuteDialog() {
  if (!FileDialogRoutine) return false;
  // The routine works on a copy of the names, so a cancelled dialog leaves them as they were.
  std::string fileName = fileName_;
  std::vector<std::string> files = files_;
  if (FileDialogRoutine(*this)) {
    // A routine that sets just the name while the list is empty still yields a list of one.
    if (files_.empty() && !fileName_.empty()) files_ = {fileName_};
    return true;
  }
  fileName_ = std::move(fileName);
  files_ = std::move(files);
  return false;
}

std::vector<std::pair<std::string, std::string>> ParseDialogFilter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!filter.empty()) {
    size_t bar = filter.find('|');
    std::string text(filter.substr(0, bar));
    // Without a further bar the rest becomes empty, which ends the loop; npos + 1 would wrap to 0
    // and the same text would be read forever.
    filter = bar == std::string_view::npos ? std::string_view() : filter.substr(bar + 1);
    bar = filter.find('|');
    std::string masks(filter.substr(0, bar));
    filter = bar == std::string_view::npos ? std::string_view() : filter.substr(bar + 1);
    // "Text|*.txt|All" gives ("Text", "*.txt") and ("All", "*.*").
    if (masks.empty()) masks = "*.*";
    pairs.emplace_back(std::move(text), std::move(masks));
  }
  return pairs;
}

}  // namespace vcl
