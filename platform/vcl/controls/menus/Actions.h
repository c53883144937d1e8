#pragma once
// Actions: a command shared by menu items and buttons; Update lets it refresh its state (enabled, checked)
// before it is shown, Execute runs it. Controls follow an action through a link: a change of the action
// reaches every link registered with it, and each link passes on what its client shows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TBasicActionLink;
class TActionList;
class TControl;
class TCustomImageList;
class TBitmap;

class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)

  TBasicAction() = default;
  // Links still registered are left without an action.
  ~TBasicAction() override;

  // Runs OnUpdate; true when it was handled.
  virtual bool Update();
  // Runs OnExecute; true when it was handled.
  virtual bool Execute();

  // The link hears of every change until it is unregistered or destroyed.
  void RegisterChanges(TBasicActionLink& link);
  void UnRegisterChanges(TBasicActionLink& link);
  int ClientCount() const { return static_cast<int>(clients_.size()); }
  TBasicActionLink* Clients(int index) const { return clients_.at(index); }

  TNotifyEvent OnUpdate;
  TNotifyEvent OnExecute;
  TNotifyEvent OnChange;

 protected:
  // OnChange, then every link's Change.
  virtual void Change();

 private:
  friend class TActionList;
  std::vector<TBasicActionLink*> clients_;
};

// Connects one client (a control, a menu item) to an action.
class TBasicActionLink {
 public:
  explicit TBasicActionLink(TObject* client);
  virtual ~TBasicActionLink();
  TBasicActionLink(const TBasicActionLink&) = delete;
  TBasicActionLink& operator=(const TBasicActionLink&) = delete;

  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action);
  // Runs the action for the target; false when it did not run.
  virtual bool Execute(TComponent* target = nullptr);
  virtual bool Update();
  // The component that ran the action last (the target of Execute).
  TComponent* ActionComponent() const { return actionComponent_; }

  // Raised with the action as Sender when it changes.
  TNotifyEvent OnChange;

 protected:
  virtual void AssignClient(TObject* /*client*/) {}
  virtual void Change();

 private:
  friend class TBasicAction;
  TBasicAction* action_ = nullptr;
  TComponent* actionComponent_ = nullptr;
};

class TCustomAction : public TBasicAction {
  VCL_CLASS(TCustomAction, TBasicAction)

  TCustomAction() = default;
  ~TCustomAction() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view value);
  // Checking an action of a group (GroupIndex above 0) unchecks the others of its list in that group.
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view value);
  // An image of the action list's Images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  // Executing flips Checked (a checked action of a group stays checked).
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }

  TActionList* ActionList() const { return actionList_; }
  void SetActionList(TActionList* list);

  // Updates first; a disabled action does not run.
  bool Execute() override;

 private:
  friend class TActionList;
  template <typename Value, typename Pass>
  void Set(Value& field, const Value& value, Pass pass);

  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
  int imageIndex_ = -1;
  int groupIndex_ = 0;
  bool autoCheck_ = false;
  TActionList* actionList_ = nullptr;
};

class TAction : public TCustomAction {
  VCL_CLASS(TAction, TCustomAction)
};

// The link to a TCustomAction: each Set* passes the value on while the property is linked.
class TActionLink : public TBasicActionLink {
 public:
  using TBasicActionLink::TBasicActionLink;

  virtual bool IsCaptionLinked() const;
  virtual bool IsCheckedLinked() const;
  virtual bool IsEnabledLinked() const;
  virtual bool IsHintLinked() const;
  virtual bool IsImageIndexLinked() const;
  virtual bool IsVisibleLinked() const;
  virtual bool IsGroupIndexLinked() const;

  virtual void SetCaption(std::string_view /*value*/) {}
  virtual void SetChecked(bool /*value*/) {}
  virtual void SetEnabled(bool /*value*/) {}
  virtual void SetHint(std::string_view /*value*/) {}
  virtual void SetImageIndex(int /*value*/) {}
  virtual void SetVisible(bool /*value*/) {}
  virtual void SetGroupIndex(int /*value*/) {}

 protected:
  TCustomAction* CustomAction() const;
};

// A control's link: caption, enabled state, hint and visibility follow the action while the control still
// shows the action's value.
class TControlActionLink : public TActionLink {
 public:
  explicit TControlActionLink(TControl* client);

  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHintLinked() const override;
  bool IsVisibleLinked() const override;

  void SetCaption(std::string_view value) override;
  void SetEnabled(bool value) override;
  void SetHint(std::string_view value) override;
  void SetVisible(bool value) override;

 protected:
  void AssignClient(TObject* client) override;
  TControl* FClient = nullptr;
};

// Holds actions and the images they name.
class TActionList : public TComponent {
  VCL_CLASS(TActionList, TComponent)

  TActionList() = default;
  ~TActionList() override;

  // Not owned; forgotten when it is freed.
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);
  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TCustomAction* Actions(int index) const { return actions_.at(index); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> actions_;
  TCustomImageList* images_ = nullptr;
};

// The action's image of its list's Images drawn on clFuchsia into the bitmap, sized to the list's images;
// false, the bitmap untouched, when the action has no image there.
bool GetActionImage(const TCustomAction& action, TBitmap& bitmap);

}  // namespace vcl
