/*
 * Gives the text editor and its syntax parser the host theme's colours. The editor handler copies
 * memo, gutter and selection colours into the control and hooks the creation of its completion
 * list; the parser handler recolours the default attribute and the token kinds it knows by id.
 * Both run again without harm, since they only overwrite values. Registration makes them reachable
 * by class.
 */
#include "theming/handlers/EditorHandlers.h"

#include <utility>

#include "controls/containers/lists/RichListBox.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/packs/EasyEdit.h"
#include "platform/vcl/packs/EasySyntaxParser.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

namespace {

using R = TUIElementResources;

}  // namespace

void ThemeEasyEdit(vcl::TCustomEasyEdit& edit) {
  edit.SetBorderColor(R::BorderColor());
  edit.SetColor(R::MemoColor());
  vcl::TEasyEditorColors& colors = edit.Colors();
  colors.DisabledColor = R::MemoDisabledColor();
  colors.ReadOnlyColor = R::MemoReadOnlyColor();
  colors.SearchMatchColor = R::SearchMatchTextColor();
  colors.SearchMatchBackColor = R::SearchMatchColor();
  colors.SelColor = R::SelectionTextColor();
  colors.SelBackColor = R::SelectionColor();
  // The inactive selection gets the same two colours as the active one, so selected text looks the
  // same when the editor loses focus.
  colors.InActiveSelColor = R::SelectionTextColor();
  colors.InActiveSelBackColor = R::SelectionColor();
  colors.LiveSpellColor = R::MemoLiveSpellColor();
  colors.HyperStringColor = R::LinkColor();
  colors.FmtMarkColor = R::MemoSpecialLineColor();
  colors.CollapseLineColor = R::MemoSpecialLineColor();
  colors.LineModificatorColor = R::MemoModifiedColor();
  colors.LineModificatorSavedColor = R::MemoSavedModifiedColor();
  edit.Font().SetColor(R::MemoTextColor());
  edit.Gutter().Brush.SetColor(R::MemoGutterColor());
  edit.Gutter().Pen.SetColor(R::BorderColor());
  edit.Gutter().BackColor = R::MemoGutterColor();
  edit.LineNumbers().Color = R::MemoTextColor();
  edit.Margin().Pen.SetColor(R::MemoMarginColor());
  edit.PageNumFont().SetColor(R::MemoTextColor());
  // The colours are read from the sender when the list is created, not captured now, so the list
  // matches whatever the editor uses at that moment. The new list is handed back through the
  // owning pointer.
  edit.OnCreatePopupListBox = [](vcl::TCustomEasyEdit* sender, std::unique_ptr<vcl::TWinControl>& popupListBox) {
    popupListBox = CreateEditorPopupListBox(sender->Color(), sender->Font().Color(), sender->Colors().SelBackColor,
                                            sender->Colors().SelColor);
  };
  edit.Invalidate();
}

void ThemeSyntaxParser(vcl::TEasySyntaxParser& parser) {
  // Comes before the guard below, whose destructor makes the matching EndUpdate call on every way
  // out.
  parser.BeginUpdate();
  // The parser announces its change once, also when a step fails.
  struct TUpdate {
    vcl::TEasySyntaxParser& parser;
    ~TUpdate() { parser.EndUpdate(); }
  } update{parser};
  vcl::TEasyAttributeItem& defaultAttr = parser.DefaultAttr();
  defaultAttr.FontID = 0;
  defaultAttr.SetBackColor(R::ColorMapDefault());
  defaultAttr.Font().SetColor(R::ColorMapDefaultText());
  // White space takes the default text colour. The ids are the keys looked up in the parser's
  // scheme.
  const std::pair<const char*, vcl::TColor> kinds[] = {{"twhitespace", R::ColorMapDefaultText()},
                                                       {"tresword", R::ColorMapResword()},
                                                       {"tstring", R::ColorMapString()},
                                                       {"tcomment", R::ColorMapComment()},
                                                       {"tinteger", R::ColorMapInteger()}};
  // Ids are compared without regard to case, and the search stops at the first match. An item with
  // another id keeps its colours.
  for (const auto& item : parser.Scheme().FontList)
    for (const auto& [id, color] : kinds)
      if (win::SameText(item->GlobalAttrID, id)) {
        item->FBackColor = R::ColorMapDefault();
        item->Font().SetColor(color);
        break;
      }
}

void RegisterEditorHandlers() {
  RegisterComponentHandler(&ThemeEasyEdit);
  RegisterComponentHandler(&ThemeSyntaxParser);
}

}  // namespace theming
