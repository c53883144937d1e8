// The in-place editors' pictures: each editor alone in the classic look, in a tree list's custom look,
// with a hot or pressed button, focused with a selection, and disabled.
#include "controls/containers/combo/xpdxCombo.h"
#include "controls/containers/editors/xpdxEdit.h"
#include "controls/containers/tree/XPTreeList.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Makes one editor at (10, 10), either straight on the form or inside a tree list that fills the
// form. Callers go on working with the returned editor to bring it into its state.
template <class Editor>
Editor& Place(TCustomForm& form, const TScale& s, const char* text, bool customLook) {
  TWinControl* parent = &form;
  if (customLook) {
    // A tree list in the pack's custom look around the editor, as when it edits a cell.
    auto& list = form.NewComponent<TXPTreeList>();
    list.SetParent(&form);
    list.SetBounds(0, 0, form.Width(), form.Height());
    list.SetLookAndFeel(lfCustom);
    parent = &list;
  }
  auto& editor = form.NewComponent<Editor>();
  UseFont(editor, s);
  editor.SetParent(parent);
  editor.SetBorderStyle(bsSingle);
  // Only position and width are scaled by s. The height is the one the editor has by now, so font
  // and border style are set before it is read.
  editor.SetBounds(s(10), s(10), s(160), editor.Height());
  editor.SetText(text);
  // The cast holds because parent points to the tree list exactly when customLook is true.
  if (customLook) editor.SetContainer(static_cast<TCustomdxTreeListControl*>(parent));
  return editor;
}

// Adds the four states every editor class shares. The lambdas keep only the pointer to the text
// and run long after this call, so the text must outlive the shots, as a string literal does. The
// width of 180 is the editor's 160 with 10 on either side.
template <class Editor>
void AddShots(std::vector<TShot>& shots, const char* className, const char* text) {
  shots.push_back({className, "classic", 180, 44, [text](TCustomForm& form, const TScale& s) {
                     Place<Editor>(form, s, text, false);
                   }});
  shots.push_back({className, "custom", 180, 44, [text](TCustomForm& form, const TScale& s) {
                     Place<Editor>(form, s, text, true);
                   }});
  shots.push_back({className, "focused", 180, 44, [text](TCustomForm& form, const TScale& s) {
                     auto& editor = Place<Editor>(form, s, text, false);
                     form.SetActiveControl(&editor);
                     // Selects from position 1 up to but not including 3, so "Board.qpj" shows
                     // "oa" selected.
                     editor.Perform(EM_SETSEL, 1, 3);
                   }});
  shots.push_back({className, "disabled", 180, 44, [text](TCustomForm& form, const TScale& s) {
                     Place<Editor>(form, s, text, false).SetEnabled(false);
                   }});
}

}  // namespace

// The states that need a particular button or option are added one by one next to the shared four.
// Each starts from a new editor, so nothing carries over from one state to the next.
std::vector<TShot> EditorShots() {
  std::vector<TShot> shots;
  AddShots<TXPDXEdit>(shots, "TXPDXEdit", "C:\\Quenor");
  AddShots<TXPDXButtonEdit>(shots, "TXPDXButtonEdit", "Board.qpj");
  AddShots<TXPDXSpinEdit>(shots, "TXPDXSpinEdit", "42");
  shots.push_back({"TXPDXButtonEdit", "hot", 180, 44, [](TCustomForm& form, const TScale& s) {
                     // The message goes straight to the button, so the hot state does not depend
                     // on where the real mouse pointer is.
                     Place<TXPDXButtonEdit>(form, s, "Board.qpj", false).Button().Perform(CM_MOUSEENTER);
                   }});
  shots.push_back({"TXPDXButtonEdit", "pressed", 180, 44, [](TCustomForm& form, const TScale& s) {
                     auto& edit = Place<TXPDXButtonEdit>(form, s, "Board.qpj", false);
                     // The point (3, 3) is in the button's own coordinates and is not scaled. No
                     // button-up message follows, so the press is still on when the picture is
                     // taken.
                     edit.Button().Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                   }});
  AddShots<TXPDXCombobox>(shots, "TXPDXCombobox", "Schematic");
  shots.push_back({"TXPDXCombobox", "second-button", 180, 44, [](TCustomForm& form, const TScale& s) {
                     Place<TXPDXCombobox>(form, s, "Schematic", false).SetShowButton2(true);
                   }});
  shots.push_back({"TXPDXCombobox", "pressed", 180, 44, [](TCustomForm& form, const TScale& s) {
                     auto& combo = Place<TXPDXCombobox>(form, s, "Schematic", false);
                     // The second button is switched on before the press, so the message reaches
                     // the first button in the final layout.
                     combo.SetShowButton2(true);
                     combo.Button().Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                   }});
  shots.push_back({"TXPDXButtonEdit", "custom-hot", 180, 44, [](TCustomForm& form, const TScale& s) {
                     Place<TXPDXButtonEdit>(form, s, "Board.qpj", true).Button().Perform(CM_MOUSEENTER);
                   }});
  return shots;
}

}  // namespace gallery
