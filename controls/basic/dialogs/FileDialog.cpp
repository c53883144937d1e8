/*
 * Runs an open or save request as a dialog with a folder list, a name edit and a filter, and hands
 * the answer back through the request. Accept decides what OK means in a fixed order: a newly
 * typed folder, a folder selected in the focused list, several selected files, then the text of
 * the name edit. A single file goes through AcceptFile, which may refuse it with a message and
 * leave the dialog open. The request is written to only in Finish, so a cancelled dialog leaves it
 * as it was.
 */
#include "controls/basic/dialogs/FileDialog.h"

#include <algorithm>

#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/dialogs/DialogPaths.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

namespace {

// Without a backslash, find_last_of gives npos, and adding 1 wraps to 0, so the whole text is the
// name.
std::string NameOf(std::string_view path) { return std::string(path.substr(path.find_last_of('\\') + 1)); }

}  // namespace

VCL_DEFINE_CLASS(TFileDialog) {}

TFileDialog::TFileDialog(vcl::TOpenDialog& request)
    : TPickerDialog(!request.Title().empty() ? request.Title() : request.IsSaveDialog() ? "Save As" : "Open",
                    "&Look in:", 62),
      FRequest(request) {
  const TDialogScale s;
  const int top = ExtraTop();
  // Placed at 0 and moved afterwards, because PlaceLabel would scale the top as well.
  PlaceLabel(Label_FileName, *this, s, 12, 0, 84, "File &name:");
  Label_FileName.SetTop(top + s(4));
  Edit_FileName.SetParent(this);
  Edit_FileName.SetBounds(s(100), top, s(328), s(23));
  Label_FileName.SetFocusControl(&Edit_FileName);
  PlaceLabel(Label_Filter, *this, s, 12, 0, 84, "Files of &type:");
  Label_Filter.SetTop(top + s(33));
  Combo_Filter.SetParent(this);
  Combo_Filter.SetStyle(csDropDownList);
  Combo_Filter.SetBounds(s(100), top + s(29), s(328), s(23));
  Label_Filter.SetFocusControl(&Combo_Filter);

  FFilters = vcl::ParseDialogFilter(request.Filter());
  // Keeps at least one filter in the list, which the clamps here and in Masks need for a valid
  // upper bound.
  if (FFilters.empty()) FFilters.emplace_back("All files (*.*)", "*.*");
  for (const auto& [text, masks] : FFilters) Combo_Filter.Items().Add(text);
  // The request counts filters from 1 and the combo from 0, so 2 selects item 1; values out of
  // range go to the nearest end.
  Combo_Filter.SetItemIndex(std::clamp(request.FilterIndex() - 1, 0, static_cast<int>(FFilters.size()) - 1));
  Combo_Filter.OnChange = [this](vcl::TObject*) {
    FTypedMasks.clear();
    OpenFolder(CurrentFolder());
  };
  List_Items.SetMultiSelect(request.Options().Contains(vcl::ofAllowMultiSelect));

  // A name with a folder starts there; else the dialog's folder.
  std::string name = request.FileName();
  std::replace(name.begin(), name.end(), '/', '\\');
  std::string folder = request.InitialDir();
  if (const std::size_t slash = name.find_last_of('\\'); slash != std::string::npos) {
    // The backslash stays with the folder: "C:\b.txt" splits into "C:\" and "b.txt".
    folder = name.substr(0, slash + 1);
    name.erase(0, slash + 1);
  }
  const TResolvedPath start = ResolveDialogPath(folder, {});
  // An empty, relative or otherwise refused start folder leads to the list of drives instead of an
  // error message.
  OpenFolder(start.Error.empty() ? start.Path : std::string());
  Edit_FileName.SetText(name);
  SetActiveControl(&Edit_FileName);
}

bool TFileDialog::Execute(vcl::TOpenDialog& request) {
  TFileDialog dialog(request);
  return ShowDialogModal(dialog) == vcl::mrOk;
}

std::string TFileDialog::Masks() const {
  // An item index of -1, no selection, falls back to the first filter.
  const int index = std::clamp(Combo_Filter.ItemIndex(), 0, static_cast<int>(FFilters.size()) - 1);
  return FFilters[index].second;
}

std::vector<std::string> TFileDialog::FilesOf(std::string_view folder) {
  // Masks typed into the name edit go before the chosen filter until another filter is picked.
  return ListFiles(folder, FTypedMasks.empty() ? Masks() : FTypedMasks);
}

void TFileDialog::EntryClicked(const TEntry& entry) {
  if (entry.Kind != TEntryKind::ekFile) return;
  if (List_Items.MultiSelect() && List_Items.SelCount() > 1) {
    std::string names;
    // Shows the selected files as "a.txt" "b.txt" and leaves selected folders out. Accept takes
    // several files from the list's selection and not from this text.
    for (int i = 0; i < List_Items.Count(); ++i)
      if (const TEntry* chosen = Entry(i); chosen && chosen->Kind == TEntryKind::ekFile && List_Items.Selected(i))
        names += (names.empty() ? "\"" : " \"") + NameOf(chosen->Path) + "\"";
    Edit_FileName.SetText(names);
    return;
  }
  Edit_FileName.SetText(NameOf(entry.Path));
}

void TFileDialog::FileChosen(const TEntry& entry) { AcceptFile(entry.Path); }

void TFileDialog::Accept() {
  // A folder typed into the path edit is opened first.
  const std::string typedFolder(win::Trim(Edit_Path.Text()));
  // The edit differs from the current folder only when something was typed. Opening that folder
  // uses up this OK; a file needs another one.
  if (typedFolder != CurrentFolder()) {
    const TResolvedPath folder = ResolveDialogPath(typedFolder, CurrentFolder());
    if (!folder.Error.empty()) return ShowMessage(folder.Error);
    if (!folder.IsFolder) return ShowMessage("The folder \"" + folder.Path + "\" does not exist.");
    return OpenFolder(folder.Path);
  }
  // Counts only while the list has the focus, so a folder left selected does not override a name
  // typed in the edit.
  const TEntry* selected = Entry(List_Items.ItemIndex());
  if (selected && selected->Kind != TEntryKind::ekFile && ActiveControl() == &List_Items)
    return OpenFolder(selected->Path);
  if (List_Items.MultiSelect() && List_Items.SelCount() > 1) {
    std::vector<std::string> files;
    for (int i = 0; i < List_Items.Count(); ++i)
      if (const TEntry* chosen = Entry(i); chosen && chosen->Kind == TEntryKind::ekFile && List_Items.Selected(i))
        files.push_back(chosen->Path);
    // When only folders are selected, the name edit decides below.
    if (!files.empty()) return Finish(std::move(files));
  }
  const std::string text(win::Trim(Edit_FileName.Text()));
  if (text.empty()) return ShowMessage("Type a file name.");
  // A wildcard is taken as a filter for the current folder and not as a file name.
  if (text.find_first_of("*?") != std::string::npos) {
    FTypedMasks = text;
    return OpenFolder(CurrentFolder());
  }
  const TResolvedPath file = ResolveDialogPath(text, CurrentFolder());
  if (!file.Error.empty()) return ShowMessage(file.Error);
  if (file.IsFolder) {
    // Cleared so that the next OK does not try to open the same name inside the folder just
    // opened.
    Edit_FileName.SetText("");
    return OpenFolder(file.Path);
  }
  AcceptFile(file.Path);
}

void TFileDialog::AcceptFile(const std::string& chosen) {
  std::string path = chosen;
  // With the extension "txt", "b" becomes "b.txt", while "b.c" has a dot and stays.
  if (!FRequest.DefaultExt().empty() && NameOf(path).find('.') == std::string::npos)
    path += "." + FRequest.DefaultExt();
  // Resolved again because the added extension can make it another file, which may or may not
  // exist.
  const TResolvedPath file = ResolveDialogPath(path, {});
  if (!file.Error.empty()) return ShowMessage(file.Error);
  const TResolvedPath folder = ResolveDialogPath(ParentFolder(file.Path), {});
  if (!folder.IsFolder) return ShowMessage("The folder \"" + folder.Path + "\" does not exist.");
  const vcl::TOpenOptions options = FRequest.Options();
  if (!file.Exists && !FRequest.IsSaveDialog() && options.Contains(vcl::ofFileMustExist))
    return ShowMessage("The file \"" + file.Path + "\" does not exist.");
  if (file.Exists && FRequest.IsSaveDialog() && options.Contains(vcl::ofOverwritePrompt) &&
      !win::SameText(FReplaceConfirmed, file.Path)) {
    // Remembers the path asked about: a second OK for the same file passes, and another existing
    // file is asked about in its turn.
    FReplaceConfirmed = file.Path;
    return ShowMessage("\"" + file.Path + "\" already exists. Choose OK again to replace it.");
  }
  Finish({file.Path});
}

void TFileDialog::Finish(std::vector<std::string> files) {
  // Needs at least one file, and must run before the list is moved away in the next line.
  FRequest.SetFileName(files.front());
  FRequest.SetFiles(std::move(files));
  FRequest.SetFilterIndex(Combo_Filter.ItemIndex() + 1);
  SetModalResult(vcl::mrOk);
}

}  // namespace xp
