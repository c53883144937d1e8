/*
 * Gives the text engine a window: publishes the edit's properties, measures and paints the text,
 * places the system caret and hands keys, mouse and focus on to the engine. Most input handlers
 * run the inherited handling first and then call the engine, which calls back through MeasureText,
 * TextAreaWidth and UpdateCaret. The frame, border and extra sizes are shared by the text
 * rectangle, the automatic width and height and the painting, so a change to one of these places
 * must be matched in the others. Properties that alter the window style go through FrameChanged,
 * which recreates the window.
 */
#include "controls/basic/edits/XPEdits.h"

#include <algorithm>
#include <cstring>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/edits/EditContextMenu.h"
#include "controls/basic/edits/EditTextRuns.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputMethods.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TCustomXPEdit) {
  c.Message(WM_GETDLGCODE, &TCustomXPEdit::WMGetDlgCode);
  c.Message(WM_GETTEXT, &TCustomXPEdit::WMGetText);
  c.Message(WM_GETTEXTLENGTH, &TCustomXPEdit::WMGetTextLength);
  c.Message(WM_SETTEXT, &TCustomXPEdit::WMSetText);
  c.Message(WM_SETFOCUS, &TCustomXPEdit::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TCustomXPEdit::WMKillFocus);
  c.Message(WM_SIZE, &TCustomXPEdit::WMSize);
  c.Message(WM_CANCELMODE, &TCustomXPEdit::WMCancelMode);
  c.Message(WM_IME_COMPOSITION, &TCustomXPEdit::WMImeComposition);
  c.Message(WM_SETCURSOR, &TCustomXPEdit::WMSetCursor);
  c.Message(CM_ENTER, &TCustomXPEdit::CMEnter);
  c.Message(CM_TEXTCHANGED, &TCustomXPEdit::CMTextChanged);
  c.Message(CM_FONTCHANGED, &TCustomXPEdit::CMFontChanged);
  c.Message(CM_CTL3DCHANGED, &TCustomXPEdit::CMCtl3DChanged);
  c.Message(CM_MOUSEENTER, &TCustomXPEdit::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TCustomXPEdit::CMMouseLeave);
  c.String("Text", &TCustomXPEdit::Text, &TCustomXPEdit::SetText);
  c.Enumeration("BorderStyle", &TCustomXPEdit::BorderStyle, &TCustomXPEdit::SetBorderStyle);
  c.Integer("FrameColor", &TCustomXPEdit::FrameColor, &TCustomXPEdit::SetFrameColor, ColorIdents());
  c.Integer("SelectedColor", &TCustomXPEdit::SelectedColor, &TCustomXPEdit::SetSelectedColor, ColorIdents());
  c.Integer("SelectedTextColor", &TCustomXPEdit::SelectedTextColor, &TCustomXPEdit::SetSelectedTextColor,
            ColorIdents());
  c.Integer("DisabledColor", &TCustomXPEdit::DisabledColor, &TCustomXPEdit::SetDisabledColor, ColorIdents());
  c.Boolean("HotTrack", &TCustomXPEdit::HotTrack, &TCustomXPEdit::SetHotTrack);
  c.Enumeration("Layout", &TCustomXPEdit::Layout, &TCustomXPEdit::SetLayout);
  c.Boolean("Transparent", &TCustomXPEdit::Transparent, &TCustomXPEdit::SetTransparent);
  // The cast names the accessor without arguments that returns a modifiable bitmap, so an overload
  // of the same name cannot make the member pointer ambiguous.
  c.Object("BackImage", static_cast<TCompatibleBitmap& (TCustomXPEdit::*)()>(&TCustomXPEdit::BackImage));
  c.Object("EmptyCaptionFont", &TCustomXPEdit::EmptyCaptionFont);
  for (const char* reference : {"CustomHint", "PopupMenu"}) c.Reference(reference);
  c.Boolean("HideSelection", &TCustomXPEdit::HideSelection, &TCustomXPEdit::SetHideSelection);
  c.Boolean("ReadOnly", &TCustomXPEdit::ReadOnly, &TCustomXPEdit::SetReadOnly);
  c.Integer("MaxLength", &TCustomXPEdit::MaxLength, &TCustomXPEdit::SetMaxLength);
  c.Boolean("AutoSelect", &TCustomXPEdit::AutoSelect, &TCustomXPEdit::SetAutoSelect);
  c.String("EmptyCaption", &TCustomXPEdit::EmptyCaption, &TCustomXPEdit::SetEmptyCaption);
  c.Enumeration("LookAndFeel", &TCustomXPEdit::LookAndFeel, &TCustomXPEdit::SetLookAndFeel);
  c.Boolean("Ctl3D", &TCustomXPEdit::Ctl3D, &TCustomXPEdit::SetCtl3D);
  c.Boolean("ParentCtl3D", &TCustomXPEdit::ParentCtl3D, &TCustomXPEdit::SetParentCtl3D);
  c.Enumeration("ImeMode", &TCustomXPEdit::ImeMode, &TCustomXPEdit::SetImeMode);
  c.String("ImeName", &TCustomXPEdit::ImeName, &TCustomXPEdit::SetImeName);
  for (const char* event : {"OnChange", "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp"}) c.Event(event);
}

VCL_DEFINE_CLASS(TXPEdit) {}

namespace {
// The comma expression registers the automation class during static initialization and then yields
// true; the constant exists only to give that call a place to run.
[[maybe_unused]] const bool kEditAutomation =
    (AutomationFactory().RegisterAutomationControl<TCustomXPEdit, TCustomXPEditControlAutomation>(tNormalLow), true);
constexpr int UIA_IsPasswordPropertyId = 30019;
}  // namespace

// A password edit answers with an empty string, as a missing edit does, so its text never leaves
// through this method.
std::string TCustomXPEditControlAutomation::GetStateValue() {
  TCustomXPEdit* edit = Edit();
  return edit && !edit->PasswordChar() ? edit->Text() : std::string();
}

// Goes through SetText, so automation input clears the undo buffer like any other assignment from
// code.
void TCustomXPEditControlAutomation::SetStateValue(const std::string& value) {
  if (TCustomXPEdit* edit = Edit()) edit->SetText(value);
}

// Only an existing password edit gets the empty name; with no edit at all the base class answers.
std::string TCustomXPEditControlAutomation::GetAutomationName() {
  TCustomXPEdit* edit = Edit();
  return edit && edit->PasswordChar() ? std::string() : TBaseControlAutomation::GetAutomationName();
}

// Answers the password property itself and leaves the others to the base class. Without an edit
// the answer is still S_OK, with false as the value.
HRESULT TCustomXPEditControlAutomation::GetPropertyValue(int propertyId, TVariant& value) {
  if (propertyId == UIA_IsPasswordPropertyId) {
    TCustomXPEdit* edit = Edit();
    value.vt = VT_BOOL;
    value.boolVal = edit && edit->PasswordChar();
    return S_OK;
  }
  return TBaseControlAutomation::GetPropertyValue(propertyId, value);
}

TCustomXPEdit::TCustomXPEdit()
    : FEmptyCaptionFont(std::make_unique<TFont>()), FBackImage(std::make_unique<TCompatibleBitmap>()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
  SetBounds(Left(), Top(), 121, 21);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetCursor(crIBeam);
  // Copied before OnChange is attached below; the other way round this first copy would already
  // count as a caption font chosen by the user.
  FEmptyCaptionFont->Assign(Font());
  // The first change from outside marks the caption font as set, and from then on AdjustHeight
  // stops copying the edit's own font into it.
  FEmptyCaptionFont->OnChange = [this](TObject*) {
    FEmptyCaptionFontSet = true;
    Invalidate();
  };
  // The image is painted only in the custom look, so in other looks a change to it needs no
  // repaint.
  FBackImage->OnChange = [this](TObject*) {
    if (FLookAndFeel == xlfCustom) Invalidate();
  };
  UpdateMetrics();
  ClearUndo();
}

// The shared menu keeps the last editor it was shown for: it reaches the edit through this link, which
// the edit cuts when it is destroyed, so the menu never calls a freed edit.
class TEditMenuLink final : public rt::TInterfacedObject<IEditControl> {
 public:
  explicit TEditMenuLink(TCustomXPEdit& edit) : FEdit(&edit) {}
  void Detach() { FEdit = nullptr; }

  rt::HRESULT Undo() override { return FEdit ? FEdit->Undo() : rt::E_FAIL; }
  rt::HRESULT CutToClipboard() override { return FEdit ? FEdit->CutToClipboard() : rt::E_FAIL; }
  rt::HRESULT CopyToClipboard() override { return FEdit ? FEdit->CopyToClipboard() : rt::E_FAIL; }
  rt::HRESULT PasteFromClipboard() override { return FEdit ? FEdit->PasteFromClipboard() : rt::E_FAIL; }
  // The engine's DeleteSelection returns nothing, so the read-only check and the result are
  // supplied here.
  rt::HRESULT DeleteSelection() override {
    if (!FEdit || FEdit->ReadOnly()) return rt::E_FAIL;
    FEdit->DeleteSelection();
    return rt::S_OK;
  }
  rt::HRESULT SelectAll() override { return FEdit ? FEdit->SelectAll() : rt::E_FAIL; }

 private:
  TCustomXPEdit* FEdit;
};

// A menu assigned to this edit wins. Otherwise the shared menu is aimed at this edit and its items
// are set from the current state, which has to happen on every call because another edit may have
// used the menu in between. The link is created on first use and then kept.
vcl::TPopupMenu* TCustomXPEdit::GetPopupMenu() {
  if (vcl::TPopupMenu* own = TXPCustomControl::GetPopupMenu()) return own;
  if (!FMenuLink) FMenuLink = rt::CreateInterfaced<TEditMenuLink>(*this);
  TThemedEditResourceManager::SetTarget(rt::ComPtr<IEditControl>(FMenuLink));
  TEditMenuState state;
  state.CanUndo = CanUndo();
  state.ReadOnly = ReadOnly();
  state.HasSelection = SelLength() > 0;
  // Either text format will do, so text that was put on the clipboard as ANSI also enables
  // pasting.
  state.ClipboardHasText = vcl::Clipboard().HasFormat(vcl::CF_UNICODETEXT) || vcl::Clipboard().HasFormat(vcl::CF_TEXT);
  // Also true for an empty edit, where both lengths are 0.
  state.AllSelected = SelLength() == static_cast<int>(StoredText().size());
  TThemedEditResourceManager::EnableItems(state);
  return &TThemedEditResourceManager::StandardEditPopupMenu();
}

// Both OnChange handlers capture this edit, so they are removed before its members go. The caret
// is destroyed only if this edit still owns it, since another control may have created one since.
TCustomXPEdit::~TCustomXPEdit() {
  if (FMenuLink) FMenuLink->Detach();
  FEmptyCaptionFont->OnChange = nullptr;
  FBackImage->OnChange = nullptr;
  if (detail::CaretOwner() == this) DestroyCaret();
}

// Sets the inset around the text on each side: 1 + 2 = 3 pixels with a theme mode, 0 + 1 = 1
// without. It must run before anything that asks for the text rectangle or the height.
void TCustomXPEdit::UpdateMetrics() {
  if (GetXPThemeMode() != 0) {
    FFrameSize = 1;
    FBorderSize = 2;
  } else {
    FFrameSize = 0;
    FBorderSize = 1;
  }
}

void TCustomXPEdit::SetColorField(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

// In the native look without a theme mode the system draws the border outside the client area, so
// Paint has no frame of its own there (FFrameSize is 0). Styles are read when the window is
// created, which is why the setters behind these conditions call FrameChanged rather than just
// Invalidate.
void TCustomXPEdit::CreateParams(TCreateParams& params) {
  TXPCustomControl::CreateParams(params);
  if (FLookAndFeel == xlfNative && GetXPThemeMode() == 0 && FBorderStyle == bsSingle && !FTransparent) {
    if (Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
  if (FTransparent) params.ExStyle |= WS_EX_TRANSPARENT;
}

// The system border on one side, taken from the window's styles; callers double it. With a client
// edge 2 pixels wide it returns 2, and the height and width calculations add 4.
int TCustomXPEdit::WindowFrameWidth() const {
  int width = 0;
  if (WindowExStyle() & WS_EX_CLIENTEDGE) width += GetSystemMetrics(SM_CXEDGE);
  if (WindowStyle() & WS_BORDER) width += GetSystemMetrics(SM_CXBORDER);
  return width;
}

// The window is recreated first, so that AdjustHeight measures with the new border styles.
void TCustomXPEdit::FrameChanged() {
  RecreateWnd();
  AdjustHeight();
  Invalidate();
}

// The metrics come first because the text rectangle and the height are computed from them; the
// height is adjusted last, when the new look is in place.
void TCustomXPEdit::ThemeChanged() {
  UpdateMetrics();
  LookAndFeelChanged();
  TXPCustomControl::ThemeChanged();
  AdjustHeight();
}

void TCustomXPEdit::SetLookAndFeel(TXPLookAndFeel value) {
  if (value == FLookAndFeel) return;
  FLookAndFeel = value;
  LookAndFeelChanged();
  FrameChanged();
}

void TCustomXPEdit::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  FrameChanged();
}

// Ctl3D chooses between the sunken edge and the plain border in CreateParams, so the window has to
// be recreated.
void TCustomXPEdit::CMCtl3DChanged(TMessage& message) {
  Inherited(message);
  FrameChanged();
}

void TCustomXPEdit::SetUseColor(bool value) {
  if (value == FUseColor) return;
  FUseColor = value;
  Invalidate();
}

void TCustomXPEdit::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomXPEdit::SetEmptyCaption(std::string_view value) {
  if (value == FEmptyCaption) return;
  FEmptyCaption = value;
  Invalidate();
}

void TCustomXPEdit::SetLayout(TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

// Transparency is an extended window style as well as a way of painting, so a repaint alone would
// not be enough.
void TCustomXPEdit::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  FrameChanged();
}

void TCustomXPEdit::SetBackImageCorner(int value) {
  if (value == FBackImageCorner) return;
  FBackImageCorner = value;
  Invalidate();
}

void TCustomXPEdit::SetBodyImageSize(int value) {
  if (value == FBodyImageSize) return;
  FBodyImageSize = value;
  Invalidate();
}

// Values read while loading are not the user's edits: there must be nothing to undo and Modified
// must start out false.
void TCustomXPEdit::Loaded() {
  TXPCustomControl::Loaded();
  ClearUndo();
  SetModified(false);
}

// --- measuring ------------------------------------------------------------------------------------

int TCustomXPEdit::MeasureText(std::u16string_view run) const {
  auto& canvas = const_cast<TCustomXPEdit*>(this)->Canvas();
  canvas.Font().Assign(Font());
  return canvas.TextWidth(win::Utf16ToUtf8(run));
}

// Measures a tall letter and one with a descender instead of the text, so the line height stays
// the same whatever is typed, even when the edit is empty.
int TCustomXPEdit::GetTextHeight() const {
  auto& canvas = const_cast<TCustomXPEdit*>(this)->Canvas();
  canvas.Font().Assign(Font());
  return canvas.TextHeight("Wj");
}

// Whole and partly visible characters get the same width here. It is held at 0 because insets can
// exceed a narrow client area: 4 pixels wide with 3 on each side would give -2.
int TCustomXPEdit::TextAreaWidth(bool) const { return std::max(0, GetTextRect().Width()); }

// With Own() true, mode 2 is painted like mode 0. Only painting asks this method; the metrics keep
// using the real mode, so the insets stay those of the theme.
int TCustomXPEdit::EffectiveDrawMode() const {
  int mode = GetXPThemeMode();
  return mode == 2 && Own() ? 0 : mode;
}

// The client area less padding and inset. With a theme mode, no padding and a client area of 121
// by 21, the inset of 3 gives (3, 3, 118, 18), before FExtraDelta is taken off the bottom.
TRect TCustomXPEdit::GetTextRect() const {
  TRect rect = ClientRect();
  const TPadding& padding = Padding();
  int inset = FFrameSize + FBorderSize;
  rect = Rect(rect.Left + padding.Left() + inset, rect.Top + padding.Top() + inset,
              rect.Right - padding.Right() - inset, rect.Bottom - padding.Bottom() - inset);
  if (GetXPThemeMode() != 0 || FLookAndFeel == xlfCustom) rect.Bottom -= FExtraDelta;
  return rect;
}

// Works from the display text, so a password edit is sized by its mask characters. Text 50 pixels
// wide with an inset of 3, no padding and no system border gives 56.
int TCustomXPEdit::GetAutoWidth() {
  int width = MeasureText(DisplayText()) + 2 * (FFrameSize + FBorderSize);
  const TPadding& padding = Padding();
  return width + padding.Left() + padding.Right() + 2 * WindowFrameWidth();
}

// Text 13 pixels high with an inset of 3 and no system border requires 19 plus FExtraDelta.
void TCustomXPEdit::AdjustHeight() {
  int required = GetTextHeight() + 2 * (FFrameSize + FBorderSize) + FExtraDelta + 2 * WindowFrameWidth();
  GrowHeightTo(required);
  if (!FEmptyCaptionFontSet) {
    // The handler is taken off during the copy, because it would mark the font as set by the user
    // and the caption would stop following the edit's font.
    auto handler = std::move(FEmptyCaptionFont->OnChange);
    FEmptyCaptionFont->Assign(Font());
    FEmptyCaptionFont->OnChange = std::move(handler);
  }
  // How many characters fit depends on the font and the area, both of which may just have changed.
  RecountVisible();
}

// --- painting -------------------------------------------------------------------------------------

int TCustomXPEdit::GetThemedState() {
  if (!Enabled()) return ETS_DISABLED;
  if (Focused()) return ETS_FOCUSED;
  if (FHot) return ETS_HOT;
  if (ReadOnly()) return ETS_READONLY;
  return ETS_NORMAL;
}

void TCustomXPEdit::GetThemedDetails(TThemedElementDetails& details) {
  details.ClassName = "EDIT";
  details.Part = EP_EDITTEXT;
  details.State = GetThemedState();
  // From Vista on the border is a part of its own with its own state numbers: focused is 5 for the
  // text part but 3 here. Hot is drawn as focused too.
  if (IsWindowsVistaOrLater()) {
    details.Part = EP_EDITBORDER_NOSCROLL;
    constexpr int kBorderFocused = 3;
    if (details.State == ETS_HOT || details.State == ETS_FOCUSED) details.State = kBorderFocused;
  }
}

void TCustomXPEdit::SetHotTrack(bool value) {
  // Before the change, so that turning it off takes the underline away.
  UpdateHotFont(false);
  FHotTrack = value;
}

// The style is set only when it differs, since a font change leads to CMFontChanged, with a new
// height and a repaint.
void TCustomXPEdit::UpdateHotFont(bool hot) {
  if (!FTransparent || !FHotTrack) return;
  TFontStyles styles = Font().Style();
  if (hot) styles.Include(fsUnderline);
  else styles.Exclude(fsUnderline);
  if (styles != Font().Style()) Font().SetStyle(styles);
}

// The I-beam shows only over the text rectangle; over border and padding the default cursor
// appears.
void TCustomXPEdit::UpdateCursor() {
  const TPoint at = ScreenToClient(GetCursorPos());
  vcl::SetCursor(GetTextRect().Contains(at) ? crIBeam : crDefault);
}

// The result 1 tells Windows that the cursor has been set, which stops it from putting the class
// cursor back. In the designer the inherited handling decides.
void TCustomXPEdit::WMSetCursor(TMessage& message) {
  if (ComponentState().Contains(csDesigning)) return Inherited(message);
  UpdateCursor();
  message.Result = 1;
}

// Overwrites a colour only when the theme supplies it, so callers must fill in both with fallbacks
// first. Outside the native look in mode 2 it leaves them alone.
void TCustomXPEdit::GetStyledColors(TColor& background, TColor& text) {
  if (FLookAndFeel != xlfNative || GetXPThemeMode() != 2) return;
  HTHEME theme = OpenThemeData(this, "EDIT");
  int part = IsWindowsVistaOrLater() ? EP_EDITBORDER_NOSCROLL : EP_EDITTEXT;
  int state = !Enabled() ? ETS_DISABLED : ReadOnly() ? ETS_READONLY : ETS_NORMAL;
  TColor color;
  if (GetThemeColor(theme, part, state, TMT_FILLCOLOR, color) == S_OK) background = ColorToRGB(color);
  if (GetThemeColor(theme, part, state, TMT_TEXTCOLOR, color) == S_OK) text = ColorToRGB(color);
  CloseThemeData(theme);
}

// Settles all colours first, then paints frame and background, and the text last. When the
// selection is not to be shown, its two colours are set equal to the normal ones, so selected text
// looks like the rest.
void TCustomXPEdit::Paint() {
  TCanvas& canvas = Canvas();
  const int mode = GetXPThemeMode();
  const bool own = Own();
  const bool showSelection = Focused() || !FHideSelection;
  // A colour property counts only while Own() is true and it is not clDefault; otherwise the
  // standard colour is used.
  auto pick = [&](TColor chosen, TColor standard) { return !own || chosen == clDefault ? standard : chosen; };
  TColor background, frame, text, selectedText, selection;
  if (Enabled()) {
    background = ReadOnly() && mode != 0 ? XPLightColor : XPWindowColor;
    frame = pick(FFrameColor, static_cast<TColor>(0xB99D7F));
    text = Font().Color();
    GetStyledColors(background, text);
    // Placed after the theme's colours so that the edit's own Color wins over them.
    if (own) background = Color();
    selectedText = showSelection ? pick(FSelectedTextColor, XPHighlightTextColor) : text;
    selection = showSelection ? pick(FSelectedColor, XPHighlightColor) : background;
  } else {
    text = XPShadowColor;
    background = FDisabledColor != clDefault ? FDisabledColor : mode != 0 ? XPLightColor : XPWindowColor;
    // Must come before the lines below: frame and selection are derived from the text colour the
    // theme may replace here. A visible selection in a disabled edit simply swaps text and
    // background.
    GetStyledColors(background, text);
    frame = text;
    selectedText = showSelection ? background : text;
    selection = showSelection ? text : background;
  }

  TRect client = ClientRect();
  const int effective = EffectiveDrawMode();
  if (!FTransparent) {
    if (PaintsBackImage()) {
      DrawBackImage(*GetBackImage());
    } else if (effective == 2) {
      // Theme borders can be partly transparent, so the parent's background goes underneath first.
      DrawThemeParentBackground(*this, canvas.Handle(), &client);
      TThemedElementDetails details;
      GetThemedDetails(details);
      HTHEME theme = OpenThemeData(this, details.ClassName);
      DrawThemeBackground(theme, canvas.Handle(), details.Part, details.State, client, nullptr);
      CloseThemeData(theme);
    } else {
      // Draws one-pixel rings inwards: frame first, then border in the background colour. Without
      // a border style the frame ring is drawn in the background colour too, so the text does not
      // move. The middle is left for DrawEditText to fill.
      TRect ring = client;
      for (int i = 0; i < FFrameSize; ++i) {
        canvas.Brush().SetColor(FBorderStyle == bsNone ? background : frame);
        canvas.FrameRect(ring);
        ring = Rect(ring.Left + 1, ring.Top + 1, ring.Right - 1, ring.Bottom - 1);
      }
      canvas.Brush().SetColor(background);
      for (int i = 0; i < FBorderSize; ++i) {
        canvas.FrameRect(ring);
        ring = Rect(ring.Left + 1, ring.Top + 1, ring.Right - 1, ring.Bottom - 1);
      }
      // Covers the strip that GetTextRect leaves free below the text, which DrawEditText will not
      // fill.
      canvas.FillRect(Rect(ring.Left, ring.Bottom - FExtraDelta, ring.Right, ring.Bottom));
    }
  }
  DrawEditText(GetTextRect(), background, selectedText, selection, text);
}

// Without a set size the image is taken as two cells stacked on each other, so one 40 pixels high
// has cells of 20. No image gives 0.
int TCustomXPEdit::GetBackImageCellHeight() {
  if (FBodyImageSize != 0) return FBodyImageSize;
  TGraphic* image = GetBackImage();
  return image ? image->Height() / 2 : 0;
}

// The custom look without a usable image falls back to the ordinary painting.
bool TCustomXPEdit::PaintsBackImage() { return FLookAndFeel == xlfCustom && !IsGraphicEmpty(GetBackImage()); }

// Paints one cell of a vertical strip, stretched over the client area. The parent's background
// goes first because the image may be partly transparent; a graphic that is no kind of bitmap
// leaves only that background.
void TCustomXPEdit::DrawBackImage(TGraphic& image) {
  TBitmap* bitmap = dynamic_cast<TBitmap*>(&image);
  if (auto* alpha = dynamic_cast<TAlphaBitmap*>(&image)) bitmap = &alpha->Pixels();
  HDC dc = Canvas().Handle();
  DrawParentBackground(*this, dc, nullptr);
  if (!bitmap) return;
  const int w = bitmap->Width();
  int h = GetBackImageCellHeight();
  if (h <= 0 || h > bitmap->Height()) h = bitmap->Height();  // a strip shorter than one cell is one cell
  const int cells = bitmap->Height() / h;
  // The cell depends on how many the strip holds. At 80 pixels with cells of 20 there are four:
  // hot takes 1, disabled 2 and focused 3, which starts at row 60. With two cells disabled shares
  // 0 with the normal state, and focused shares 1 with hot.
  int cell = 0;
  if (!Enabled()) cell = cells < 3 ? 0 : 2;
  else if (Focused()) cell = cells < 4 ? 1 : 3;
  else if (FHot) cell = 1;
  const int c = FBackImageCorner;
  // The corners of c pixels keep their size and the middle is stretched. With a width of 30 and a
  // corner of 4 the middle runs from 4 to 26, counted within the cell.
  DrawBitmapNineGrid(ClientRect(), Rect(c, c, w - c, h - c), Bounds(0, cell * h, w, h), dc, *bitmap,
                     bitmap->SupportsPartialTransparency(), false);
}

void TCustomXPEdit::DrawEditText(const TRect& rect, TColor background, TColor selectedText, TColor selection,
                                 TColor text) {
  TCanvas& canvas = Canvas();
  // Keeps the clipping local to this method; both ways out have to restore it.
  int saved = canvas.SaveDC();
  canvas.IntersectClipRect(rect);
  // In these cases the background is already painted, or belongs to what lies behind, and a filled
  // rectangle would cover it.
  const bool transparentText = FTransparent || PaintsBackImage() ||
                               (FLookAndFeel == xlfNative && EffectiveDrawMode() == 2 && IsWindowsVistaOrLater());
  if (!transparentText) {
    canvas.Brush().SetColor(background);
    canvas.FillRect(rect);
  }
  // The caption stands in only while the edit is empty and unfocused, so it makes way for the
  // caret as soon as the user enters.
  if (StoredText().empty() && !FEmptyCaption.empty() && !Focused()) {
    TXPDrawCaptionFlags flags{dcfNoPrefix};
    if (SmoothDraw()) flags.Include(dcfSmoothText);
    DrawControlText(canvas, rect, FEmptyCaption, *FEmptyCaptionFont, clDefault, taLeftJustify, tlCenter, flags, epNone);
    canvas.RestoreDC(saved);
    return;
  }
  canvas.Font().Assign(Font());
  const std::u16string& display = DisplayText();
  int first = FirstChar();
  // Includes a last character that shows only in part; the clip rectangle cuts it off. With 10
  // characters, the first visible at 4 and 8 fitting, the end is min(10, 12) = 10.
  int end = std::min<int>(static_cast<int>(display.size()), first + CharPartialVisibleCount());
  int textHeight = GetTextHeight();
  // A text height of 13 in a rectangle of 15 starting at 3 is centred at 3 + 2 / 2 = 4.
  int y = FLayout == tlTop ? rect.Top : FLayout == tlCenter ? rect.Top + (rect.Height() - textHeight) / 2
                                                           : rect.Bottom - textHeight;
  bool selectionHidden = FHideSelection && !Focused();
  // The flag is off only for a hidden selection over a background not filled here. Paint hides a
  // selection by giving it the plain background colour, which would not blend in with an image or
  // a theme.
  DrawEditTextRuns(canvas, *this, first, end, rect, y, {text, selectedText, selection},
                   !(transparentText && selectionHidden), [this](std::u16string_view run) { return MeasureText(run); });
  canvas.RestoreDC(saved);
}

// --- caret, focus and messages --------------------------------------------------------------------

void TCustomXPEdit::UpdateCaret() {
  if (!Focused()) return;
  TRect rect = GetTextRect();
  int first = FirstChar(), caret = std::max(first, CaretPos());
  int x = rect.Left + MeasureText(std::u16string_view(DisplayText()).substr(first, caret - first));
  SetCaretPos(x, rect.Top);
  COMPOSITIONFORM place;
  place.dwStyle = CFS_POINT;
  place.ptCurrentPos = {x, rect.Top};
  ImmSetCompositionWindow(ImmGetContext(*this), place);
}

// Keeps a dialog from using the arrow keys to move between controls; the inherited flags stay set.
void TCustomXPEdit::WMGetDlgCode(TMessage& message) {
  Inherited(message);
  message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomXPEdit::WMGetText(TMessage& message) { AnswerGetText(Text(), message); }

// Counts the bytes of the same string WM_GETTEXT answers with, without the terminating zero.
void TCustomXPEdit::WMGetTextLength(TMessage& message) { message.Result = static_cast<LRESULT>(Text().size()); }

// A null pointer counts as empty text.
void TCustomXPEdit::WMSetText(TMessage& message) {
  const char* text = reinterpret_cast<const char*>(message.LParam);
  SetText(text ? std::string_view(text) : std::string_view());
  message.Result = 1;
}

// A new system caret starts hidden, so it is created, then placed and only then shown. Its height
// is at least 1 even if the text rectangle has collapsed.
void TCustomXPEdit::WMSetFocus(TMessage& message) {
  Inherited(message);
  Invalidate();
  TRect rect = GetTextRect();
  CreateCaret(*this, 1, std::max(1, rect.Height()));
  UpdateCaret();
  ShowCaret(this);
}

void TCustomXPEdit::WMKillFocus(TMessage& message) {
  Inherited(message);
  // By now the control receiving the focus may have made its own caret, which must not be
  // destroyed.
  if (detail::CaretOwner() == this) {
    HideCaret(this);
    DestroyCaret();
  }
  Invalidate();
}

void TCustomXPEdit::WMSize(TMessage& message) {
  Inherited(message);
  ScrollToCaret();
}

// The system is ending mouse capture, so a drag selection must not go on with later mouse moves.
void TCustomXPEdit::WMCancelMode(TMessage& message) {
  Inherited(message);
  EndMouseSelect();
}

// Only finished text is taken over here, and it is not passed on: the default handling would turn
// it into character messages and insert it a second time.
void TCustomXPEdit::WMImeComposition(TMessage& message) {
  if (!(message.LParam & GCS_RESULTSTR)) {
    Inherited(message);
    return;
  }
  InsertText(ImmGetCompositionString(ImmGetContext(*this), GCS_RESULTSTR));
  message.Result = 1;
}

// The button state tells the engine whether a click brought the focus, in which case the click
// decides the selection instead of AutoSelect.
void TCustomXPEdit::CMEnter(TMessage& message) {
  EditEnter(GetAsyncKeyState(VK_LBUTTON) < 0);
  Inherited(message);
}

void TCustomXPEdit::CMTextChanged(TMessage& message) {
  TextChanged();
  Inherited(message);
}

// The inherited handling comes first; the height, the caption font and the visible characters are
// then worked out from the new font.
void TCustomXPEdit::CMFontChanged(TMessage& message) {
  Inherited(message);
  AdjustHeight();
  Invalidate();
}

void TCustomXPEdit::CMMouseEnter(TMessage& message) {
  FHot = true;
  UpdateHotFont(true);
  Invalidate();
  Inherited(message);
}

void TCustomXPEdit::CMMouseLeave(TMessage& message) {
  FHot = false;
  UpdateHotFont(false);
  Invalidate();
  Inherited(message);
}

// The key is passed by reference, so inherited handling can set it to 0 to swallow it; the engine
// then never sees it. KeyPress works the same way.
void TCustomXPEdit::KeyDown(WORD& key, TShiftState shift) {
  TXPCustomControl::KeyDown(key, shift);
  if (key) EditKeyDown(key, shift);
}

void TCustomXPEdit::KeyPress(char32_t& key) {
  TXPCustomControl::KeyPress(key);
  if (key) EditKeyPress(key);
}

// The right button takes the focus too, so the context menu opens on a focused edit. The engine is
// told when this very click brought the focus, and gets X relative to the text, negative when left
// of it.
void TCustomXPEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  bool gaveFocus = false;
  if ((button == mbLeft || button == mbRight) && !Focused() && CanFocus()) {
    SetFocus();
    gaveFocus = true;
  }
  TRect rect = GetTextRect();
  EditMouseDown(button, shift.Contains(ssDouble), gaveFocus, x - rect.Left, rect.Contains({x, y}));
}

void TCustomXPEdit::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  EditMouseMove(x - GetTextRect().Left);
}

// Unlike in MouseDown and MouseMove the engine goes first, so whatever the inherited call runs
// finds the release already handled.
void TCustomXPEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  EditMouseUp();
  TXPCustomControl::MouseUp(button, shift, x, y);
}

}  // namespace xp
