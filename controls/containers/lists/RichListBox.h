#pragma once
// A themed list box whose item texts carry inline formatting codes (bold, italic, underline, a text colour
// and tab stops), so that one line mixes styles and aligns columns. The text editor's completion lists
// fill and drive it through IRichListBox.
#include <string>
#include <vector>

#include "controls/basic/lists/XPLists.h"

namespace xp {

// The formatting codes inside an item's text; a colour code is followed by six hexadecimal digits
// (blue, green, red).
inline constexpr char rlcReset = '\x01', rlcBold = '\x02', rlcItalic = '\x03', rlcUnderline = '\x04',
                      rlcColor = '\x05', rlcTab = '\x09';

// The completion list's view of the list box; not reference counted.
class IRichListBox {
 public:
  virtual win::TStrings& GetItems() = 0;
  virtual int GetItemHeight() = 0;
  virtual int GetItemIndex() = 0;
  virtual void SetItemIndex(int value) = 0;
  virtual int GetTopIndex() = 0;
  virtual void SetTopIndex(int value) = 0;
  virtual void Clear() = 0;
  virtual void ClearList() = 0;
  virtual int AddItem(const std::string& text) = 0;

 protected:
  ~IRichListBox() = default;
};

// One run of an item drawn in one style and colour, at x in the list's client coordinates.
struct TRichSegment {
  std::string Text;
  int X = 0;
  vcl::TFontStyles Style;
  vcl::TColor Color = vcl::clBlack;
};

class TXPRichListBox : public TXPListBox, public IRichListBox {
  VCL_CLASS(TXPRichListBox, TXPListBox)

  TXPRichListBox();

  vcl::TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(vcl::TColor value);
  vcl::TColor HighlightTextColor() const { return FHighlightTextColor; }
  void SetHighlightTextColor(vcl::TColor value);
  // Worked out again whenever the list paints: the first tab code's furthest position decides it.
  int TabSize() const { return FTabSize; }
  void UpdateTabSize();
  // The runs of an item in rect as they are drawn.
  std::vector<TRichSegment> LayoutItem(int index, const vcl::TRect& rect, bool selected);

  win::TStrings& GetItems() override { return Items(); }
  int GetItemHeight() override { return UsedItemHeight(); }
  int GetItemIndex() override { return ItemIndex(); }
  void SetItemIndex(int value) override { TXPListBox::SetItemIndex(value); }
  int GetTopIndex() override { return TopIndex(); }
  void SetTopIndex(int value) override { TXPListBox::SetTopIndex(value); }
  void Clear() override { Items().Clear(); }
  void ClearList() override { Items().Clear(); }
  int AddItem(const std::string& text) override { return Items().Add(text); }

 protected:
  void Paint() override;
  void DrawOwnerItem(int index) override;
  // The items' width is not measured: only the scroll bars' visibility follows the items.
  int GetItemWidth(int) override { return 0; }
  // No frame at all: the list sits flush in what holds it.
  void AdjustNCClientRect(vcl::TRect&) override {}
  bool PaintFrame(vcl::TCanvas&) override { return true; }

 private:
  int FTabSize = 1;
  vcl::TColor FHighlightColor;
  vcl::TColor FHighlightTextColor;
};

}  // namespace xp
