/*
 * Gives the pages' frames their common base: a title panel on top, helpers that make labels and
 * panels in one style, and painting that lets the window show through. The constructor only builds
 * the controls; InitializeControls then themes them, and SetTitles fills the two captions left
 * empty here.
 */
#include "wizard/pages/PageFrame.h"

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/desktop/Messages.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

TPageFrame_Abstract::TPageFrame_Abstract() {
  SetBounds(0, 0, 544, 498);
  Panel_Title = &NewComponent<xp::TXPExtPanel>();
  Panel_Title->SetName("Panel_Title");
  Panel_Title->SetParent(this);
  Panel_Title->SetAlign(vcl::alTop);
  Panel_Title->SetAlignWithMargins(true);
  Panel_Title->Margins().SetBounds(0, 0, 0, 12);
  Panel_Title->SetAutoSize(true);
  MakeRoundedPanel(*Panel_Title, 72, 0x909090);
  Panel_Title->SetCaption("");
  Label_SubTitle = &TopLabel(*Panel_Title, "Label_SubTitle", "", 32, 16, 32, 24);
  Label_Title = &TopLabel(*Panel_Title, "Label_Title", "", 32, 24, 32, 0);
  // Controls aligned to the top stack by their Top value, so setting it to 0 lifts the title above
  // the subtitle, which was created first.
  Label_Title->SetTop(0);
}

TPageFrame_Abstract::~TPageFrame_Abstract() = default;

xp::TXPLabel& TPageFrame_Abstract::TopLabel(vcl::TWinControl& Parent, const char* Name, std::string_view Caption,
                                            int Left, int Top, int Right, int Bottom) {
  auto& label = NewComponent<xp::TXPLabel>();
  label.SetName(Name);
  label.SetParent(&Parent);
  label.SetAlign(vcl::alTop);
  label.SetAlignWithMargins(true);
  label.Margins().SetBounds(Left, Top, Right, Bottom);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption(Caption);
  return label;
}

// Takes the space the top-aligned title panel leaves, since it aligns to the client area.
xp::TXPExtPanel& TPageFrame_Abstract::OuterPanel(const char* Name) {
  auto& panel = NewComponent<xp::TXPExtPanel>();
  panel.SetName(Name);
  panel.SetParent(this);
  panel.SetAlign(vcl::alClient);
  MakeRoundedPanel(panel, 72, 0x909090);
  panel.SetCaption("");
  return panel;
}

void TPageFrame_Abstract::WndProc(vcl::TMessage& Message) {
  // For this message WParam is the device context to paint on. Result 1 tells Windows that the
  // background is done, so it does not erase it again; without a context the default handling
  // runs.
  if (Message.Msg == vcl::WM_ERASEBKGND && Message.WParam) {
    xp::DrawParentBackground(*this, reinterpret_cast<vcl::HDC>(Message.WParam), nullptr);
    Message.Result = 1;
    return;
  }
  vcl::TCustomFrame::WndProc(Message);
}

void TPageFrame_Abstract::InitializeControls() {
  TControlThemeManager::InitializeContainer(*this);
  TControlThemeManager::SetTitleFont(*Label_Title);
  TControlThemeManager::SetSubTitleFont(*Label_SubTitle);
  TControlThemeManager::LoadLayout(*this, "Frame_Abstract");
}

void TPageFrame_Abstract::SetTitles(std::string_view Title, std::string_view SubTitle) {
  Label_Title->SetCaption(Title);
  TControlThemeManager::SetTitleFont(*Label_Title);
  Label_SubTitle->SetCaption(SubTitle);
  TControlThemeManager::SetSubTitleFont(*Label_SubTitle);
}

}  // namespace quenor::wizard
