#pragma once
// The editor pack's editor as far as the framework themes and shows it: its lines in the colours of its
// syntax parser's scheme, a gutter of line numbers, the right margin line, its selection, a frame in its
// border colour, and the pack's colour set for the states it draws (disabled, read-only, selection, found
// text, links, marks). The completion list it pops up is made by OnCreatePopupListBox. Typing and the
// rest of the pack's editing are not part of this platform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPen.h"

namespace vcl {

class TEasySyntaxParser;

struct TEasyEditorColors {
  TColor DisabledColor = clBtnFace;
  TColor ReadOnlyColor = clWindow;
  TColor SearchMatchColor = clHighlightText;
  TColor SearchMatchBackColor = clHighlight;
  TColor SelColor = clHighlightText;
  TColor SelBackColor = clHighlight;
  TColor InActiveSelColor = clHighlightText;
  TColor InActiveSelBackColor = clBtnShadow;
  TColor LiveSpellColor = clRed;
  TColor HyperStringColor = clBlue;
  TColor FmtMarkColor = clBtnShadow;
  TColor CollapseLineColor = clBtnShadow;
  TColor LineModificatorColor = clYellow;
  TColor LineModificatorSavedColor = clLime;
};

struct TEasyGutter {
  TBrush Brush;
  TPen Pen;
  TColor BackColor = clBtnFace;
  bool Visible = true;
};

struct TEasyLineNumbers {
  TColor Color = clWindowText;
  bool Visible = true;
};

struct TEasyMargin {
  TPen Pen;
  // In characters from the text's left edge.
  int Position = 80;
  bool Visible = true;
};

// One selected stretch of one line, in characters; none while Line is negative.
struct TEasySelection {
  int Line = -1;
  int StartChar = 0;
  int EndChar = 0;
};

class TCustomEasyEdit;
// Sender, and the list to make (the editor owns it from then on).
using TCreatePopupListBoxEvent = std::function<void(TCustomEasyEdit* Sender, std::unique_ptr<TWinControl>& PopupListBox)>;

class TCustomEasyEdit : public TCustomControl {
  VCL_CLASS(TCustomEasyEdit, TCustomControl)

  TCustomEasyEdit();
  ~TCustomEasyEdit() override;

  const std::vector<std::string>& Lines() const { return FLines; }
  void SetLines(std::vector<std::string> value);
  TEasySyntaxParser* SyntaxParser() const { return FSyntaxParser; }
  // The parser is the caller's and outlives the editor's use of it.
  void SetSyntaxParser(TEasySyntaxParser* value);

  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  const TEasySelection& Selection() const { return FSelection; }
  void SetSelection(TEasySelection value);
  // The lines whose text was found by a search, drawn in the search colours.
  void SetSearchMatch(TEasySelection value);

  TEasyEditorColors& Colors() { return FColors; }
  TEasyGutter& Gutter() { return FGutter; }
  TEasyLineNumbers& LineNumbers() { return FLineNumbers; }
  TEasyMargin& Margin() { return FMargin; }
  TFont& PageNumFont() { return FPageNumFont; }

  // The completion list: made by OnCreatePopupListBox on first use, kept by the editor; null without the
  // event.
  TWinControl* PopupListBox();
  TCreatePopupListBoxEvent OnCreatePopupListBox;

  // The gutter's width at the editor's font.
  int GutterWidth();

 protected:
  void Paint() override;

 private:
  void PaintLine(int index, int top, int lineHeight, int textLeft, bool& inComment);
  void PaintStretch(const TEasySelection& stretch, int index, int top, int lineHeight, int textLeft,
                    std::string_view line, TColor text, TColor back);

  std::vector<std::string> FLines;
  TEasySyntaxParser* FSyntaxParser = nullptr;
  TColor FBorderColor = clBtnShadow;
  bool FReadOnly = false;
  TEasySelection FSelection;
  TEasySelection FSearchMatch;
  TEasyEditorColors FColors;
  TEasyGutter FGutter;
  TEasyLineNumbers FLineNumbers;
  TEasyMargin FMargin;
  TFont FPageNumFont;
  std::unique_ptr<TWinControl> FPopupListBox;
};

}  // namespace vcl
