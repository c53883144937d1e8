/*
 * Keeps a windowed control's children in two lists, windowless in controls_ and windowed in
 * winControls_, with tabList_ holding the windowed ones again in tab order. InsertControl and
 * RemoveControl keep these lists and the child's parent_ in step, send notices around the change
 * and then redo the layout. Font, color, hint and Ctl3D changes travel down the tree as messages:
 * the handler runs the inherited one, then notifies the children. Visibility travels down by
 * direct calls to UpdateShowing, where a child's state depends on its parent's.
 */
#include "platform/vcl/controls/TWinControl.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

namespace {
TInsertControlHook insertControlHook = nullptr;
}  // namespace

VCL_DEFINE_CLASS(TWinControl) {
  // The cast picks the non-const Padding accessor, since an overloaded name has no single address.
  c.Object("Padding", static_cast<TPadding& (TWinControl::*)()>(&TWinControl::Padding));
  c.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  c.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
  c.Boolean("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered);
  c.Event("OnEnter");
  c.Event("OnExit");
  c.Message(CM_FONTCHANGED, &TWinControl::CMFontChanged);
  c.Message(CM_COLORCHANGED, &TWinControl::CMColorChanged);
  c.Message(CM_SHOWHINTCHANGED, &TWinControl::CMShowHintChanged);
  c.Message(CM_VISIBLECHANGED, &TWinControl::CMVisibleChanged);
  c.Message(CM_ENABLEDCHANGED, &TWinControl::CMEnabledChanged);
  c.Message(CM_CTL3DCHANGED, &TWinControl::CMCtl3DChanged);
  c.Message(CM_PARENTCTL3DCHANGED, &TWinControl::CMParentCtl3DChanged);
  c.Message(WM_SIZE, &TWinControl::WMSize);
  c.Message(WM_KEYDOWN, &TWinControl::WMKeyDown);
  c.Message(WM_SYSKEYDOWN, &TWinControl::WMKeyDown);
  c.Message(WM_KEYUP, &TWinControl::WMKeyUp);
  c.Message(WM_SYSKEYUP, &TWinControl::WMKeyUp);
  c.Message(WM_CHAR, &TWinControl::WMChar);
  c.Message(CM_ENTER, &TWinControl::CMEnter);
  c.Message(CM_EXIT, &TWinControl::CMExit);
  c.Message(WM_SETFOCUS, &TWinControl::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TWinControl::WMKillFocus);
  c.Message(CM_DIALOGKEY, &TWinControl::CMDialogKey);
  c.Message(CM_DIALOGCHAR, &TWinControl::CMDialogChar);
  c.Message(WM_PAINT, &TWinControl::WMPaint);
  c.Message(WM_ERASEBKGND, &TWinControl::WMEraseBkgnd);
  c.Message(WM_PRINT, &TWinControl::WMPrint);
  c.Message(WM_NCCALCSIZE, &TWinControl::WMNCCalcSize);
  c.Message(WM_NCPAINT, &TWinControl::WMNCPaint);
  c.Message(WM_NCHITTEST, &TWinControl::WMNCHitTest);
  c.Message(CM_RECREATEWND, &TWinControl::CMRecreateWnd);
}

TWinControl::TWinControl() : padding_(std::make_unique<TPadding>()) {
  padding_->OnChange = [this](TObject*) { Realign(); };
}

TWinControl::~TWinControl() {
  Destroying();
  // RemoveControl shortens the lists, so the loop takes the last child until none is left. A child
  // without an owner is detached but not freed.
  while (ControlCount() > 0) {
    TControl& child = *Controls(ControlCount() - 1);
    RemoveControl(child);
    if (child.Owner()) child.Free();
  }
  // Leaves the parent while this is still a windowed control.
  if (Parent()) Parent()->RemoveControl(*this);
  ReleaseHandle();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  auto i = static_cast<std::size_t>(index);
  // Windowless children come first: with two of them and three windowed ones, index 3 gives
  // winControls_[1].
  return i < controls_.size() ? controls_[i] : winControls_[i - controls_.size()];
}

// Climbs from the control through its parents, so a control contains itself and null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (; control; control = control->Parent())
    if (control == this) return true;
  return false;
}

TControl* TWinControl::FindChildControl(std::string_view name) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (win::SameText(Controls(i)->Name(), name)) return Controls(i);
  return nullptr;
}

void TWinControl::InsertControl(TControl& control) {
  // Insertion sends CM_CONTROLLISTCHANGE before the lists change and CM_CONTROLCHANGE after;
  // RemoveControl sends them in the opposite order. lParam is 1 for insertion and 0 for removal.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(&control), 1);
  control.parent_ = this;
  auto* windowed = dynamic_cast<TWinControl*>(&control);
  if (windowed) {
    winControls_.push_back(windowed);
    tabList_.push_back(windowed);
    // Needs parent_ and the tabList_ entry in place, otherwise the order would just be stored as
    // pending again. An order past the end is clamped to the last place, and the pending value is
    // dropped.
    if (windowed->pendingTabOrder_ >= 0) windowed->SetTabOrder(windowed->pendingTabOrder_);
  } else {
    controls_.push_back(&control);
  }
  // The child takes up its parent's settings only now that parent_ is set; the handlers read the
  // values from there.
  control.Perform(CM_PARENTCOLORCHANGED);
  control.Perform(CM_PARENTFONTCHANGED);
  control.Perform(CM_PARENTSHOWHINTCHANGED);
  if (windowed) control.Perform(CM_PARENTCTL3DCHANGED);
  control.UpdateAnchorRules();
  if (windowed) windowed->UpdateShowing();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(&control), 1);
  AlignControl(&control);
  if (insertControlHook) insertControlHook(*this, control);
}

void SetInsertControlHook(TInsertControlHook hook) { insertControlHook = hook; }

void TWinControl::RemoveControl(TControl& control) {
  // A control being destroyed leaves its form's active control through the form's notification.
  if (!control.ComponentState().Contains(csDestroying))
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) windowed->RemoveFocus();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(&control), 0);
  // Found by address: a control being destroyed is no longer of its class.
  auto windowed = std::find_if(winControls_.begin(), winControls_.end(),
                               [&](TWinControl* w) { return static_cast<TControl*>(w) == &control; });
  if (windowed != winControls_.end()) {
    TWinControl* child = *windowed;
    winControls_.erase(windowed);
    std::erase(tabList_, child);
    if (child->ComponentState().Contains(csDestroying)) {
      // A child in destruction gets its fields set directly; UpdateShowing would send it
      // CM_SHOWINGCHANGED.
      control.parent_ = nullptr;
      child->showing_ = false;
    } else {
      // A window without its parent window is no more.
      child->DestroyHandle();
      control.parent_ = nullptr;
      // Runs after parent_ is cleared, so the child's showing state is worked out as that of a
      // parentless control.
      child->UpdateShowing();
    }
  } else {
    // What the control covered shows the parent again.
    if (control.Visible() && !control.ComponentState().Contains(csDestroying)) control.Invalidate();
    std::erase(controls_, &control);
    control.parent_ = nullptr;
  }
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(&control), 0);
  Realign();
}

// The end of a list is the front. A control moves only within its own list, so a windowless one
// never passes a windowed one, and the tab order stays as it was.
void TWinControl::SetChildOrder(TControl& control, bool toFront) {
  auto move = [&](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    if (toFront)
      list.push_back(item);
    else
      list.insert(list.begin(), item);
  };
  if (auto* windowed = dynamic_cast<TWinControl*>(&control))
    move(winControls_, windowed);
  else
    move(controls_, &control);
  Realign();
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) {
    // Without a parent there is no list to move in; InsertControl applies the stored order later.
    pendingTabOrder_ = order;
    return;
  }
  pendingTabOrder_ = -1;
  auto& list = Parent()->tabList_;
  int current = TabOrder();
  int last = static_cast<int>(list.size()) - 1;
  order = std::clamp(order, 0, last);
  if (current < 0 || order == current) return;
  // The order is the final index, counted after the erase: moving A to 2 in A, B, C, D gives B, C,
  // A, D. The clamp to the last index keeps the insert position valid in the shortened list.
  list.erase(list.begin() + current);
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
  if (tabStop_ == value) return;
  tabStop_ = value;
  Perform(CM_TABSTOPCHANGED);
}

void TWinControl::UpdateShowing() {
  // A control shows when it is visible and its parent shows; without a parent it must be
  // top-level.
  bool showing = Visible() && (Parent() ? Parent()->Showing() : IsTopLevel());
  if (showing != showing_) {
    showing_ = showing;
    // The handle is requested before CM_SHOWINGCHANGED, so handlers of that message run after it.
    if (showing) HandleNeeded();
    Perform(CM_SHOWINGCHANGED);
  }
  // Comes after showing_ is updated, because the children read it through Parent()->Showing(). The
  // size is checked again on each pass, since handlers may change the list.
  for (std::size_t i = 0; i < winControls_.size(); ++i) winControls_[i]->UpdateShowing();
}

// All children share one message, and the first to leave a nonzero Result ends the round; later
// children don't receive it.
void TWinControl::Broadcast(TMessage& message) {
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WindowProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage message{msg, 0, 0, 0};
  Broadcast(message);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Catches up on the parent's Ctl3D value, which SetParentCtl3D doesn't fetch during loading.
  if (Parent()) Perform(CM_PARENTCTL3DCHANGED);
  Realign();
}

void TWinControl::CMFontChanged(TMessage& message) {
  Inherited(message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& message) {
  Inherited(message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage& message) {
  Inherited(message);
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  UpdateShowing();
  if (!Visible()) RemoveFocus();
}

void TWinControl::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  if (!Enabled()) RemoveFocus();
}

void TWinControl::SetCtl3D(bool value) {
  if (ctl3D_ == value) return;
  ctl3D_ = value;
  // A value of its own cuts the control loose from its parent's; setting the value it already has
  // returns earlier and keeps the link.
  parentCtl3D_ = false;
  Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
  if (parentCtl3D_ == value) return;
  parentCtl3D_ = value;
  // Taking the parent's value again happens at once, or once loaded.
  if (Parent() && !ComponentState().Contains(csLoading)) Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage& message) {
  Inherited(message);
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (!parentCtl3D_ || !Parent()) return;
  SetCtl3D(Parent()->Ctl3D());
  // SetCtl3D has just cleared the flag, so it is set again to keep following the parent. A control
  // with the flag off returned above, and the change goes no further down that branch.
  parentCtl3D_ = true;
}

void TWinControl::WMSize(TMessage& message) {
  Inherited(message);
  Realign();
}

void TWinControl::ChangeScale(int m, int d) {
  // An equal m and d changes nothing, and a zero d can't serve as a divisor.
  if (m == d || d == 0) return;
  // Holds back alignment while the children and then the control itself are scaled, so that
  // half-scaled sizes don't drive the layout. Each DisableAlign needs its EnableAlign.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
  EnableAlign();
}

}  // namespace vcl
