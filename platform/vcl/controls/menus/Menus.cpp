/*
 * Carries a popup menu from the request to the click on the chosen item. Popup stores the point,
 * lets OnPopup run, hands the menu to the presenter and clicks what it answers, unless that is
 * null or a separator.
 */
#include "platform/vcl/controls/menus/Menus.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/menus/MenuWindow.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

VCL_DEFINE_CLASS(TMenuItem) {}
VCL_DEFINE_CLASS(TMenu) {}
VCL_DEFINE_CLASS(TPopupMenu) {}

TMenuPresenter MenuPresenter = TrackPopupMenu;

TMenuItem& TMenuItem::Add(std::string_view caption) {
  items_.push_back(std::make_unique<TMenuItem>());
  items_.back()->SetCaption(caption);
  return *items_.back();
}

TMenuItem::~TMenuItem() = default;

TBitmap& TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (autoCheck_) checked_ = !checked_;
  // The check mark has already changed here, so the action and OnClick see the new state.
  if (action_ && action_->Execute()) return;
  if (OnClick) OnClick(this);
}

TMenu::TMenu() : items_(std::make_unique<TMenuItem>()) {}
TMenu::~TMenu() = default;

TPopupMenu::TPopupMenu() = default;
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  popupPoint_ = {x, y};
  if (OnPopup) OnPopup(this);
  // Reads popupPoint_ rather than x and y, so a point moved by OnPopup counts.
  TMenuItem* chosen = MenuPresenter ? MenuPresenter(*this, popupPoint_) : nullptr;
  if (chosen && !chosen->IsLine()) chosen->Click();
}

}  // namespace vcl
