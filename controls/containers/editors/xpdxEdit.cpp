/*
 * Joins the TXPEditCore text engine to the grid pack's in-place edit control. Window messages,
 * keys and mouse events are turned into engine calls here, and the engine calls back through
 * MeasureText, TextAreaWidth, UpdateCaret and Change for measuring, caret placement and
 * notification. Painting runs from PaintWindow through PaintEdit to DrawEditText, which lays the
 * text out in GetTextRect. Measuring and painting share FCanvas, so each step assigns the font it
 * needs instead of relying on what was left there. The static DrawClientArea is separate from all
 * this and draws cells that have no live editor.
 */
#include "controls/containers/editors/xpdxEdit.h"

#include <algorithm>
#include <cstring>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/edits/EditTextRuns.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputMethods.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"

namespace xp {

using namespace vcl;

// The edit and text messages are bound to handlers that go to the engine, so code that talks to
// the control by message sees the engine's text and selection.
VCL_DEFINE_CLASS(TCustomXPDXEdit) {
  c.Message(EM_GETSEL, &TCustomXPDXEdit::EMGetSel);
  c.Message(EM_SETSEL, &TCustomXPDXEdit::EMSetSel);
  c.Message(EM_REPLACESEL, &TCustomXPDXEdit::EMReplaceSel);
  c.Message(WM_GETTEXT, &TCustomXPDXEdit::WMGetText);
  c.Message(WM_GETTEXTLENGTH, &TCustomXPDXEdit::WMGetTextLength);
  c.Message(WM_SETTEXT, &TCustomXPDXEdit::WMSetText);
  c.Message(WM_ERASEBKGND, &TCustomXPDXEdit::WMEraseBkgnd);
  c.Message(WM_SETFOCUS, &TCustomXPDXEdit::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TCustomXPDXEdit::WMKillFocus);
  c.Message(WM_CANCELMODE, &TCustomXPDXEdit::WMCancelMode);
  c.Message(CM_ENTER, &TCustomXPDXEdit::CMEnter);
  c.Message(CM_TEXTCHANGED, &TCustomXPDXEdit::CMTextChanged);
  c.Message(CM_FONTCHANGED, &TCustomXPDXEdit::CMFontChanged);
  c.Message(CM_MOUSEENTER, &TCustomXPDXEdit::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TCustomXPDXEdit::CMMouseLeave);
}

VCL_DEFINE_CLASS(TXPDXEdit) {}
VCL_DEFINE_CLASS(TdxInplaceTreeListTextEditW) {}

TCustomXPDXEdit::TCustomXPDXEdit() : FCanvas(std::make_unique<TCanvas>()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption});
  SetBounds(Left(), Top(), 121, 21);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetParentFont(true);
  ClearUndo();
}

TCustomXPDXEdit::~TCustomXPDXEdit() {
  // The caret may already belong to another control, so it is destroyed only while this editor
  // owns it.
  if (detail::CaretOwner() == this) DestroyCaret();
}

// The two switches are stored apart and SyncReadOnly gives the engine their OR. With both on,
// SetReadOnly(false) yields false || true, so the engine stays read-only until
// SetDisableEditor(false) as well.
void TCustomXPDXEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  SyncReadOnly();
  Invalidate();
}

void TCustomXPDXEdit::SetDisableEditor(bool value) {
  if (value == FDisableEditor) return;
  FDisableEditor = value;
  SyncReadOnly();
  Invalidate();
}

void TCustomXPDXEdit::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomXPDXEdit::SetUseColor(bool value) {
  if (value == FUseColor) return;
  FUseColor = value;
  Invalidate();
}

void TCustomXPDXEdit::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  // FrameEdge depends on the border style, so the child area and the required height both have to
  // be worked out again.
  Realign();
  AdjustHeight();
  Invalidate();
}

void TCustomXPDXEdit::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Realign();
  Invalidate();
}

void TCustomXPDXEdit::SetHotTrack(bool value) {
  FHotTrack = value;
  UpdateHotFont(false);
}

void TCustomXPDXEdit::SetAutoSize(bool value) {
  TdxInplaceEdit::SetAutoSize(value);
  if (value) AdjustHeight();
}

void TCustomXPDXEdit::Loaded() {
  TdxInplaceEdit::Loaded();
  // Text set while loading is the starting state: it must not be undoable or count as a user's
  // modification.
  ClearUndo();
  SetModified(false);
}

// Measures with the control's own font, assigned on each call because painting uses the same
// canvas. The engine works in UTF-16 and the canvas takes UTF-8, hence the conversion.
int TCustomXPDXEdit::MeasureText(std::u16string_view run) const {
  auto& canvas = *FCanvas;
  canvas.Font().Assign(Font());
  return canvas.TextWidth(win::Utf16ToUtf8(run));
}

int TCustomXPDXEdit::FontHeight() const {
  FCanvas->Font().Assign(Font());
  return FCanvas->GetTextMetrics().tmHeight;
}

// A control narrower than its insets would give a negative width, so the result stops at 0.
int TCustomXPDXEdit::TextAreaWidth(bool) const { return std::max(0, GetTextRect().Width()); }

// Layout, height and painting must agree on this edge. It is 0 for a transparent editor even when
// the border style is bsSingle.
int TCustomXPDXEdit::FrameEdge() const {
  return FBorderStyle == bsSingle && !FTransparent ? GetSystemMetrics(SM_CXEDGE) : 0;
}

void TCustomXPDXEdit::AdjustClientRect(TRect& rect) const {
  TdxInplaceEdit::AdjustClientRect(rect);
  int edge = FrameEdge();
  rect = Rect(rect.Left + edge, rect.Top + edge, rect.Right - edge, rect.Bottom - edge);
}

// Insets the client area equally on all sides. A 121 by 21 client area with the default sizes and
// no border has an inset of 0 + 1 + 0, giving (1, 1, 120, 20). The custom look moves the left side
// one pixel further in, and PaintEdit fills that column itself.
TRect TCustomXPDXEdit::GetTextRect() const {
  int inset = FFrameSize + FBorderSize + FrameEdge();
  TRect r = ClientRect();
  r = Rect(r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset);
  if (Container() && Container()->LookAndFeel() == lfCustom) ++r.Left;
  return r;
}

// For text 50 pixels wide and the default sizes this gives 50 + 2 * (0 + 1) + 2 = 54.
int TCustomXPDXEdit::GetAutoWidth() { return MeasureText(DisplayText()) + 2 * (FFrameSize + FBorderSize) + 2; }

// Without auto-size the height is only raised, never lowered. A font height of 13 with no border
// needs 2 * (0 + 1) + 13 + 2 + 0 = 17, so a height of 21 is kept, while auto-size would set 17.
void TCustomXPDXEdit::AdjustHeight() {
  int border = FTransparent || FBorderStyle == bsNone ? 0 : 2 * GetSystemMetrics(SM_CYEDGE);
  int required = 2 * (FFrameSize + FBorderSize) + FontHeight() + 2 + border;
  if (AutoSize() || Height() < required) SetHeight(required);
  RecountVisible();
  Invalidate();
}

void TCustomXPDXEdit::Change() {
  // Neither loading nor a raised suppress counter may set the modified flag or fire the event.
  if (Loading() || FSuppressChange > 0) return;
  SetModified(true);
  DoChange();
}

// --- painting ----------------------------------------------------------------------------------------

void TCustomXPDXEdit::PaintWindow(TCanvas& dc) {
  {
    // The editor's canvas draws on dc only within this block; the lease has to end before the
    // inherited painting takes over dc.
    TDeviceLease lease(*FCanvas, &dc);
    PaintEdit();
  }
  TdxInplaceEdit::PaintWindow(dc);
}

// Picks the colours, then paints from the outside in: sunken edge, frame rings, border rings and
// text.
void TCustomXPDXEdit::PaintEdit() {
  auto data = CreateViewData(false);
  TColor background, border, text, selectedText, selection;
  bool showSelection = data->Focused || !FHideSelection;
  if (data->Enabled) {
    background = FUseColor ? Color() : data->BkColor;
    border = data->BorderColor;
    text = data->TextColor;
    if (!data->Focused && FHideSelection) {
      // A hidden selection is still drawn as a run, but in the plain colours, so it cannot be told
      // from the text around it.
      selectedText = text;
      selection = background;
    } else if (data->IsCustomLook) {
      selectedText = dxTreeListStyle().GetHighlightTextColor();
      selection = dxTreeListStyle().GetHighlightColor();
    } else {
      selectedText = XPHighlightTextColor;
      selection = XPHighlightColor;
    }
  } else {
    text = XPShadowColor;
    background = XPWindowColor;
    border = text;
    // A disabled editor shows its selection by swapping the text and background colours.
    selectedText = showSelection ? background : text;
    selection = showSelection ? text : background;
  }
  TCanvas& canvas = *FCanvas;
  if (!FTransparent) {
    TRect r = IntersectRect(ClientRect(), data->ViewBounds);
    // BF_ADJUST shrinks r past the edge just drawn, so the rings below start inside it.
    if (FrameEdge() > 0) DrawEdge(&canvas, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(data->BorderStyle != xbsNone ? border : background);
    for (int i = 0; i < FFrameSize; ++i) {
      canvas.FrameRect(r);
      r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    // The button area is clipped out so that the background does not paint over it. RestoreDC
    // lifts the clip again before the text is drawn.
    int saved = canvas.SaveDC();
    if (!GetButtonRect().IsEmpty()) canvas.ExcludeClipRect(GetButtonRect());
    canvas.Brush().SetColor(background);
    for (int i = 0; i < FBorderSize; ++i) {
      canvas.FrameRect(r);
      r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    // This is the column that the custom look's text rectangle leaves out; DrawEditText would not
    // fill it.
    canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
    int edge = FrameEdge();
    canvas.FillRect(Rect(FFrameSize + edge, ClientHeight() - edge - FFrameSize - FBorderSize - 2,
                         ClientWidth() - edge - FFrameSize, ClientHeight() - edge - FFrameSize - FBorderSize));
    canvas.RestoreDC(saved);
  }
  DrawEditText(GetTextRect(), background, selectedText, selection, text);
}

// Draws only the characters from FirstChar on. Clipping to rect cuts off the last one where it is
// only partly visible.
void TCustomXPDXEdit::DrawEditText(const TRect& rect, TColor background, TColor selectedText, TColor selection,
                                   TColor text) {
  TCanvas& canvas = *FCanvas;
  int saved = canvas.SaveDC();
  canvas.IntersectClipRect(rect);
  if (!FTransparent) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(background);
    canvas.FillRect(rect);
  }
  canvas.Font().Assign(Font());
  const std::u16string& display = DisplayText();
  int first = FirstChar();
  // With 10 characters, the first visible at 4 and room for 8, the end is min(10, 12) = 10.
  int end = std::min<int>(static_cast<int>(display.size()), first + CharPartialVisibleCount());
  int y = rect.Top;
  // In this state the selection colour equals the background colour, and filling it would leave a
  // solid block on a transparent editor.
  bool selectionTransparent = FTransparent && FHideSelection && !Focused();
  DrawEditTextRuns(canvas, *this, first, end, rect, y, {text, selectedText, selection}, !selectionTransparent,
                   [this](std::u16string_view run) { return MeasureText(run); });
  canvas.Brush().SetStyle(bsSolid);
  canvas.RestoreDC(saved);
}

// Besides drawing, this writes back to AViewData: a zero DataLength is filled in from the text,
// and CalcHeight asks for the line height and count.
bool TCustomXPDXEdit::DrawClientArea(HDC DC, TRect& ARect, TdxEditViewData& AViewData, bool IsControl) {
  if (AViewData.IsEditClass && IsControl) return false;
  TRect r = ARect;
  if (AViewData.DataLength == 0) AViewData.DataLength = static_cast<int>(AViewData.Data.size());
  if (AViewData.FocusRect) {
    r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
  } else {
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    r.Left += AViewData.OffsetSize.Left;
    r.Top += AViewData.OffsetSize.Top;
    // Right-aligned text gives up one extra pixel. For a cell from 0 to 100 with a right offset of
    // 3, the right side ends at 99 - (3 + 1) = 95.
    r.Right -= AViewData.OffsetSize.Right + (AViewData.Alignment == taRightJustify ? 1 : 0);
  }
  unsigned flags = (AViewData.Alignment == taCenter         ? DT_CENTER
                    : AViewData.Alignment == taRightJustify ? DT_RIGHT
                                                            : DT_LEFT) |
                   (AViewData.DrawAlignment == tlCenter   ? DT_VCENTER
                    : AViewData.DrawAlignment == tlBottom ? DT_BOTTOM
                                                          : 0u) |
                   DT_SINGLELINE;
  int lineTextHeight = 0;
  int height = DrawCellText(*DC, r, AViewData.Data, AViewData.Font, AViewData.BkColor, AViewData.TextColor, flags,
                            AViewData.Transparent && !AViewData.NoTransparentText,
                            AViewData.FocusRect && AViewData.Focused, &lineTextHeight);
  if (AViewData.CalcHeight) {
    // A height of 0 leaves the earlier LineHeight alone, and the next test prevents a division by
    // zero. A height of 20 with a top offset of 1 and no focus rectangle gives 17, which is one
    // line of 13.
    if (height != 0)
      AViewData.LineHeight = AViewData.FocusRect ? height - 2 : height - AViewData.OffsetSize.Top - 2;
    if (lineTextHeight > 0) AViewData.LineCount = AViewData.LineHeight / lineTextHeight;
  }
  return true;
}

// --- caret, keys and mouse ---------------------------------------------------------------------------

void TCustomXPDXEdit::UpdateCaret() {
  if (!Focused()) return;
  // A caret scrolled off to the left is held at the first visible character. With first at 5 and
  // the caret at 3, the measured run is empty and x is the left side of the text.
  int first = FirstChar(), caret = std::max(first, CaretPos());
  TRect text = GetTextRect();
  int x = text.Left + MeasureText(std::u16string_view(DisplayText()).substr(first, caret - first));
  int y = text.Top;
  SetCaretPos(x, y);
  // The input method's composition window follows the caret, so composed text appears where it
  // will be inserted.
  COMPOSITIONFORM place;
  place.dwStyle = CFS_POINT;
  place.ptCurrentPos = {x, y};
  ImmSetCompositionWindow(ImmGetContext(*this), place);
}

void TCustomXPDXEdit::KeyDown(WORD& key, TShiftState shift) {
  TdxInplaceEdit::KeyDown(key, shift);
  // An inherited handler that sets key to 0 has consumed it, and the engine must not act on it
  // again.
  if (key) EditKeyDown(key, shift);
}

void TCustomXPDXEdit::KeyPress(char32_t& key) {
  TdxInplaceEdit::KeyPress(key);
  if (key && FSuppressKeyPress == 0) EditKeyPress(key);
}

void TCustomXPDXEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // DblClick receives no coordinates, so the position is kept here. Screen coordinates stay valid
  // if the control moves in between.
  lastClickScreen_ = ClientToScreen({x, y});
  TdxInplaceEdit::MouseDown(button, shift, x, y);
  if ((button == mbLeft || button == mbRight) && !Focused() && CanFocus()) SetFocus();
  TRect rect = GetTextRect();
  // No select-all on the focusing click: the click places the caret.
  if (!shift.Contains(ssDouble)) EditMouseDown(button, false, false, x - rect.Left, rect.Contains({x, y}));
}

void TCustomXPDXEdit::MouseMove(TShiftState shift, int x, int y) {
  TdxInplaceEdit::MouseMove(shift, x, y);
  EditMouseMove(x - GetTextRect().Left);
}

void TCustomXPDXEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  EditMouseUp();
  TdxInplaceEdit::MouseUp(button, shift, x, y);
}

void TCustomXPDXEdit::DblClick() {
  TRect rect = GetTextRect();
  TPoint p = ScreenToClient(lastClickScreen_);
  // The engine counts x from the left side of the text. A double click on the frame or a button
  // selects nothing.
  if (rect.Contains(p)) SelectWordAt(PositionFromX(p.X - rect.Left));
  TdxInplaceEdit::DblClick();
}

// --- messages ----------------------------------------------------------------------------------------

void TCustomXPDXEdit::EMGetSel(TMessage& message) {
  int start = SelStart(), end = SelStart() + SelLength();
  // Either pointer may be null. The packed result has 16 bits for each position, so 2 and 5 give
  // 0x00050002; larger positions are complete only through the pointers.
  if (auto* p = reinterpret_cast<int*>(message.WParam)) *p = start;
  if (auto* p = reinterpret_cast<int*>(message.LParam)) *p = end;
  message.Result = MAKELPARAM(start, end);
}

void TCustomXPDXEdit::EMSetSel(TMessage& message) {
  int start = static_cast<int>(static_cast<std::intptr_t>(message.WParam));
  int end = static_cast<int>(message.LParam);
  // The pair 0 and -1 selects everything, and a start of -1 drops the selection. Otherwise 3 and 7
  // become start 3 and length 4.
  if (start == 0 && end == -1) {
    SelectAll();
  } else if (start == -1) {
    SetSelLength(0);
  } else {
    SetSelStart(start);
    SetSelLength(end - start);
  }
}

void TCustomXPDXEdit::EMReplaceSel(TMessage& message) {
  if (const char* text = reinterpret_cast<const char*>(message.LParam)) InsertText(std::string_view(text));
}

void TCustomXPDXEdit::WMGetText(TMessage& message) { AnswerGetText(Text(), message); }

void TCustomXPDXEdit::WMGetTextLength(TMessage& message) { message.Result = static_cast<LRESULT>(Text().size()); }

void TCustomXPDXEdit::WMSetText(TMessage& message) {
  const char* text = reinterpret_cast<const char*>(message.LParam);
  SetText(text ? std::string_view(text) : std::string_view());
  message.Result = 1;
}

void TCustomXPDXEdit::CreateEditCaret() {
  // The caret is created first, then placed, and shown last, so it does not appear at a stale
  // position.
  CreateCaret(*this, 1, std::max(1, GetTextRect().Height()));
  UpdateCaret();
  ShowCaret(this);
}

void TCustomXPDXEdit::DestroyEditCaret() {
  if (detail::CaretOwner() != this) return;
  HideCaret(this);
  DestroyCaret();
}

void TCustomXPDXEdit::WMSetFocus(TMessage& message) {
  // UpdateCaret returns early unless the control is focused, so the inherited handling comes
  // before the caret is created.
  Inherited(message);
  Invalidate();
  CreateEditCaret();
}

void TCustomXPDXEdit::WMKillFocus(TMessage& message) {
  DestroyEditCaret();
  Invalidate();
  Inherited(message);
}

void TCustomXPDXEdit::WMCancelMode(TMessage& message) {
  Inherited(message);
  EndMouseSelect();
}

void TCustomXPDXEdit::CMEnter(TMessage& message) {
  // The high bit of the key state makes the value negative while the button is down, which tells
  // the engine whether a click may have brought the focus.
  EditEnter(GetAsyncKeyState(VK_LBUTTON) < 0);
  Inherited(message);
}

void TCustomXPDXEdit::CMTextChanged(TMessage& message) {
  // FInTextChanging is clear when the change did not start in the engine. The external flag stays
  // up through both calls below, and the guard lowers it even if one of them throws.
  bool external = !FInTextChanging;
  FExternalTextChanging = external;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{FExternalTextChanging};
  TextChanged();
  Inherited(message);
}

void TCustomXPDXEdit::CMFontChanged(TMessage& message) {
  Inherited(message);
  // The required height comes from the font's metrics, so it is measured once the new font is in
  // place.
  AdjustHeight();
}

void TCustomXPDXEdit::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // FHot is updated before the hook runs, so an override that reads it sees the new state.
  FHot = true;
  UpdateHotFont(true);
}

void TCustomXPDXEdit::CMMouseLeave(TMessage& message) {
  Inherited(message);
  FHot = false;
  UpdateHotFont(false);
}

}  // namespace xp
