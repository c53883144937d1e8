/*
 * Folds a panel down to its header strip and back. The expanded state is kept only in the expand
 * button's inverted flag: a flip of the button reaches ApplyExpanded through OnInvert, while code
 * comes in through SetExpanded. ApplyExpanded stores or restores the size. Resizing, font changes
 * and child alignment lead to Realigned, which places the buttons first and then fits the shield
 * to them; this layout waits until the panel stands on a form.
 */
#include "controls/containers/panels/XPExtPanels.h"

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPShieldPanel) {}
VCL_DEFINE_CLASS(TXPCollapsePanel) {}
VCL_DEFINE_CLASS(TXPCustomCollapsePanel) { c.Message(CM_FONTCHANGED, &TXPCustomCollapsePanel::CMFontChanged); }

// --- Shield ---

TXPShieldPanel::TXPShieldPanel(TXPCustomCollapsePanel* owner) : FOwnerPanel(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
  SetKind(epkSimple);
  SetTransparent(true);
  SetParentFont(true);
}

void TXPShieldPanel::Paint() {
  TXPExtPanel::Paint();
  if (!FOwnerPanel || !FOwnerPanel->FOptions.Contains(cpoDrawCollapsedCaption)) return;
  TRect r = ClientRect();
  TXPDrawCaptionFlags flags;
  if (FOwnerPanel->SmoothDraw()) flags = flags.Include(dcfSmoothText);
  if (FOwnerPanel->FOptions.Contains(cpoHorizontalCollapse)) {
    r.Top += FOwnerPanel->FCaptionIndent;
    r = Rect(r.Left - 1, r.Top, r.Right - 1, r.Bottom);
    DrawControlText(Canvas(), r, FOwnerPanel->Caption(), Font(), Font().Color(), taCenter, tlTop,
                    flags.Include(dcfVertical), epEndEllipsis, 100);
  } else {
    r.Left += FOwnerPanel->FCaptionIndent;
    DrawControlText(Canvas(), r, FOwnerPanel->Caption(), Font(), Font().Color(), taLeftJustify, tlCenter, flags,
                    epEndEllipsis, 100);
  }
}

// --- Panel ---

TXPCustomCollapsePanel::TXPCustomCollapsePanel()
    : FExpandBtn(std::make_unique<TXPTransButton>("XPCOLLAPSEEXPAND", true)),
      FCloseBtn(std::make_unique<TXPTransButton>("XPCOLLAPSECLOSE", false)),
      FShieldPanel(std::make_unique<TXPShieldPanel>(this)) {
  FExpandBtn->SetControlStyle(FExpandBtn->ControlStyle() + TControlStyle{csNoDesignVisible});
  FCloseBtn->SetControlStyle(FCloseBtn->ControlStyle() + TControlStyle{csNoDesignVisible});
  // A new panel is expanded: the expand button starts inverted, before anyone listens.
  FExpandBtn->SetInverted(true);
  FExpandBtn->OnInvert = [this](bool expanded) { ApplyExpanded(expanded); };
  FExpandBtn->OnClick = [this](TObject* sender) { DoExpandClick(sender); };
  FCloseBtn->OnClick = [this](TObject* sender) { DoCloseClick(sender); };
  FExpandBtn->SetParent(this);
  FCloseBtn->SetParent(this);
  FShieldPanel->SetVisible(false);
  FShieldPanel->SetParent(this);
}

TXPCustomCollapsePanel::~TXPCustomCollapsePanel() {
  // The members are destroyed before the base class, so the children leave the panel first;
  // otherwise it could still refer to freed controls. Without OnInvert a late flip cannot resize
  // the dying panel.
  FExpandBtn->OnInvert = nullptr;
  FExpandBtn->SetParent(nullptr);
  FCloseBtn->SetParent(nullptr);
  FShieldPanel->SetParent(nullptr);
}

bool TXPCustomCollapsePanel::GetExpanded() const { return FExpandBtn->Inverted(); }

void TXPCustomCollapsePanel::SetExpanded(bool value) {
  // The comparison matters: collapsing a collapsed panel would save the strip's size as the size
  // to restore.
  if (value != GetExpanded()) ApplyExpanded(value);
}

void TXPCustomCollapsePanel::ApplyExpanded(bool value) {
  // SetInverted below can fire OnInvert, which calls back into this method; the flag ends that
  // second pass at once, and TClear resets it on every way out, exceptions included.
  if (FSwitchingHeight) return;
  FSwitchingHeight = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{FSwitchingHeight};
  FExpandBtn->SetInverted(value);
  const bool sideways = FOptions.Contains(cpoHorizontalCollapse);
  if (value) {
    if (sideways)
      SetWidth(FSavedWidth);
    else
      SetHeight(FSavedHeight);
  } else {
    // Both sizes are stored, but only the one that shrinks is restored: a panel 200 high with a
    // strip of 18 goes to 18 and back to 200, its width untouched.
    FSavedWidth = Width();
    FSavedHeight = Height();
    if (sideways)
      SetWidth(HeaderSize());
    else
      SetHeight(HeaderSize());
  }
  UpdateShieldPanel();
  FShieldPanel->BringToFront();
}

bool TXPCustomCollapsePanel::WindowExists() const { return GetParentForm(*this) != nullptr; }

int TXPCustomCollapsePanel::HeaderSize() const {
  // Text is measured only once the panel is on a form; until then a fixed size serves. A text
  // height of 13 gives the same 13 + 5 = 18.
  if (!WindowExists()) return 18;
  auto& self = const_cast<TXPCustomCollapsePanel&>(*this);
  self.Canvas().Font().Assign(Font());
  return self.Canvas().TextHeight("Wj") + 5;
}

void TXPCustomCollapsePanel::SetCaptionIndent(int value) {
  if (FCaptionIndent == value) return;
  FCaptionIndent = value;
  Invalidate();
  FShieldPanel->Invalidate();
}

void TXPCustomCollapsePanel::SetOptions(TXPCollapsePanelOptions value) {
  if (FOptions == value) return;
  FOptions = value;
  std::string expand, close;
  GetExpandGlyphName(expand);
  GetCloseGlyphName(close);
  // The order counts: the shield's bounds are read off the expand button, so it is fitted only
  // after glyphs and buttons are settled.
  FExpandBtn->UpdateGlyph(expand);
  FCloseBtn->UpdateGlyph(close);
  AlignButtons();
  UpdateShieldPanel();
}

void TXPCustomCollapsePanel::GetExpandGlyphName(std::string& name) {
  if (FOptions.Contains(cpoUseFramedButtons))
    name = "XPBUTTONPLUSMINUS";
  else
    name = FOptions.Contains(cpoHorizontalCollapse) ? "XPCOLLAPSEEXPANDHORZ" : "XPCOLLAPSEEXPAND";
}

void TXPCustomCollapsePanel::GetCloseGlyphName(std::string& name) {
  name = FOptions.Contains(cpoUseFramedButtons) ? "XPBUTTONCLOSE" : "XPCOLLAPSECLOSE";
}

void TXPCustomCollapsePanel::SetShowCloseButton(bool value) {
  if (FShowCloseBtn == value) return;
  FShowCloseBtn = value;
  FCloseBtn->SetVisible(value);
  AlignButtons();
  UpdateShieldPanel();
}

bool TXPCustomCollapsePanel::IsBitmapHidden() const {
  return !GetExpanded() || TXPCustomExtPanel::IsBitmapHidden();
}

void TXPCustomCollapsePanel::AlignButtons() {
  // Moving a button can make the panel align its children again, which leads back here through
  // AlignControls; the flag stops that loop.
  if (FInAlignButtons || !WindowExists()) return;
  FInAlignButtons = true;
  const int h = HeaderSize();
  if (FOptions.Contains(cpoHorizontalCollapse)) {
    int top = 4;
    if (FCloseBtn->Visible()) {
      // Sideways the buttons stack from the top: with h 18 and buttons of 14 by 14 the close
      // button sits at 2, 2 and the expand button at a top of 2 + 14 + 4 = 20.
      const int at = (h - FCloseBtn->Width()) / 2;
      FCloseBtn->SetBounds(at, at, FCloseBtn->Width(), FCloseBtn->Height());
      top = FCloseBtn->Top() + FCloseBtn->Height() + 4;
    }
    FExpandBtn->SetBounds((h - FExpandBtn->Width()) / 2, top, FExpandBtn->Width(), FExpandBtn->Height());
  } else {
    // Otherwise they line up from the right: with the same sizes and a width of 200 the close
    // button starts at 200 - 14 - 2 = 184 and the expand button at 184 - 14 - 4 = 166.
    int x = Width();
    if (FCloseBtn->Visible()) {
      const int top = (h - FCloseBtn->Height()) / 2;
      x = x - FCloseBtn->Height() - top;
      FCloseBtn->SetBounds(x, top, FCloseBtn->Width(), FCloseBtn->Height());
    }
    const int top = (h - FExpandBtn->Height()) / 2;
    FExpandBtn->SetBounds(x - FExpandBtn->Height() - 4, top, FExpandBtn->Width(), FExpandBtn->Height());
  }
  FInAlignButtons = false;
}

void TXPCustomCollapsePanel::UpdateShieldPanel() {
  if (!WindowExists()) return;
  const bool collapsed = !GetExpanded();
  FShieldPanel->SetVisible(collapsed);
  if (!collapsed) return;
  const TRect client = ClientRect();
  // The shield stops short of the expand button in both directions, so that the button can still
  // be clicked to open the panel.
  const int below = FExpandBtn->Top() + FExpandBtn->Height();
  if (FOptions.Contains(cpoHorizontalCollapse))
    FShieldPanel->SetBounds(client.Left, below, client.Width(), client.Bottom - below);
  else
    FShieldPanel->SetBounds(client.Left, client.Top, FExpandBtn->Left() - client.Left, client.Height());
}

void TXPCustomCollapsePanel::Realigned() {
  AlignButtons();
  UpdateShieldPanel();
}

void TXPCustomCollapsePanel::Loaded() {
  TXPCustomExtPanel::Loaded();
  // The loaded size becomes the size to expand to; both fields start at 0.
  FSavedWidth = Width();
  FSavedHeight = Height();
  Realigned();
}

void TXPCustomCollapsePanel::SetBounds(int left, int top, int width, int height) {
  TXPCustomExtPanel::SetBounds(left, top, width, height);
  Realigned();
}

void TXPCustomCollapsePanel::AlignControls(TControl* control, TRect& rect) {
  TXPCustomExtPanel::AlignControls(control, rect);
  Realigned();
}

void TXPCustomCollapsePanel::CMFontChanged(TMessage& message) {
  Inherited(message);
  Realigned();
}

}  // namespace xp
