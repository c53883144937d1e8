/*
 * Lays sections out in a row or column by share coefficients and lets the bars between them be
 * dragged. Each section owns the bar that follows it and answers the bar's events. A drag leaves
 * its position in FNewSize, RecalcSizeCoefs turns that into coefficients, and Rearrange turns the
 * coefficients into bounds through CalcSectionSizes and ApplySectionSizes. FLastResized marks the
 * dragged section for one layout, while FUpdateCount and FInRearranging keep layouts from nesting.
 * Coefficients and visibility can be kept in the registry by section position.
 */
#include "controls/containers/sections/XPSplit.h"

#include "controls/containers/ContainerDrawing.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "controls/basic/core/XPControlManager.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {

using namespace vcl;

// Supplies the root for saved layouts; may be unset, which SectionsLayoutKey allows for.
std::function<std::string()> SectionsLayoutRootProc;

VCL_DEFINE_CLASS(TXPSectionSplitter) {}
VCL_DEFINE_CLASS(TXPSplitterDragLine) { c.Message(WM_ERASEBKGND, &TXPSplitterDragLine::WMEraseBkgnd); }
VCL_DEFINE_CLASS(TXPSection) {}
VCL_DEFINE_CLASS(TXPSectionsPanel) {}
VCL_DEFINE_CLASS(TXPCustomSection) { c.Message(CM_VISIBLECHANGED, &TXPCustomSection::CMVisibleChanged); }
VCL_DEFINE_CLASS(TXPCustomSectionsPanel) {
  c.Message(CM_CONTROLLISTCHANGE, &TXPCustomSectionsPanel::CMControlListChange);
}

// Rounds halves to the even neighbour whatever rounding mode is in force, and then restores that
// mode: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double value) {
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(rounded);
}

namespace {

// Sums of coefficients at or below this count as zero, so that they are not divided by.
constexpr double kEpsilon = 1e-6;

// Pairs the update calls even when an exception passes through. Leaving the outermost scope
// normalizes the coefficients and lays the panel out once.
struct TUpdateScope {
  TXPCustomSectionsPanel& panel;
  explicit TUpdateScope(TXPCustomSectionsPanel& p) : panel(p) { panel.BeginUpdate(); }
  ~TUpdateScope() { panel.EndUpdate(); }
};

}  // namespace

// Under a root, the name comes from the first of these that is not empty: the given key, the class
// of the owner (or ownerClass if the panel has no owner), the panel's name. An empty registryKey
// and an owner of class TMainForm give the root followed by \TMainForm. Without a root the result
// may be empty, and then nothing is loaded or saved.
std::string SectionsLayoutKey(const TComponent& panel, std::string_view registryKey, std::string_view ownerClass) {
  std::string key(registryKey);
  // A root not set yet (the forms key before the program's start-up) keeps the panel's own key.
  const std::string root = SectionsLayoutRootProc ? SectionsLayoutRootProc() : std::string();
  if (root.empty()) return key;
  if (key.empty()) key = panel.Owner() ? panel.Owner()->ClassName() : std::string(ownerClass);
  if (key.empty()) key = panel.Name();
  return root + "\\" + key;
}

// Zero is accepted; negative, infinite and not-a-number values are not.
bool IsStoredSizeCoef(double value) { return std::isfinite(value) && value >= 0; }

void TXPSplitterDragLine::SetPattern(bool value) {
  if (FPattern == value) return;
  FPattern = value;
  Invalidate();
}

// What lies beneath stays for the line to invert.
void TXPSplitterDragLine::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

// PATINVERT combines the brush with the pixels beneath by exclusive or: white inverts them and
// black leaves them. The solid style thus inverts the whole bar, the pattern only its white dots.
void TXPSplitterDragLine::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clWhite);
  canvas.Brush().SetBitmap(FPattern ? AllocPatternBitmap(clBlack, clWhite) : nullptr);
  TPoint origin = canvas.WindowOrg();
  SetBrushOrgEx(&canvas, -origin.X, -origin.Y, nullptr);
  canvas.PatBlt(0, 0, Width(), Height(), PATINVERT);
  // Detached after use, so later fills on this canvas do not pick up the pattern.
  canvas.Brush().SetBitmap(nullptr);
}

// --- Splitter ---

TXPSectionSplitter::TXPSectionSplitter() { SetCursor(crHSplit); }

// A bar destroyed in mid-drag must hand back the borrowed key handler, which holds a pointer to
// it.
TXPSectionSplitter::~TXPSectionSplitter() { StopSizing(false); }

void TXPSectionSplitter::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TXPSectionSplitter::SetVertical(bool value) {
  if (FVertical == value && Cursor() == (value ? crHSplit : crVSplit)) return;
  FVertical = value;
  // Only the two split cursors follow the direction; another cursor, such as the default one of a
  // fixed section, is left alone.
  if (Cursor() == crHSplit || Cursor() == crVSplit) SetCursor(value ? crHSplit : crVSplit);
}

// The handler may both change the position and refuse it, so callers must go on with the value as
// returned.
bool TXPSectionSplitter::CanResize(int& newSize) {
  bool accept = true;
  if (OnCanResize) OnCanResize(this, newSize, accept);
  return accept;
}

void TXPSectionSplitter::Paint() {
  if (OnPaint) {
    OnPaint(this);
  } else if (!FTransparent) {
    Canvas().Brush().SetColor(clBtnFace);
    Canvas().FillRect(ClientRect());
  }
}

// Mouse coordinates are relative to the bar, so this gives its new leading edge within the panel.
// A bar at 100 pressed at 2 and dragged to 12 gives 110, and the sum still holds when the bar
// moves along during the drag.
int TXPSectionSplitter::TrackedPosition(int x, int y) const {
  return FVertical ? Left() + x - FDownPos.X : Top() + y - FDownPos.Y;
}

void TXPSectionSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  auto* panel = dynamic_cast<TXPCustomSectionsPanel*>(Parent());
  if (button != mbLeft || !panel) return;
  FInSizing = true;
  FDownPos = {x, y};
  // The starting edge and lengths are kept so that the adjacent mode can measure the whole drag
  // from its beginning instead of adding up small steps.
  FOrigTop = StartEdge();
  for (TXPCustomSection* section : panel->Sections()) section->FOrigHeight = section->Length();
  FNewSize = TrackedPosition(x, y);
  // Escape ends the drag: the focused control's (or the form's) key handler is borrowed meanwhile.
  if (TCustomForm* form = GetParentForm(*this)) {
    FActiveControl = form->ActiveControl() ? form->ActiveControl() : form;
    FOldKeyDown = FActiveControl->OnKeyDown;
    FActiveControl->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState keyShift) {
      // StopSizing puts the old handler back and so destroys this closure while it runs. The
      // pointer is therefore copied to a local, and nothing captured is used after the call.
      TXPSectionSplitter* self = this;
      if (key == VK_ESCAPE) {
        self->StopSizing(true);
        return;
      }
      // Other keys go on to the handler that was there before.
      if (self->FOldKeyDown) self->FOldKeyDown(sender, key, keyShift);
    };
  }
  if (DragShowsLine()) {
    // Works out where the other bars would go before lines are drawn for them.
    panel->TrackSplitters(*this);
    DrawLines();
  }
}

void TXPSectionSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FInSizing || !shift.Contains(ssLeft)) return;
  int position = TrackedPosition(x, y);
  // A refused move leaves the last position and its lines in place.
  if (!CanResize(position)) return;
  const bool lines = DragShowsLine();
  // The old lines go before the position changes, since new ones are created for each step.
  if (lines) EraseLines();
  FNewSize = position;
  // Only this style lays the sections out during the drag; the others wait for the button to be
  // released.
  if (FResizeStyle == rsUpdate) UpdateSize();
  if (lines) {
    if (auto* panel = dynamic_cast<TXPCustomSectionsPanel*>(Parent())) panel->TrackSplitters(*this);
    DrawLines();
  }
}

void TXPSectionSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FInSizing) return;
  // The lines are removed before the layout moves the bars. UpdateSize reports the move, so
  // StopSizing is told not to report it again.
  EraseLines();
  UpdateSize();
  StopSizing(false);
}

// Drops a position equal to the one reported last, so a mouse move that changes nothing causes no
// layout.
void TXPSectionSplitter::UpdateSize() {
  if (FNewSize == FOldSize) return;
  Invalidate();
  if (OnMoved) OnMoved(this);
  FOldSize = FNewSize;
}

// Can be called again without harm to the saved handler, as the first call clears FInSizing.
// Escape passes true, and OnMoved then works with the last tracked position.
void TXPSectionSplitter::StopSizing(bool moved) {
  if (FInSizing) {
    EraseLines();
    FInSizing = false;
    if (FActiveControl) {
      TWinControl* control = FActiveControl;
      // Cleared before the handler is put back, so a call made from there finds no control to
      // restore.
      FActiveControl = nullptr;
      // The borrowed handler may be the one running now: the saved one is put back last.
      TKeyEvent saved = std::move(FOldKeyDown);
      FOldKeyDown = nullptr;
      control->OnKeyDown.swap(saved);
    }
  }
  if (moved && OnMoved) OnMoved(this);
}

// With extended resizing one line is drawn for the visible bar of each shown section, otherwise
// just one for the dragged bar. The positions of the other bars come from TrackSplitters, which
// has to run first.
void TXPSectionSplitter::DrawLines() {
  auto* panel = dynamic_cast<TXPCustomSectionsPanel*>(Parent());
  if (!panel) return;
  std::vector<TXPSectionSplitter*> splitters;
  if (panel->FExtendedResize) {
    for (TXPCustomSection* section : panel->VisibleSections())
      if (section->FSplitter->Visible()) splitters.push_back(section->FSplitter.get());
  } else {
    splitters.push_back(this);
  }
  for (TXPSectionSplitter* splitter : splitters) {
    auto line = std::make_unique<TXPSplitterDragLine>();
    line->SetPattern(FResizeStyle == rsPattern);
    const int at = splitter->FNewSize;
    if (FVertical)
      line->SetBounds(at, splitter->Top(), splitter->Width(), splitter->Height());
    else
      line->SetBounds(splitter->Left(), at, splitter->Width(), splitter->Height());
    line->SetParent(panel);
    line->BringToFront();
    // The list owns the lines; clearing it in EraseLines destroys them and so takes them off the
    // panel.
    FLines.push_back(std::move(line));
  }
  FLineVisible = true;
}

void TXPSectionSplitter::EraseLines() {
  if (!FLineVisible) return;
  FLines.clear();
  FLineVisible = false;
}

// --- Section ---

TXPCustomSection::TXPCustomSection() : FSplitter(std::make_unique<TXPSectionSplitter>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  // The handlers capture the section, which owns the bar and so outlives it.
  FSplitter->OnCanResize = [this](TObject*, int& newSize, bool& accept) { SplitterCanResize(newSize, accept); };
  FSplitter->OnMoved = [this](TObject*) { SplitterMoved(); };
  FSplitter->OnPaint = [this](TObject*) { SplitterPaint(); };
}

TXPCustomSection::~TXPCustomSection() {
  TXPCustomSectionsPanel* panel = Panel();
  // Leaving the panel makes it share the room among the remaining sections. A panel that is itself
  // going away needs no such layout.
  if (panel && !panel->ComponentState().Contains(csDestroying)) SetParent(nullptr);
  // The bar is a child of the panel, not of the section, and must be detached in either case
  // before it is destroyed.
  FSplitter->SetParent(nullptr);
}

TXPCustomSectionsPanel* TXPCustomSection::Panel() const { return dynamic_cast<TXPCustomSectionsPanel*>(Parent()); }

// The size along the direction in which sections follow each other: width in a horizontal panel,
// else height. Without a panel it is the height.
int TXPCustomSection::Length() const {
  TXPCustomSectionsPanel* panel = Panel();
  return panel && panel->Horizontal() ? Width() : Height();
}

void TXPCustomSection::SetShowBorder(bool value) {
  if (FShowBorder == value) return;
  FShowBorder = value;
  Realign();
  Invalidate();
}

void TXPCustomSection::SetBorderColor(TColor value) {
  if (FBorderColor == value) return;
  FBorderColor = value;
  if (FShowBorder) Invalidate();
}

void TXPCustomSection::SetParent(TWinControl* parent) {
  // A section without an owner may be placed elsewhere; one with an owner is accepted by a
  // sections panel only.
  if (parent && Owner() && !dynamic_cast<TXPCustomSectionsPanel*>(parent))
    throw rt::Exception(ClassName() + " can be inserted only in TXPCustomSectionsPanel.");
  TXPCustomSectionsPanel* old = Panel();
  TXPNonFlickingControl::SetParent(parent);
  // The panel that was left has one section fewer, so its coefficients are normalized and its
  // layout redone.
  if (old && old != parent && !old->ComponentState().Contains(csDestroying)) old->UpdateSizeCoefs();
  // The bar always goes to the same parent as its section, and takes style and thickness from the
  // new panel.
  FSplitter->SetParent(parent);
  if (TXPCustomSectionsPanel* panel = Panel()) {
    FSplitter->SetResizeStyle(panel->FResizeStyle);
    FSplitter->SetHeight(panel->FSplitterWidth);
    panel->UpdateSizeCoefs();
  }
}

void TXPCustomSection::SetBounds(int left, int top, int width, int height) {
  TXPNonFlickingControl::SetBounds(left, top, width, height);
  TXPCustomSectionsPanel* panel = Panel();
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) || !panel) return;
  // Bounds set outside a layout or update are taken as a wish for a new share. Bounds set by the
  // layout itself must not be, or it would start over; a zero length is skipped so that a hidden
  // section keeps its coefficient.
  if (panel->FUpdateCount < 1 && !panel->FInRearranging && Length() != 0) panel->SectionResized(*this);
}

void TXPCustomSection::AdjustClientRect(TRect& rect) const {
  TXPNonFlickingControl::AdjustClientRect(rect);
  // The border takes one pixel on each side, so children are kept inside it.
  if (FShowBorder) rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
}

void TXPCustomSection::ChangeScale(int m, int d) {
  TXPNonFlickingControl::ChangeScale(m, d);
  // The minimum is in pixels and scales along: 30 going from 96 to 144 becomes 45.
  FMinSize = MulDiv(FMinSize, m, d);
}

void TXPCustomSection::Resize() {
  TXPNonFlickingControl::Resize();
  Invalidate();
}

void TXPCustomSection::Paint() {
  TCanvas& canvas = Canvas();
  PaintContainerBackground(*this, canvas, FTransparent);
  if (FShowBorder) {
    canvas.Brush().SetColor(FBorderColor);
    canvas.FrameRect(ClientRect());
  }
}

void TXPCustomSection::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  VisibleChanged();
}

void TXPCustomSection::VisibleChanged() {
  // The bar follows its section first; the layout afterwards hides the bar of the last shown
  // section.
  FSplitter->SetVisible(Visible());
  if (TXPCustomSectionsPanel* panel = Panel()) panel->Rearrange();
}

// Limits a tracked bar position. Towards the start the section keeps its minimum, or its full
// length if it is fixed. Towards the end the later sections must still fit. With a client length
// of 400, no end margin, bars of 4 and two later sections that can shrink to 30, they need 30 + 30
// + 4 = 64, so the bar stops at 400 - 4 - 64 = 332.
void TXPCustomSection::SplitterCanResize(int& newSize, bool& accept) {
  accept = FResizeable;
  TXPCustomSectionsPanel* panel = Panel();
  if (!panel) return;
  const int q = FSplitter->StartEdge();
  const int start = panel->Horizontal() ? Left() : Top();
  if (newSize == q) return;
  if (newSize < q) {
    // A section that is not resizeable cannot shrink.
    newSize = std::max(newSize, start + (accept ? FMinSize : Length()));
    return;
  }
  const std::vector<TXPCustomSection*> visible = panel->VisibleSections();
  int lastResizeable = -1;
  for (int i = 0; i < static_cast<int>(visible.size()); ++i)
    if (visible[i]->FResizeable) lastResizeable = i;
  int room = 0, k = 0;
  for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
    TXPCustomSection& other = *visible[i];
    if ((panel->Horizontal() ? other.Left() : other.Top()) <= q) continue;
    ++k;
    // In standard mode only the last resizeable section gives way, so the other later ones claim
    // their whole length.
    const bool keepsLength =
        !other.FResizeable || (panel->FResizeMode == xrmStandard && i != lastResizeable);
    room += keepsLength ? other.Length() : other.FMinSize;
  }
  if (k >= 1) room += (k - 1) * panel->FSplitterWidth;
  newSize = std::min(newSize, panel->ClientLength() - panel->EndMargin() - panel->FSplitterWidth - room);
}

void TXPCustomSection::SplitterMoved() {
  TXPCustomSectionsPanel* panel = Panel();
  if (!panel) return;
  // Must be set before the layout, which then takes the dragged section's length from the bar and
  // clears the mark at its end.
  panel->FLastResized = this;
  panel->RecalcSizeCoefs(*FSplitter);
  panel->Rearrange();
}

void TXPCustomSection::SplitterPaint() {
  TXPCustomSectionsPanel* panel = Panel();
  if (panel && panel->OnSplitterPaint) {
    panel->OnSplitterPaint(panel, *FSplitter);
  } else if (!FSplitter->Transparent()) {
    FSplitter->Canvas().Brush().SetColor(clBtnFace);
    FSplitter->Canvas().FillRect(FSplitter->ClientRect());
  }
}

// --- Panel ---

TXPCustomSectionsPanel::TXPCustomSectionsPanel() {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetBounds(Left(), Top(), 185, 185);
  SetParentColor(true);
  SetParentFont(true);
  SetTabStop(false);
}

TXPCustomSectionsPanel::~TXPCustomSectionsPanel() {
  // Saved while the sections are still children of the panel. Destroying then marks the panel, and
  // sections that go afterwards ask for no layout.
  if (FSaveInRegistry) SaveLayout();
  Destroying();
}

// The order of the child controls is the order on screen and the index in the saved layout. Bars
// and other children are left out. The result is a copy, so sections may be removed while it is
// walked.
std::vector<TXPCustomSection*> TXPCustomSectionsPanel::Sections() const {
  std::vector<TXPCustomSection*> sections;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* section = dynamic_cast<TXPCustomSection*>(Controls(i))) sections.push_back(section);
  return sections;
}

std::vector<TXPCustomSection*> TXPCustomSectionsPanel::VisibleSections() const {
  std::vector<TXPCustomSection*> visible;
  for (TXPCustomSection* section : Sections())
    if (IsSectionVisible(*section)) visible.push_back(section);
  return visible;
}

bool TXPCustomSectionsPanel::IsSectionVisible(const TXPCustomSection& section) const {
  return section.Visible() || ComponentState().Contains(csDesigning);
}

int TXPCustomSectionsPanel::SectionCount() const { return static_cast<int>(Sections().size()); }

// An index out of range gives null rather than an error.
TXPCustomSection* TXPCustomSectionsPanel::GetSection(int index) const {
  std::vector<TXPCustomSection*> sections = Sections();
  return index >= 0 && index < static_cast<int>(sections.size()) ? sections[index] : nullptr;
}

TXPCustomSection& TXPCustomSectionsPanel::AddNewSection() {
  TComponent* owner = Owner();
  // New sections belong to the panel's owner, or to the panel if it has none.
  TXPCustomSection& section = NewSection(owner ? *owner : static_cast<TComponent&>(*this));
  AddSection(section, false);
  return section;
}

TXPCustomSection& TXPCustomSectionsPanel::NewSection(TComponent& owner) { return owner.NewComponent<TXPSection>(); }

void TXPCustomSectionsPanel::AddSection(TXPCustomSection& section, bool keepSizeCoef) {
  if (section.Parent() == this) return;
  TUpdateScope update(*this);
  if (!keepSizeCoef) {
    std::vector<TXPCustomSection*> sections = Sections();
    // A new section takes the coefficient of the last one. In proportional mode a third added to
    // two of 0.5 makes 1.5 in all, which the end of the update turns into a third for each.
    section.FSizeCoef = sections.empty() ? 1.0 : sections.back()->FSizeCoef;
  }
  section.SetParent(this);
}

void TXPCustomSectionsPanel::RemoveSection(TXPCustomSection& section) {
  if (section.Parent() != this) return;
  TUpdateScope update(*this);
  section.SetParent(nullptr);
}

void TXPCustomSectionsPanel::ClearSections() {
  TUpdateScope update(*this);
  std::vector<TXPCustomSection*> sections = Sections();
  // Freed from the last to the first, with the layout held back until all are gone.
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) (*it)->Free();
}

void TXPCustomSectionsPanel::ResizeSection(TXPCustomSection& section, int size) {
  if (section.Parent() != this) return;
  // A finished drag whose tracked position is the given size from the start edge, as the original did.
  section.FSplitter->FNewSize = size + FSplitterWidth;
  section.FSplitter->UpdateSize();
}

void TXPCustomSectionsPanel::EndUpdate() {
  // Extra calls do not take the count below zero. While the panel is being loaded nothing is laid
  // out, as Loaded does that.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && !ComponentState().Contains(csLoading) &&
      !ComponentState().Contains(csReading)) {
    UpdateSizeCoefs();
  }
}

void TXPCustomSectionsPanel::SetHorizontal(bool value) {
  FHorizontal = value;
  Rearrange();
}

void TXPCustomSectionsPanel::SetMargin(int value) {
  if (static_cast<int>(FMargin) == value) return;
  FMargin = static_cast<unsigned>(std::max(value, 0));
  Rearrange();
}

void TXPCustomSectionsPanel::SetSplitterWidth(int value) {
  if (FSplitterWidth == value) return;
  FSplitterWidth = value;
  Rearrange();
}

void TXPCustomSectionsPanel::SetResizeMode(TXPResizeMode value) {
  if (FResizeMode == value) return;
  FResizeMode = value;
  // Starts from the present lengths. The mode has to be set already, because the coefficients are
  // normalized in proportional mode only.
  if (value == xrmProportional) InitSizeCoefs();
}

void TXPCustomSectionsPanel::SetResizeStyle(TResizeStyle value) {
  FResizeStyle = value;
  for (TXPCustomSection* section : Sections()) section->FSplitter->SetResizeStyle(value);
}

// The length left for sections: n of them have n - 1 bars between them. A client length of 400
// with margins of 5 and 5, three sections and bars of 4 leaves 382.
int TXPCustomSectionsPanel::FreeLength(int visibleCount) const {
  return ClientLength() - StartMargin() - EndMargin() - (visibleCount - 1) * FSplitterWidth;
}

// Shares the free length among the shown sections. After a drag the sections before the bar keep
// their lengths and the dragged one ends at the bar. Of the rest, fixed ones keep their length,
// those whose share is not above their minimum are pinned to it, and the others divide what is
// left by coefficient. Only the ratio of coefficients matters, so they may be shares or pixel
// lengths.
void TXPCustomSectionsPanel::CalcSectionSizes(
    const std::function<void(const std::vector<TXPCustomSection*>&, TSizeList&)>& apply) {
  const std::vector<TXPCustomSection*> visible = VisibleSections();
  const int n = static_cast<int>(visible.size());
  if (n == 0) return;
  const int a = FreeLength(n);
  double r = a, c = 0, f = 0;
  for (TXPCustomSection* section : visible) c += section->FSizeCoef;
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (visible[i] == FLastResized) last = i;
  TSizeList s(n, 0);
  std::vector<bool> decided(n, false);
  if (last >= 0) {
    for (int i = 0; i < last; ++i) {
      s[i] = visible[i]->Length();
      decided[i] = true;
    }
    TXPCustomSection& dragged = *visible[last];
    s[last] = dragged.FSplitter->FNewSize - (FHorizontal ? dragged.Left() : dragged.Top());
    decided[last] = true;
  }
  std::vector<bool> isFree(n, false);
  for (int i = 0; i < n; ++i) {
    TXPCustomSection& section = *visible[i];
    if (!decided[i]) {
      if (section.FResizeable && std::abs(c) > kEpsilon) {
        // With 100 to share, coefficients 1 and 9 and a minimum of 30, the first would get 10 and
        // is pinned at 30, while the second is free and ends up with the remaining 70.
        if (RoundEven(a * section.FSizeCoef / c) > section.FMinSize) {
          isFree[i] = true;
          f += section.FSizeCoef;
        } else {
          // The minus sign marks a pinned section for the steps below, which is why sums use
          // absolute values until the marks are removed.
          s[i] = -section.FMinSize;  // pinned at its minimum
        }
      } else {
        s[i] = section.Length();
      }
    }
    r -= std::abs(s[i]);
  }
  int k = -1;
  for (int i = 0; i < n; ++i) {
    if (!isFree[i] || f <= kEpsilon) continue;
    s[i] = RoundEven(r * visible[i]->FSizeCoef / f);
    k = i;
  }
  if (k >= 0) {
    int others = 0;
    for (int j = 0; j < n; ++j)
      if (j != k) others += std::abs(s[j]);
    // The last free section takes the rounding remainder, so the lengths fill the room exactly:
    // 100 among three equal ones gives 33, 33 and 34.
    s[k] = a - others;
  }
  int total = 0;
  for (int value : s) total += std::abs(value);
  // With 300 to share, coefficients 4, 1, 1 and minimums of 50, dragging the first to 100 leaves
  // both others pinned and 100 unused. They divide 100 + 50 + 50 = 200 and get 100 each.
  if (total < a) {
    // Nothing was free: the pinned sections share the whole remaining length by their coefficients.
    double e = a - total, p = 0;
    for (int i = 0; i < n; ++i) {
      if (s[i] >= 0) continue;
      e += visible[i]->FMinSize;
      p += visible[i]->FSizeCoef;
    }
    for (int i = 0; i < n; ++i) {
      if (s[i] >= 0 || p <= kEpsilon) continue;
      const double coef = visible[i]->FSizeCoef;
      s[i] = RoundEven(e * coef / p);
      // Here the calculation also changes the section itself: the new coefficient is its part of
      // the whole length, in the example 200 / 300 * 1 / 2, or one third.
      visible[i]->FSizeCoef = (e / a) * (coef / p);
    }
  }
  for (int& value : s) value = std::abs(value);
  apply(visible, s);
}

// Places section, bar, section, bar from the start margin on, over the full cross size between the
// other two margins.
void TXPCustomSectionsPanel::ApplySectionSizes(const std::vector<TXPCustomSection*>& sections, TSizeList& sizes) {
  const int crossStart = FHorizontal ? GetTopMargin() : GetLeftMargin();
  const int crossExtent = FHorizontal ? ClientHeight() - GetTopMargin() - GetBottomMargin()
                                      : ClientWidth() - GetLeftMargin() - GetRightMargin();
  int p = StartMargin();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    TXPCustomSection& section = *sections[i];
    // Raising a size to its minimum can make the row longer than the panel; the sections at the
    // end are then pushed past the edge.
    const int size = std::max(sizes[i], section.FMinSize);
    if (FHorizontal)
      section.SetBounds(p, crossStart, size, crossExtent);
    else
      section.SetBounds(crossStart, p, crossExtent, size);
    section.FSplitter->SetVisible(true);
    p += size;
    if (FHorizontal)
      section.FSplitter->SetBounds(p, crossStart, FSplitterWidth, crossExtent);
    else
      section.FSplitter->SetBounds(crossStart, p, crossExtent, FSplitterWidth);
    // The tab order follows the order on screen.
    section.SetTabOrder(static_cast<int>(i));
    p += FSplitterWidth;
  }
  // Nothing follows the last shown section, so its bar is hidden. The loop has shown all of them,
  // which brings back the bar of a section that used to be last.
  if (!sections.empty()) sections.back()->FSplitter->SetVisible(false);
}

void TXPCustomSectionsPanel::Rearrange() {
  // An update that is open will lay out when it ends, so the request is not lost.
  if (FUpdateCount > 0 || FInRearranging || ComponentState().Contains(csDestroying)) return;
  FInRearranging = true;
  const std::vector<TXPCustomSection*> sections = Sections();
  for (TXPCustomSection* section : sections) section->FSplitter->SetVertical(FHorizontal);
  // Alignment is held back in the panel and its sections, so that children are not arranged again
  // for each changed bound.
  DisableAlign();
  for (TXPCustomSection* section : sections) section->DisableAlign();
  // Runs on exceptions too. The drag mark is cleared so that the next layout goes by coefficients
  // alone, and FInRearranging is cleared last, because enabling alignment may set bounds again.
  struct TRestore {
    TXPCustomSectionsPanel& panel;
    const std::vector<TXPCustomSection*>& sections;
    ~TRestore() {
      panel.FLastResized = nullptr;
      for (TXPCustomSection* section : sections) section->EnableAlign();
      panel.EnableAlign();
      for (TXPCustomSection* section : sections) section->Invalidate();
      panel.FInRearranging = false;
    }
  } restore{*this, sections};
  CalcSectionSizes([this](const std::vector<TXPCustomSection*>& visible, TSizeList& sizes) {
    ApplySectionSizes(visible, sizes);
  });
}

// Predicts where all bars would stand if the drag ended now and stores that in their FNewSize,
// without moving a section. Used only with extended resizing.
void TXPCustomSectionsPanel::TrackSplitters(TXPSectionSplitter& splitter) {
  if (!FExtendedResize) return;
  TXPCustomSection* section = nullptr;
  for (TXPCustomSection* candidate : Sections())
    if (candidate->FSplitter.get() == &splitter) section = candidate;
  if (!section) return;
  FLastResized = section;
  // In proportional mode the new coefficients are computed from the old ones, so repeating that at
  // each mouse move would scale them over and over. The other modes start from lengths.
  if (FResizeMode != xrmProportional) RecalcSizeCoefs(splitter);
  CalcSectionSizes([this](const std::vector<TXPCustomSection*>& visible, TSizeList& sizes) {
    int p = StartMargin();
    for (std::size_t i = 0; i < visible.size(); ++i) {
      const int size = std::max(sizes[i], visible[i]->FMinSize);
      visible[i]->FSplitter->FNewSize = p + size;
      p += size + FSplitterWidth;
    }
  });
}

// Turns the bar's position into new coefficients, by the rules of the resize mode. Nothing moves
// until the next layout.
void TXPCustomSectionsPanel::RecalcSizeCoefs(TXPSectionSplitter& splitter) {
  const std::vector<TXPCustomSection*> visible = VisibleSections();
  const int n = static_cast<int>(visible.size());
  int d = -1;
  for (int i = 0; i < n; ++i)
    if (visible[i]->FSplitter.get() == &splitter) d = i;
  if (d < 0) return;
  const int x = splitter.FNewSize;
  const int a = FreeLength(n);
  TCoefList v(n);
  auto start = [this](const TXPCustomSection& section) { return FHorizontal ? section.Left() : section.Top(); };
  switch (FResizeMode) {
    // Three sections of 100 with the first bar moved by 20 give 120, 100 and 80: the section in
    // the middle keeps its length and the last one pays.
    case xrmStandard: {
      const int delta = x - splitter.StartEdge();
      int r = -1;
      for (int i = 0; i < n; ++i)
        if (visible[i]->FResizeable) r = i;
      double others = 0;
      for (int i = 0; i < n; ++i) {
        v[i] = i == d ? visible[i]->Length() + delta : visible[i]->Length();
        if (i != r) others += RoundEven(v[i]);
      }
      // The last resizeable section gives or takes everything; dragged itself, it keeps its new length.
      if (r >= 0 && r != d) v[r] = a - others;
      break;
    }
    // The change is passed on to the next sections as far as needed. For lengths 100, 40, 100,
    // minimums of 30 and a drag of 20, the second could only shrink to 20; it stops at 30 and
    // passes 10 on, giving 120, 30 and 90.
    case xrmAdjacent: {
      int delta = x - splitter.FOrigTop;
      for (int i = 0; i < n; ++i) v[i] = visible[i]->FOrigHeight;
      v[d] = visible[d]->FOrigHeight + delta;
      for (int k = d + 1; k < n; ++k) {
        const double value = visible[k]->FOrigHeight - delta;
        if (value >= visible[k]->FMinSize) {
          v[k] = value;
          break;
        }
        v[k] = visible[k]->FMinSize;
        delta = visible[k]->FMinSize - RoundEven(value);
      }
      break;
    }
    // The other sections keep their ratios. Two halves in a length of 204 with a bar of 4: moving
    // the bar from 100 to 150 gives the first 150 / 200 = 0.75, and the second, whose room falls
    // from 100 to 50, goes from 0.5 to 0.25.
    case xrmProportional: {
      const double w = ClientLength() - StartMargin() - EndMargin() - (n - 1) * FSplitterWidth;
      v[d] = w != 0 ? (x - start(*visible[d])) / w : 0;
      // e is the room after the bar before the move, f the room after it. With no later section e
      // is zero and the coefficients of the others stay.
      const double e = d + 1 < n ? ClientLength() - EndMargin() - start(*visible[d + 1]) - (n - 2) * FSplitterWidth : 0;
      const double f = ClientLength() - EndMargin() - x - (n - 1) * FSplitterWidth;
      for (int i = 0; i < n; ++i)
        if (i != d) v[i] = e != 0 ? f * visible[i]->FSizeCoef / e : visible[i]->FSizeCoef;
      break;
    }
  }
  NormalizeSizeCoefs(v);
  for (int i = 0; i < n; ++i) visible[i]->FSizeCoef = v[i];
}

// Brings the sum to 1, so 1, 1, 2 become 0.25, 0.25, 0.5. Outside proportional mode coefficients
// may be pixel lengths and are left as they are; during an update the list is still incomplete.
void TXPCustomSectionsPanel::NormalizeSizeCoefs(TCoefList& coefs) const {
  if (FUpdateCount > 0 || FInRearranging || FResizeMode != xrmProportional) return;
  double sum = 0;
  for (double value : coefs) sum += value;
  // A zero sum keeps the coefficients rather than dividing by it.
  if (sum == 1 || std::abs(sum) <= kEpsilon) return;
  for (double& value : coefs) value /= sum;
}

// Makes the present lengths the coefficients, for hidden sections as well.
void TXPCustomSectionsPanel::InitSizeCoefs() {
  const std::vector<TXPCustomSection*> sections = Sections();
  TCoefList coefs;
  for (TXPCustomSection* section : sections) coefs.push_back(section->Length());
  NormalizeSizeCoefs(coefs);
  for (std::size_t i = 0; i < sections.size(); ++i) sections[i]->FSizeCoef = coefs[i];
}

// To be called when sections come or go: normalizes what is there and lays the panel out.
void TXPCustomSectionsPanel::UpdateSizeCoefs() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  const std::vector<TXPCustomSection*> sections = Sections();
  TCoefList coefs;
  for (TXPCustomSection* section : sections) coefs.push_back(section->FSizeCoef);
  NormalizeSizeCoefs(coefs);
  for (std::size_t i = 0; i < sections.size(); ++i) sections[i]->FSizeCoef = coefs[i];
  Rearrange();
}

// Gives a section resized from outside the share its new length stands for, and lets the other
// resizeable ones make up the rest of 1. With 200 to share, a length of 100 becomes 0.5; two
// others of 0.4 are multiplied by 0.5 / 0.8 and end at 0.25 each. Fixed sections keep their share.
void TXPCustomSectionsPanel::SectionResized(TXPCustomSection& section) {
  const std::vector<TXPCustomSection*> visible = VisibleSections();
  const int n = static_cast<int>(visible.size());
  const double length = ClientLength() - StartMargin() - EndMargin() - (n - 1) * section.FSplitter->Height();
  // A panel without usable length gives no share to compute, and the division below must not
  // happen.
  if (length == 0) return;
  section.FSizeCoef = section.Length() / length;
  double fixed = section.FSizeCoef, others = 0;
  for (TXPCustomSection* other : visible) {
    if (other == &section) continue;
    if (other->FResizeable)
      others += other->FSizeCoef;
    else
      fixed += other->FSizeCoef;
  }
  if (others != 0)
    for (TXPCustomSection* other : visible)
      if (other != &section && other->FResizeable) other->FSizeCoef *= (1 - fixed) / others;
  Rearrange();
}

void TXPCustomSectionsPanel::Loaded() {
  TXPNonFlickingControl::Loaded();
  // Comes before the stored layout is read, so that sections without a stored value keep the share
  // of their designed length.
  InitSizeCoefs();
  // A loaded layout has already been applied at the end of its update, so only the other cases
  // need a layout here.
  if (!FSaveInRegistry || !LoadLayout()) Rearrange();
}

void TXPCustomSectionsPanel::ChangeScale(int m, int d) {
  TXPNonFlickingControl::ChangeScale(m, d);
  FMargin = static_cast<unsigned>(MulDiv(static_cast<int>(FMargin), m, d));
  FSplitterWidth = MulDiv(FSplitterWidth, m, d);
  Rearrange();
}

void TXPCustomSectionsPanel::Resize() {
  TXPNonFlickingControl::Resize();
  Rearrange();
  Invalidate();
}

void TXPCustomSectionsPanel::Paint() { PaintContainerBackground(*this, Canvas(), FTransparent); }

void TXPCustomSectionsPanel::CMControlListChange(TMessage& message) {
  // Set when a control is being inserted; removals pass unchecked. The check comes before the
  // inherited handling, so a foreign control is dealt with first.
  if (message.LParam) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    if (!dynamic_cast<TXPCustomSection*>(control) && !dynamic_cast<TXPSectionSplitter*>(control) &&
        !IsAllowedChild(*control))
      RefuseInsert(*control, *this);
  }
  Inherited(message);
}

// The lines shown during a drag are children of the panel for a while. Derived panels add their
// own helpers.
bool TXPCustomSectionsPanel::IsAllowedChild(const TControl& control) const {
  return dynamic_cast<const TXPSplitterDragLine*>(&control) != nullptr;
}

// --- Persistence ---

void TXPCustomSectionsPanel::SetSaveInRegistry(bool value) {
  FSaveInRegistry = value;
  // Remembered now, so that the key can still be built if the panel no longer has an owner when
  // its destructor saves.
  if (Owner()) FLayoutOwnerClass = Owner()->ClassName();
}

std::string TXPCustomSectionsPanel::GetLayoutKey() const {
  return SectionsLayoutKey(*this, FRegistryKey, FLayoutOwnerClass);
}

// False means that nothing was read and the caller has to lay out. Otherwise all sections are read
// within one update, and a single layout follows at its end.
bool TXPCustomSectionsPanel::LoadLayout() {
  const std::string key = GetLayoutKey();
  if (key.empty() || ComponentState().Contains(csDesigning)) return false;
  TUpdateScope update(*this);
  win::TRegistryIniFile file(key);
  std::vector<TXPCustomSection*> sections = Sections();
  // Values belong to a position, not to a section, so inserting or reordering sections makes them
  // pick up each other's values.
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) LoadSectionLayout(*sections[i], file, i);
  return true;
}

void TXPCustomSectionsPanel::SaveLayout() {
  const std::string key = GetLayoutKey();
  if (key.empty() || ComponentState().Contains(csDesigning)) return;
  win::TRegistryIniFile file(key);
  std::vector<TXPCustomSection*> sections = Sections();
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) SaveSectionLayout(*sections[i], file, i);
}

void TXPCustomSectionsPanel::LoadSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index) {
  const std::string suffix = std::to_string(index);
  // The present values serve as defaults, so a missing entry changes nothing. The sum need not be
  // 1 here, as the end of the update normalizes it.
  const double coef = file.ReadFloat("", Name() + "_SizeCoef" + suffix, section.FSizeCoef);
  // A stored value that is no length share (negative, infinite, not a number) is ignored.
  if (IsStoredSizeCoef(coef)) section.FSizeCoef = coef;
  const std::string visible = file.ReadString("", Name() + "_Visibility" + suffix, section.Visible() ? "1" : "0");
  // Texts other than 0 and 1 leave the visibility as it is.
  if (visible == "0" || visible == "1") section.SetVisible(visible == "1");
}

// Names must match those in LoadSectionLayout. They include the panel's name, which keeps panels
// apart that share a key.
void TXPCustomSectionsPanel::SaveSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index) {
  const std::string suffix = std::to_string(index);
  file.WriteFloat("", Name() + "_SizeCoef" + suffix, section.FSizeCoef);
  file.WriteString("", Name() + "_Visibility" + suffix, section.Visible() ? "1" : "0");
}

}  // namespace xp
