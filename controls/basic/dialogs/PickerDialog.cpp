#include "controls/basic/dialogs/PickerDialog.h"

#include <utility>

#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/dialogs/DialogPaths.h"
#include "controls/basic/dialogs/NewFolderDialog.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

VCL_DEFINE_CLASS(TPickerDialog) {}

TPickerDialog::TPickerDialog(std::string_view title, std::string_view pathCaption, int extraHeight) {
  const TDialogScale s;
  SetupDialogForm(*this, title, s(440), s(341 + extraHeight));
  PlaceLabel(Label_Path, *this, s, 12, 12, 416, pathCaption);
  Edit_Path.SetParent(this);
  Edit_Path.SetBounds(s(12), s(30), s(416), s(23));
  Label_Path.SetFocusControl(&Edit_Path);
  List_Items.SetParent(this);
  List_Items.SetBounds(s(12), s(60), s(416), s(200));
  List_Items.OnClick = [this](vcl::TObject*) {
    if (const TEntry* entry = Entry(List_Items.ItemIndex())) EntryClicked(*entry);
  };
  // The second press of a double click still selects and clicks a row: the folder opens on its release,
  // so the new list's rows are not clicked by it.
  List_Items.OnDblClick = [this](vcl::TObject*) {
    if (const TEntry* entry = Entry(List_Items.ItemIndex())) FDoubleClicked = *entry;
  };
  List_Items.OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (!FDoubleClicked) return;
    const TEntry entry = *std::exchange(FDoubleClicked, std::nullopt);
    if (entry.Kind == TEntryKind::ekFile)
      FileChosen(entry);
    else
      OpenFolder(entry.Path);
  };
  FExtraTop = s(268);
  PlaceMessageLabel(Label_Message, *this, s, 12, 268 + extraHeight, 416);
  Button_NewFolder.SetParent(this);
  Button_NewFolder.SetBounds(s(12), s(304 + extraHeight), s(100), s(25));
  Button_NewFolder.SetCaption("&New Folder");
  Button_NewFolder.OnClick = [this](vcl::TObject*) { NewFolderClick(); };
  PlaceButtons(Button_OK, Button_Cancel, *this, s, 304 + extraHeight);
  Button_OK.OnClick = [this](vcl::TObject*) { OKClick(); };
}

void TPickerDialog::ShowMessage(std::string_view text) { Label_Message.SetCaption(text); }

const TPickerDialog::TEntry* TPickerDialog::Entry(int index) const {
  return index >= 0 && index < static_cast<int>(FEntries.size()) ? &FEntries[index] : nullptr;
}

int TPickerDialog::IndexOf(std::string_view path) const {
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Kind != TEntryKind::ekUp && win::SameText(FEntries[i].Path, path)) return static_cast<int>(i);
  return -1;
}

void TPickerDialog::OpenFolder(std::string_view folder) {
  std::string wanted(folder);
  // A folder that went away (or was typed wrong) leaves the nearest one above it that exists.
  while (!wanted.empty()) {
    const TResolvedPath resolved = ResolveDialogPath(wanted, {});
    if (resolved.Error.empty() && resolved.IsFolder) {
      wanted = resolved.Path;
      break;
    }
    wanted = resolved.Error.empty() ? ParentFolder(resolved.Path) : std::string();
  }
  FCurrent = wanted;
  FillList();
  Edit_Path.SetText(FCurrent);
  Button_NewFolder.SetEnabled(!FCurrent.empty());
  ShowMessage({});
}

void TPickerDialog::FillList() {
  FEntries.clear();
  if (FCurrent.empty()) {
    for (auto& drive : ListDrives()) FEntries.push_back({TEntryKind::ekDrive, drive});
  } else {
    // Above a drive root is no folder: the machine's other drives stand where ".." would, so that every row
    // names a place the dialog can take.
    if (std::string up = ParentFolder(FCurrent); !up.empty())
      FEntries.push_back({TEntryKind::ekUp, std::move(up)});
    else
      for (auto& drive : ListDrives())
        if (!win::SameText(drive, FCurrent)) FEntries.push_back({TEntryKind::ekDrive, drive});
    for (auto& name : ListFolders(FCurrent)) FEntries.push_back({TEntryKind::ekFolder, JoinPath(FCurrent, name)});
    for (auto& name : FilesOf(FCurrent)) FEntries.push_back({TEntryKind::ekFile, JoinPath(FCurrent, name)});
  }
  auto& items = List_Items.Items();
  items.BeginUpdate();
  items.Clear();
  for (const TEntry& entry : FEntries) {
    const std::string name = entry.Path.substr(entry.Path.find_last_of('\\') + 1);
    switch (entry.Kind) {
      case TEntryKind::ekUp: items.Add(".."); break;
      case TEntryKind::ekDrive: items.Add(entry.Path); break;
      case TEntryKind::ekFolder: items.Add(FolderText(name)); break;
      case TEntryKind::ekFile: items.Add(name); break;
    }
  }
  items.EndUpdate();
  List_Items.SetItemIndex(-1);
  List_Items.SetTopIndex(0);
}

void TPickerDialog::NewFolderClick() {
  if (FCurrent.empty()) return;
  TNewFolderDialog dialog(FCurrent);
  if (ShowDialogModal(dialog) != vcl::mrOk) return;
  OpenFolder(FCurrent);
  // Chosen as a click would choose it; the focus goes with it, so that Enter takes the new folder and does
  // not press New Folder again.
  List_Items.SetItemIndex(IndexOf(dialog.Created()));
  if (List_Items.CanFocus()) List_Items.SetFocus();
}

void TPickerDialog::OKClick() {
  ShowMessage({});
  Accept();
}

}  // namespace xp
