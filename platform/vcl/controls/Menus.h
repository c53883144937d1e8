#pragma once
// Pop-up menus: items with "&" accelerators and "-" separators, enabled and checked states and click
// events. Popup shows the menu at a screen point through the replaceable presenter, which runs the
// menu's modal interaction and answers the chosen item (null when it was dismissed).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)

  TMenuItem() = default;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = caption; }
  bool IsLine() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  TMenuItem& Add(std::string_view caption);
  void Clear() { items_.clear(); }

  // Runs OnClick when enabled.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu : public TComponent {
  VCL_CLASS(TPopupMenu, TComponent)

  TPopupMenu();
  ~TPopupMenu() override;

  TMenuItem& Items() { return *items_; }
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
  TPoint PopupPoint() const { return popupPoint_; }

  // OnPopup, then the presenter's modal interaction; the chosen item is clicked.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;

 private:
  std::unique_ptr<TMenuItem> items_;
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_;
};

// Shows the menu and answers the chosen item; the default (headless) presenter dismisses it.
using TMenuPresenter = std::function<TMenuItem*(TPopupMenu& menu, TPoint screenPoint)>;
extern TMenuPresenter MenuPresenter;

}  // namespace vcl
