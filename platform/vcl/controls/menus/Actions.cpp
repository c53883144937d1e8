/*
 * Carries a change of an action's state to the controls that follow it, and runs the action on
 * request. A setter first offers the new value to the registered links, then stores it, then calls
 * Change, which raises OnChange and tells the links again. The offer comes first because a
 * control's link decides whether it still follows by comparing the control with the action's old
 * value. Actions, links and lists point at one another without owning, so each destructor clears
 * the pointers that others hold to it.
 */
#include "platform/vcl/controls/menus/Actions.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace vcl {

VCL_DEFINE_CLASS(TBasicAction) {}
VCL_DEFINE_CLASS(TCustomAction) {}
VCL_DEFINE_CLASS(TAction) {}
VCL_DEFINE_CLASS(TActionList) {}

TBasicAction::~TBasicAction() {
  // Without this a link that outlives the action would unregister itself from a destroyed object.
  for (TBasicActionLink* link : clients_) link->action_ = nullptr;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink& link) {
  // A link registered twice is kept once, so it hears each change once.
  if (std::find(clients_.begin(), clients_.end(), &link) == clients_.end()) clients_.push_back(&link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink& link) { std::erase(clients_, &link); }

void TBasicAction::Change() {
  if (OnChange) OnChange(this);
  // A client may drop its link while it hears of the change.
  std::vector<TBasicActionLink*> clients = clients_;
  // Each link of the copy is looked up again in the live list, so one dropped by an earlier client
  // is skipped. A link registered meanwhile first hears the next change.
  for (TBasicActionLink* link : clients)
    if (std::find(clients_.begin(), clients_.end(), link) != clients_.end()) link->Change();
}

TBasicActionLink::TBasicActionLink(TObject* client) { AssignClient(client); }

TBasicActionLink::~TBasicActionLink() {
  if (action_) action_->UnRegisterChanges(*this);
}

void TBasicActionLink::SetAction(TBasicAction* action) {
  if (action_ == action) return;
  // The old action lets go before the new one is stored, so a link is registered with one action
  // at a time. Null just detaches it.
  if (action_) action_->UnRegisterChanges(*this);
  action_ = action;
  if (action_) action_->RegisterChanges(*this);
}

bool TBasicActionLink::Execute(TComponent* target) {
  if (!action_) return false;
  // The target is readable through ActionComponent while the handlers run and is null again
  // afterwards.
  actionComponent_ = target;
  bool ran = action_->Execute();
  actionComponent_ = nullptr;
  return ran;
}

bool TBasicActionLink::Update() { return action_ && action_->Update(); }

void TBasicActionLink::Change() {
  if (OnChange) OnChange(action_);
}

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

template <typename Value, typename Pass>
void TCustomAction::Set(Value& field, const Value& value, Pass pass) {
  // An equal value ends here, without a word to links or OnChange.
  if (field == value) return;
  // Links compare their client with the old value to see whether it still follows the action.
  std::vector<TBasicActionLink*> clients(ClientCount());
  for (int i = 0; i < ClientCount(); ++i) clients[i] = Clients(i);
  // Links that are not a TActionLink get no value, but they still hear Change below.
  for (TBasicActionLink* link : clients)
    if (auto* actionLink = dynamic_cast<TActionLink*>(link)) pass(*actionLink);
  field = value;
  Change();
}

void TCustomAction::SetCaption(std::string_view value) {
  Set(caption_, std::string(value), [&](TActionLink& link) { link.SetCaption(value); });
}

void TCustomAction::SetChecked(bool value) {
  // Leaving early also keeps the group below untouched when a checked action is checked again.
  if (checked_ == value) return;
  // This action becomes checked before the others are cleared. With A checked and B set in the
  // same group, B turns true, then A false; that inner call has value false and so does not walk
  // the group again.
  Set(checked_, value, [&](TActionLink& link) { link.SetChecked(value); });
  if (value && groupIndex_ > 0 && actionList_)
    for (TCustomAction* other : actionList_->actions_)
      if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
}

void TCustomAction::SetEnabled(bool value) {
  Set(enabled_, value, [&](TActionLink& link) { link.SetEnabled(value); });
}

void TCustomAction::SetVisible(bool value) {
  Set(visible_, value, [&](TActionLink& link) { link.SetVisible(value); });
}

void TCustomAction::SetHint(std::string_view value) {
  Set(hint_, std::string(value), [&](TActionLink& link) { link.SetHint(value); });
}

void TCustomAction::SetImageIndex(int value) {
  Set(imageIndex_, value, [&](TActionLink& link) { link.SetImageIndex(value); });
}

void TCustomAction::SetGroupIndex(int value) {
  Set(groupIndex_, value, [&](TActionLink& link) { link.SetGroupIndex(value); });
}

void TCustomAction::SetActionList(TActionList* list) {
  if (actionList_ == list) return;
  // Leaving the old list first keeps an action in one list at most, and its destructor uses the
  // same path with null.
  if (actionList_) std::erase(actionList_->actions_, this);
  actionList_ = list;
  if (list) list->actions_.push_back(this);
}

bool TCustomAction::Execute() {
  // OnUpdate may enable or disable the action, so it runs before the enabled test.
  Update();
  if (!enabled_) return false;
  // Ungrouped, true turns to false and back; in a group only false to true happens. OnExecute then
  // sees the new state. The result tells only whether OnExecute was there, so Checked may have
  // flipped although it is false.
  if (autoCheck_ && (!checked_ || groupIndex_ == 0)) SetChecked(!checked_);
  return TBasicAction::Execute();
}

// Null without an action or with one that is not a TCustomAction; the Is*Linked tests below are
// false then.
TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
bool TActionLink::IsCaptionLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsGroupIndexLinked() const { return CustomAction() != nullptr; }

// The base constructor's call of AssignClient cannot reach this class's override, so it is called
// again here.
TControlActionLink::TControlActionLink(TControl* client) : TActionLink(client) { AssignClient(client); }

void TControlActionLink::AssignClient(TObject* client) { FClient = dynamic_cast<TControl*>(client); }

// With the action at "Open", a control showing "Open" takes the next caption, while one showing
// "Open file" keeps its own.
bool TControlActionLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && FClient && FClient->Caption() == CustomAction()->Caption();
}
bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}
bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}
bool TControlActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}

void TControlActionLink::SetCaption(std::string_view value) {
  if (IsCaptionLinked()) FClient->SetCaption(value);
}
void TControlActionLink::SetEnabled(bool value) {
  if (IsEnabledLinked()) FClient->SetEnabled(value);
}
void TControlActionLink::SetHint(std::string_view value) {
  if (IsHintLinked()) FClient->SetHint(value);
}
void TControlActionLink::SetVisible(bool value) {
  if (IsVisibleLinked()) FClient->SetVisible(value);
}

TActionList::~TActionList() {
  for (TCustomAction* action : actions_) action->actionList_ = nullptr;
}

void TActionList::SetImages(TCustomImageList* images) {
  if (images_ == images) return;
  // The list asks to hear when the images are freed and withdraws that for the old ones, so
  // images_ can be cleared in Notification.
  if (images_) images_->RemoveFreeNotification(*this);
  images_ = images;
  if (images) images->FreeNotification(*this);
  // Clients showing the actions' images take them from the new list.
  std::vector<TCustomAction*> actions = actions_;
  // The walk uses a copy, as a handler may move an action to another list.
  for (TCustomAction* action : actions) action->Change();
}

void TActionList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component && component == images_) images_ = nullptr;
}

bool GetActionImage(const TCustomAction& action, TBitmap& bitmap) {
  TCustomImageList* images = action.ActionList() ? action.ActionList()->Images() : nullptr;
  // An index equal to Count is already out of range: with 3 images, 0 to 2 are valid.
  if (!images || action.ImageIndex() < 0 || action.ImageIndex() >= images->Count()) return false;
  bitmap.SetSize(images->Width(), images->Height());
  bitmap.Canvas().Brush().SetColor(clFuchsia);
  bitmap.Canvas().FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
  images->Draw(bitmap.Canvas(), 0, 0, action.ImageIndex());
  // The ground is the key colour: only the image shows.
  bitmap.SetTransparentColor(clFuchsia);
  bitmap.SetTransparent(true);
  return true;
}

}  // namespace vcl
