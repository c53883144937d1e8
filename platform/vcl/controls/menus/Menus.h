#pragma once
// Pop-up menus: items with "&" accelerators and "-" separators, enabled and checked states and click
// events. Popup shows the menu at a screen point through the replaceable presenter, which runs the
// menu's modal interaction and answers the chosen item (null when it was dismissed).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Events.h"
#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TBitmap;
class TCustomImageList;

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
  // Clicking toggles Checked.
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = hint; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index) { groupIndex_ = index; }
  // The key code with the shift-state bits, 0 for none.
  std::uint16_t ShortCut() const { return shortCut_; }
  void SetShortCut(std::uint16_t shortCut) { shortCut_ = shortCut; }
  // Made on first use; null until then.
  TBitmap* BitmapIfAny() const { return bitmap_.get(); }
  TBitmap& Bitmap();
  // Not owned; it runs instead of OnClick.
  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action) { action_ = action; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  TMenuItem& Add(std::string_view caption);
  void Clear() { items_.clear(); }

  // When enabled: toggles Checked with AutoCheck, then runs the action or OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

  ~TMenuItem() override;

 private:
  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  bool autoCheck_ = false;
  int imageIndex_ = -1;
  int groupIndex_ = 0;
  std::uint16_t shortCut_ = 0;
  std::unique_ptr<TBitmap> bitmap_;
  TBasicAction* action_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

// A menu: a root item whose items are the menu's, and the image list its items' ImageIndex points into.
class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)

  TMenu();
  ~TMenu() override;

  TMenuItem& Items() { return *items_; }
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images) { images_ = images; }

 private:
  std::unique_ptr<TMenuItem> items_;
  TCustomImageList* images_ = nullptr;
};

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)

  TPopupMenu();
  ~TPopupMenu() override;

  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
  // Where the menu appears; an OnPopup handler may move it.
  TPoint& PopupPoint() { return popupPoint_; }
  TPoint PopupPoint() const { return popupPoint_; }

  // OnPopup, then the presenter's modal interaction; the chosen item is clicked. An EAbort from OnPopup
  // (a handler that showed the menu in its own way) goes to the caller, and no menu appears.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;

 private:
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_;
};

// Shows the menu and answers the chosen item (null: dismissed); TrackPopupMenu (MenuWindow.h) unless
// replaced.
using TMenuPresenter = std::function<TMenuItem*(TPopupMenu& menu, TPoint screenPoint)>;
extern TMenuPresenter MenuPresenter;

}  // namespace vcl
