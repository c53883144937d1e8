/*
 * Carries a popup menu from request to click: Popup stores the point, raises OnPopup so that a
 * handler can still change the items, then waits for MenuPresenter's answer.
 */
#include "platform/vcl/controls/Menus.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TMenuItem) {}
VCL_DEFINE_CLASS(TPopupMenu) {}

TMenuPresenter MenuPresenter = [](TPopupMenu&, TPoint) -> TMenuItem* { return nullptr; };

TMenuItem& TMenuItem::Add(std::string_view caption) {
  items_.push_back(std::make_unique<TMenuItem>());
  items_.back()->SetCaption(caption);
  return *items_.back();
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu() : items_(std::make_unique<TMenuItem>()) {}
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  popupPoint_ = {x, y};
  if (OnPopup) OnPopup(this);
  TMenuItem* chosen = MenuPresenter ? MenuPresenter(*this, popupPoint_) : nullptr;
  // Separators are dropped here, disabled items in Click; null means nothing was chosen.
  if (chosen && !chosen->IsLine()) chosen->Click();
}

}  // namespace vcl
