#pragma once
// A read-only rich-text viewer: shows a document (RichText.h) laid out at its client width, scrolled by
// whole display lines through messages or keys (it has no scroll bar of its own), with mouse selection
// and copying as plain text. It takes no Enter, Tab or Escape, which stay with the dialog's buttons.
// Having no caret, it shows the focus as a dotted rectangle inside its edge. Hyperlink fields show the hand
// over them and report a click.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/richedit/RichText.h"

namespace vcl {

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;

class TRichEdit;

// The character format of the selection: setting a value gives it to every selected character; reading
// answers that of the selection's first character (or the control's font when there is no text).
class TTextAttributes {
 public:
  explicit TTextAttributes(TRichEdit& owner) : owner_(owner) {}

  std::string Name() const;
  void SetName(std::string_view name);
  int Size() const;  // points
  void SetSize(int size);
  TColor Color() const;
  void SetColor(TColor color);

 private:
  TRichEdit& owner_;
};

class TRichEditLines {
 public:
  explicit TRichEditLines(TRichEdit& owner) : owner_(owner) {}

  // Reads the file as rich text (or as plain text when it is none); the text limit applies. A file that
  // cannot be read raises EFOpenError like any stream.
  void LoadFromFile(std::string_view fileName);
  // Paragraphs.
  int Count() const;
  std::string Text() const;

 private:
  TRichEdit& owner_;
};

class TRichEdit : public TCustomControl {
  VCL_CLASS(TRichEdit, TCustomControl)

  TRichEdit();
  ~TRichEdit() override;

  TRichEditLines& Lines() { return lines_; }
  const TRichEditLines& Lines() const { return lines_; }
  void SetDocument(TRichTextDocument document);
  const TRichTextDocument& Document() const { return document_; }
  void Clear();

  // The most UTF-16 units the control holds; text beyond it is dropped when loading.
  int LimitText() const { return limitText_; }
  void SetLimitText(int limit);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }

  int SelStart() const { return selStart_; }
  void SetSelStart(int value);
  int SelLength() const { return selLength_; }
  void SetSelLength(int value);
  std::string SelText() const;
  void SelectAll();
  TTextAttributes& SelAttributes() { return selAttributes_; }
  void CopyToClipboard();

  // Display lines at the current client width.
  int LineCount();
  int FirstVisibleLine() const { return firstVisible_; }
  // Scrolls by whole lines; the last line stops at the bottom.
  void ScrollLines(int delta);

  // The address of the link at a point of the client area; empty where there is none.
  std::string LinkAt(int x, int y);
  // A click on a link (press and release without selecting), with its address.
  std::function<void(TObject* Sender, const std::string& Address)> OnLinkClick;

  void ChangeScale(int m, int d) override;
  // Draws the document's points and twips at m/d of the resolution they had, leaving bounds and font alone.
  void ScaleDocument(int m, int d);

 protected:
  void Paint() override;
  void Resize() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // OnMouseWheel first; unhandled, the wheel scrolls the system's lines per notch.
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

  void WMGetDlgCode(TMessage& message);
  void EMGetLineCount(TMessage& message);
  void EMGetFirstVisibleLine(TMessage& message);
  void EMLineScroll(TMessage& message);
  void EMLimitText(TMessage& message);
  void EMExLimitText(TMessage& message);
  void EMGetSel(TMessage& message);
  void EMSetSel(TMessage& message);
  void CMFontChanged(TMessage& message);
  void WMEraseBkgnd(TMessage& message) { message.Result = 1; }

 private:
  friend class TTextAttributes;
  struct Layout;

  // Gives every character of the selection the change; the layout is made again.
  template <typename Change>
  void ChangeSelection(Change change);
  const TRichTextRun* SelectionFormat() const;
  Layout& EnsureLayout();
  void InvalidateLayout();
  // The lines keep this far from the top and the bottom, where the focus mark runs.
  int TextMargin() const;
  // The height the lines have between those margins; only whole lines show in it.
  int TextHeight() const;
  int MaxFirstLine();
  int PositionAt(int x, int y);
  void PaintLines(TCanvas& canvas);
  int ScrollLinesPerNotch() const;

  TRichEditLines lines_{*this};
  TTextAttributes selAttributes_{*this};
  TRichTextDocument document_ = TRichTextDocument(1);
  std::unique_ptr<Layout> layout_;
  int limitText_ = 32767;
  int ppi_ = 96;  // what the document's points and twips are drawn at
  bool readOnly_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
  int selAnchor_ = 0;
  int firstVisible_ = 0;
  int wheelRemainder_ = 0;
  std::optional<TCursor> textCursor_;  // the cursor away from links, kept while a link shows the hand
};

}  // namespace vcl
