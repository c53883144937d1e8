/*
 * Keeps a control's bounds, alignment, text and inherited look, and announces changes to the
 * control itself as messages. Perform wraps a message and hands it to WindowProc, which starts out
 * as WndProc and ends in Dispatch, where the handlers registered in the class definition take
 * over. Setters, auto size, scaling and anchors change the bounds through SetBounds, which then
 * asks the parent to realign. While csLoading is set, auto size, anchor recording and taking over
 * the parent's values are held back; EndReading and Loaded catch up on them.
 */
#include "platform/vcl/controls/TControl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/desktop/MouseActivate.h"
#include "platform/vcl/controls/input/DragDrop.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

// The anchors an alignment implies.
TAnchors AnchorAlign(TAlign align) {
  switch (align) {
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
    default: return {akLeft, akTop};
  }
}

bool IsVertical(TAlign align) { return align == alTop || align == alBottom; }
bool IsHorizontal(TAlign align) { return align == alLeft || align == alRight; }

}  // namespace

VCL_DEFINE_CLASS(TControl) {
  c.Integer("Left", &TControl::Left, &TControl::SetLeft);
  c.Integer("Top", &TControl::Top, &TControl::SetTop);
  c.Integer("Width", &TControl::Width, &TControl::SetWidth);
  c.Integer("Height", &TControl::Height, &TControl::SetHeight);
  c.Enumeration("Align", &TControl::Align, &TControl::SetAlign);
  c.Boolean("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins);
  // Margins has a const and a non-const overload; the cast picks the one that answers a changeable
  // object. Constraints and Font need the same.
  c.Object("Margins", static_cast<TMargins& (TControl::*)()>(&TControl::Margins));
  c.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors);
  c.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize);
  c.Object("Constraints", static_cast<TSizeConstraints& (TControl::*)()>(&TControl::Constraints));
  c.Boolean("Visible", &TControl::Visible, &TControl::SetVisible);
  c.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled);
  c.Object("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font));
  c.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
  c.Integer("Color", &TControl::Color, &TControl::SetColor, ColorIdents());
  c.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  c.String("Hint", &TControl::Hint, &TControl::SetHint);
  c.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
  c.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
  c.Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext);
  c.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, CursorIdents());
  c.Enumeration("DragMode", &TControl::DragMode, &TControl::SetDragMode);
  c.Enumeration("DragKind", &TControl::DragKind, &TControl::SetDragKind);
  c.Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, CursorIdents());
  c.Event("OnClick");
  c.Event("OnResize");
  for (const char* event : {"OnDragDrop", "OnDragOver", "OnStartDrag", "OnEndDrag", "OnStartDock", "OnEndDock"})
    c.Event(event);
  c.Message(CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged);
  c.Message(CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged);
  c.Message(CM_PARENTSHOWHINTCHANGED, &TControl::CMParentShowHintChanged);
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                   WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK})
    c.Message(msg, &TControl::WMMouseButton);
  c.Message(WM_MOUSEMOVE, &TControl::WMMouseMove);
  c.Message(WM_MOUSEWHEEL, &TControl::WMMouseWheel);
  c.Message(WM_MOUSEACTIVATE, &TControl::WMMouseActivate);
  c.Message(CM_MOUSEENTER, &TControl::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TControl::CMMouseLeave);
  c.Message(WM_CONTEXTMENU, &TControl::WMContextMenu);
  for (UINT msg : {CM_COLORCHANGED, CM_FONTCHANGED, CM_TEXTCHANGED, CM_ENABLEDCHANGED, CM_VISIBLECHANGED})
    c.Message(msg, &TControl::CMAppearanceChanged);
}

TControl::TControl()
    : margins_(std::make_unique<TMargins>()),
      constraints_(std::make_unique<TSizeConstraints>()),
      font_(std::make_unique<TFont>()) {
  // The call to WndProc is virtual, so overrides of derived classes are reached without replacing
  // WindowProc.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  margins_->OnChange = [this](TObject*) {
    if (alignWithMargins_) RequestAlign();
  };
  // Sends the present bounds through SetBounds again, whose constraining step then applies the new
  // limits.
  constraints_->OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  detail::ForgetDragControl(*this);
  if (parent_) parent_->RemoveControl(*this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  // Starting at the new parent itself also catches a control given as its own parent. The check
  // runs before RemoveControl, so a refused parent leaves the control where it was. Null skips the
  // loop and only takes the control out of its old parent.
  for (const TControl* ancestor = parent; ancestor; ancestor = ancestor->parent_)
    if (ancestor == this) throw EInvalidOperation("A control cannot have itself or a child as its parent");
  if (parent_) parent_->RemoveControl(*this);
  if (parent) parent->InsertControl(*this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (autoSize_ && !ComponentState().Contains(csLoading)) {
    // The alignment decides the sides it stretches; the content decides the others.
    int contentWidth = width, contentHeight = height;
    if (CanAutoSize(contentWidth, contentHeight)) {
      // An alLeft control, for example, takes its width from the content but keeps the height it
      // was given; alClient keeps both as given, and alNone takes both from the content.
      if (align_ != alTop && align_ != alBottom && align_ != alClient) width = contentWidth;
      if (align_ != alLeft && align_ != alRight && align_ != alClient) height = contentHeight;
    }
  }
  width = std::max(constraints_->ConstrainWidth(width), 0);
  height = std::max(constraints_->ConstrainHeight(height), 0);
  // Unchanged bounds end here without messages. RequestAlign below can lead back into SetBounds,
  // and this return lets such a round stop once the bounds have settled.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    // A desktop window hears the sizes it may take, and any window the place it is about to take, which
    // its handler may change.
    if (!parent_) {
      MINMAXINFO limits;
      limits.ptMaxTrackSize = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
      Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
      // The inner max keeps the upper limit from falling below the lower one, which std::clamp
      // does not allow. With a minimum of 200 and a maximum of 100 the width becomes 200.
      width = std::clamp(width, limits.ptMinTrackSize.X, std::max(limits.ptMinTrackSize.X, limits.ptMaxTrackSize.X));
      height = std::clamp(height, limits.ptMinTrackSize.Y, std::max(limits.ptMinTrackSize.Y, limits.ptMaxTrackSize.Y));
    }
    // Taken before the handler runs: its answer counts only for what was already changing. A
    // window that is only being sized keeps its position, whatever the handler writes into x and
    // y.
    const bool sizing = width != width_ || height != height_, moving = left != left_ || top != top_;
    WINDOWPOS changing{windowed, 0, left, top, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE | (moving ? 0 : SWP_NOMOVE) | (sizing ? 0 : SWP_NOSIZE)};
    Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&changing));
    if (moving) left = changing.x, top = changing.y;
    if (sizing) width = std::max(changing.cx, 0), height = std::max(changing.cy, 0);
    // The handler may have put the old bounds back, which cancels the change before anything is
    // stored or painted.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
  }
  bool resized = width != width_ || height != height_;
  bool moved = left != left_ || top != top_;
  // The place the control leaves shows what lies under it again; only the new place would be painted.
  if (parent_ && visible_) Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Must follow the four assignments, since it records the new bounds, and precede RequestAlign,
  // so that a realignment measures from them. It does nothing when the layout itself is moving the
  // control.
  UpdateAnchorRules();
  Invalidate();
  if (resized) Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  RequestAlign();
  // WM_SIZE goes out even while loading, but Resize and with it OnResize do not.
  if (resized && !ComponentState().Contains(csLoading)) Resize();
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    WINDOWPOS pos{windowed, 0, left, top, width, height,
                  SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) | (resized ? 0 : SWP_NOSIZE)};
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
}

// The difference between the outer size and the client size is the frame, which is added to the
// wanted size. A control 200 wide with a client width of 192, asked for 300, becomes 308 wide.
// Auto size and constraints can still change the result.
void TControl::SetClientSize(int width, int height) {
  TRect client = ClientRect();
  SetBounds(left_, top_, width_ - client.Width() + width, height_ - client.Height() + height);
}

TPoint TControl::ClientOrigin() const {
  // Inside a desktop window the origin is that window's screen position plus the control's client
  // area within it. Without such a window, the Left and Top of the topmost parent, or of the
  // control itself when it has none, serve as the screen position.
  if (const TWinControl* root = detail::DesktopRootOf(*this)) {
    TPoint origin = detail::DesktopScreenPos(*root);
    TRect rect = detail::ClientAreaRect(*this);
    return {origin.X + rect.Left, origin.Y + rect.Top};
  }
  if (!parent_) return {left_, top_};
  // Where the control lies in its top parent's window, so that a form's frame counts as it does for
  // painting and the mouse.
  const TControl* top = parent_;
  while (top->parent_) top = top->parent_;
  TRect rect = detail::ClientAreaRect(*this);
  return {top->left_ + rect.Left, top->top_ + rect.Top};
}

TPoint TControl::ClientToScreen(TPoint point) const {
  TPoint origin = ClientOrigin();
  return {point.X + origin.X, point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
  TPoint origin = ClientOrigin();
  return {point.X - origin.X, point.Y - origin.Y};
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  TAlign old = align_;
  align_ = align;
  anchors_ = AnchorAlign(align);
  // A top strip 200 wide and 20 high that becomes alLeft is set to 20 wide and 200 high. Other
  // changes keep the size and only rerun auto size and constraints. While loading, or to or from
  // alCustom, the bounds stay as they are.
  if (!ComponentState().Contains(csLoading) && align != alCustom && old != alCustom) {
    // Turning from a top or bottom strip to a left or right one (or back) turns the control too.
    if ((IsVertical(old) && IsHorizontal(align)) || (IsHorizontal(old) && IsVertical(align)))
      SetBounds(left_, top_, height_, width_);
    else
      AdjustSize();
  }
  RequestAlign();
}

void TControl::SetAlignWithMargins(bool value) {
  if (alignWithMargins_ == value) return;
  alignWithMargins_ = value;
  RequestAlign();
}

// Moves nothing: the present bounds and parent size become the reference from which later parent
// resizes are measured.
void TControl::SetAnchors(TAnchors anchors) {
  if (anchors_ == anchors) return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (value) AdjustSize();
}

void TControl::AdjustSize() {
  if (!ComponentState().Contains(csLoading)) SetBounds(left_, top_, width_, height_);
}

// A plain control has no content to measure; false makes SetBounds keep the size it was asked for.
bool TControl::CanAutoSize(int&, int&) { return false; }

// Runs for a change to font_ from any source, including one taken from the parent. That is why
// CMParentFontChanged has to set parentFont_ again afterwards.
void TControl::FontChanged() {
  parentFont_ = false;
  Perform(CM_FONTCHANGED);
  if (autoSize_) AdjustSize();
}

void TControl::SetParentFont(bool value) { SetParentFlag(parentFont_, value, CM_PARENTFONTCHANGED); }

void TControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  // A new colour makes it the control's own; setting the colour it already has returns above and
  // leaves ParentColor as it was.
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) { SetParentFlag(parentColor_, value, CM_PARENTCOLORCHANGED); }

void TControl::SetShowHint(bool value) {
  if (showHint_ == value) return;
  showHint_ = value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  SetParentFlag(parentShowHint_, value, CM_PARENTSHOWHINTCHANGED);
}

// The flag is passed by reference, so it already has its new value when the handler looks at it.
// Turning a flag off sends the notification too, but the handler then returns at once. Perform's
// default WParam of 0 tells it to read the value from the parent.
void TControl::SetParentFlag(bool& flag, bool value, UINT notification) {
  if (flag == value) return;
  flag = value;
  // Taking the parent's value again happens at once, or once loaded (EndReading).
  if (parent_ && !ComponentState().Contains(csLoading)) Perform(notification);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED);
}

// Asks by message rather than reading text_, so a handler or a replaced WindowProc can supply
// other text. The extra byte holds the terminator, and the buffer starts zeroed, so an unanswered
// WM_GETTEXT gives an empty string. Text ends at its first zero byte.
std::string TControl::Text() const {
  auto& self = const_cast<TControl&>(*this);  // asking for the text changes nothing
  auto length = static_cast<std::size_t>(self.Perform(WM_GETTEXTLENGTH));
  std::vector<char> buffer(length + 1);
  self.Perform(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data());
}

void TControl::SetText(std::string_view text) {
  if (Text() == text) return;
  // WM_SETTEXT carries a pointer to zero-terminated text, which a string_view does not promise,
  // hence the copy. It lives until the end of the call, so a handler that keeps the text must copy
  // it.
  std::string value(text);
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  Perform(CM_TEXTCHANGED);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The result starts at 0, which is what the caller gets when nothing answers the message.
  TMessage message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With automatic dragging the press is used up by the drag: it is not dispatched and
      // csLButtonDown stays unset. At design time it is handled as an ordinary press.
      if (dragMode_ == dmAutomatic && !ComponentState().Contains(csDesigning)) {
        BeginDrag(true);
        return;
      }
      controlState_.Include(csLButtonDown);
      break;
    case WM_LBUTTONUP: controlState_.Exclude(csLButtonDown); break;
    case WM_CAPTURECHANGED:
      // Whoever took the mouse ends the drag.
      if (Dragging() && reinterpret_cast<TControl*>(message.LParam) != this) EndDrag(false);
      break;
    default: break;
  }
  Dispatch(message);
}

void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_SETTEXT:
      text_ = message.LParam ? reinterpret_cast<const char*>(message.LParam) : "";
      message.Result = 1;
      break;
    case WM_GETTEXT: {
      auto size = static_cast<std::size_t>(message.WParam);
      // The size counts the terminator, so 0 leaves no room for even that, and size - 1 below
      // would wrap to a huge count. For "Hello" and a size of 4, "Hel" and the zero byte are
      // written and the result is 3.
      if (size == 0 || !message.LParam) break;
      std::size_t count = std::min(text_.size(), size - 1);
      auto* buffer = reinterpret_cast<char*>(message.LParam);
      std::memcpy(buffer, text_.data(), count);
      buffer[count] = '\0';
      message.Result = static_cast<LRESULT>(count);
      break;
    }
    case WM_GETTEXTLENGTH:
      message.Result = static_cast<LRESULT>(text_.size());
      break;
    default:
      break;
  }
}

void TControl::BringToFront() {
  if (parent_) parent_->SetChildOrder(*this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->SetChildOrder(*this, false);
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
  else if (actionLink_)
    actionLink_->Execute(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  if (parent_) parent_->AlignControl(this);
}

void TControl::UpdateAnchorRules() {
  // During a move by the layout the old reference stays, so repeated parent resizes are all
  // computed from the same bounds and rounding or constraints do not add up. Without a parent the
  // size is reset to zero, meaning nothing is recorded.
  if (anchorMove_ || ComponentState().Contains(csLoading)) return;
  if (!parent_) {
    anchorParentSize_ = {};
    return;
  }
  TRect client = parent_->ClientRect();
  anchorParentSize_ = {client.Width(), client.Height()};
  anchorBounds_ = BoundsRect();
}

void TControl::AnchorPosition(TSize parentSize) {
  if (ComponentState().Contains(csLoading)) return;
  // With no reference recorded there is nothing to measure a change from, so this call only
  // records one and leaves the control in place.
  if (anchorParentSize_.cx == 0 && anchorParentSize_.cy == 0) {
    UpdateAnchorRules();
    return;
  }
  // Each axis keeps the distances its anchors hold to the parent's edges; with neither anchor the
  // control keeps its relative position.
  auto axis = [](bool low, bool high, int start, int extent, int oldSize, int newSize, int& outStart, int& outExtent) {
    // Take start 40, extent 80 and a parent growing from 400 to 500. Both anchors stretch the
    // extent to 180; the high one alone moves the start to 140; the low one alone changes nothing.
    // With neither, the centre goes from 80 to 100 and the start to 60. An old size of 0 would
    // mean dividing by zero, so the start then stays.
    outStart = start;
    outExtent = extent;
    if (high && low)
      outExtent = extent + newSize - oldSize;
    else if (high)
      outStart = start + newSize - oldSize;
    else if (!low && oldSize > 0)
      outStart = MulDiv(start + extent / 2, newSize, oldSize) - extent / 2;
  };
  int left, width, top, height;
  axis(anchors_.Contains(akLeft), anchors_.Contains(akRight), anchorBounds_.Left, anchorBounds_.Width(),
       anchorParentSize_.cx, parentSize.cx, left, width);
  axis(anchors_.Contains(akTop), anchors_.Contains(akBottom), anchorBounds_.Top, anchorBounds_.Height(),
       anchorParentSize_.cy, parentSize.cy, top, height);
  MoveByLayout(left, top, width, height);
}

void TControl::MoveByLayout(int left, int top, int width, int height) {
  anchorMove_ = true;
  // The destructor clears the flag even when a handler called from SetBounds throws; left set, it
  // would stop UpdateAnchorRules from recording for good.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{anchorMove_};
  SetBounds(left, top, width, height);
}

void TControl::SetName(std::string_view name) {
  // A control whose text still shows its name follows a new name.
  bool followName = controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                    Name() == Text() &&
                    !(Owner() && dynamic_cast<TControl*>(Owner()) && Owner()->ComponentState().Contains(csLoading));
  // The test above has to come before this call, while Name() still gives the old name. A control
  // named and captioned "Label1" gets the new name as its text too; one captioned "Total" keeps
  // its text.
  TComponent::SetName(name);
  if (followName) SetText(name);
}

void TControl::BeginLoading() {
  TComponent::BeginLoading();
  // The layout's values replace those the anchors were measured from.
  anchorParentSize_ = {};
}

// Catches up on what SetParentFlag held back. Each handler checks its own flag, so a control with
// its own font, colour or hint setting keeps it.
void TControl::EndReading() {
  TComponent::EndReading();
  if (!parent_) return;
  Perform(CM_PARENTFONTCHANGED);
  Perform(CM_PARENTCOLORCHANGED);
  Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::Loaded() {
  TComponent::Loaded();
  // Both steps do nothing while csLoading is set, so they come after the inherited Loaded. The
  // anchors are recorded first, then auto size may change the bounds and record them again.
  UpdateAnchorRules();
  if (autoSize_) AdjustSize();
}

// A non-zero WParam means that LParam points to the font to take; otherwise it is read from the
// parent. Assigning it runs FontChanged, which clears parentFont_, so the flag is set again at the
// end.
void TControl::CMParentFontChanged(TMessage& message) {
  if (!parentFont_) return;
  if (message.WParam != 0)
    SetFont(*reinterpret_cast<const TFont*>(message.LParam));
  else if (parent_)
    SetFont(static_cast<const TControl*>(parent_)->Font());
  parentFont_ = true;
}

void TControl::CMParentColorChanged(TMessage& message) {
  if (!parentColor_) return;
  // Here LParam holds the colour value itself, not a pointer as in the font message.
  if (message.WParam != 0)
    SetColor(static_cast<TColor>(message.LParam));
  else if (parent_)
    SetColor(static_cast<const TControl*>(parent_)->Color());
  parentColor_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!parentShowHint_ || !parent_) return;
  SetShowHint(static_cast<const TControl*>(parent_)->ShowHint());
  // SetShowHint clears this flag when the value changes, so it is restored for the next change in
  // the parent.
  parentShowHint_ = true;
}

void PostMessage(TControl& control, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Both parameters are copied as plain numbers: memory a pointer in them refers to must stay
  // valid until the message is delivered. The result of Perform is dropped.
  control.QueueCall([&control, msg, wParam, lParam] { control.Perform(msg, wParam, lParam); });
}

void TControl::ChangeScale(int m, int d) {
  // Equal values change nothing, and a zero divisor is refused. Scaling by 120/96 turns a width of
  // 80 into 100.
  if (m == d || d == 0) return;
  SetBounds(MulDiv(left_, m, d), MulDiv(top_, m, d), MulDiv(width_, m, d), MulDiv(height_, m, d));
  // Changing an inherited font here would make it the control's own through FontChanged.
  if (!parentFont_) font_->SetHeight(MulDiv(font_->Height(), m, d));
}

}  // namespace vcl
