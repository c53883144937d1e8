#include "wizard/pages/TextPageFrame.h"

#include <algorithm>

#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/files/Files.h"
#include "platform/core/process/Process.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

namespace {

constexpr int kTextLimit = 0x80000;

}  // namespace

TPageFrame_Text::TPageFrame_Text(const char* Name, int ChecksHeight, const char* NotAgree, const char* Agree) {
  const std::string name(Name);
  Panel_Text = &OuterPanel(("Panel_" + name).c_str());
  Panel_Text->SetColor(vcl::clGray);

  Panel_Checks = &NewComponent<xp::TXPExtPanel>();
  Panel_Checks->SetName("Panel_Checks");
  Panel_Checks->SetParent(Panel_Text);
  Panel_Checks->SetHeight(ChecksHeight);
  Panel_Checks->SetAlign(vcl::alBottom);
  Panel_Checks->SetAlignWithMargins(true);
  Panel_Checks->Margins().SetBounds(32, 0, 32, 24);
  Panel_Checks->SetKind(xp::epkSimple);
  Panel_Checks->SetTransparent(true);
  Panel_Checks->SetCaption("");
  auto radio = [this](xp::TXPRadioButton*& Radio, const char* RadioName, const char* Caption, int Left) {
    Radio = &NewComponent<xp::TXPRadioButton>();
    Radio->SetName(RadioName);
    Radio->SetParent(Panel_Checks);
    Radio->SetBounds(Left, 0, 250, Panel_Checks->Height());
    Radio->SetAlign(vcl::alLeft);
    Radio->SetCaption(Caption);
  };
  radio(Radio_NotAgree, "Radio_NotAgree", NotAgree, 0);
  radio(Radio_Agree, "Radio_Agree", Agree, 250);

  ScrollBar_Text = &NewComponent<xp::TXPScrollBar>();
  ScrollBar_Text->SetName("ScrollBar_" + name);
  ScrollBar_Text->SetParent(Panel_Text);
  ScrollBar_Text->SetKind(vcl::sbVertical);
  ScrollBar_Text->SetWidth(17);
  ScrollBar_Text->SetAlign(vcl::alRight);
  ScrollBar_Text->SetAlignWithMargins(true);
  ScrollBar_Text->Margins().SetBounds(0, 24, 32, 16);
  ScrollBar_Text->SetLargeChange(10);
  // The read-only text takes the focus and scrolls by keys; its bar is for the mouse, as beside any text.
  ScrollBar_Text->SetTabStop(false);
  ScrollBar_Text->OnScroll = [this](vcl::TObject*, vcl::TScrollCode Code, int& Position) {
    switch (Code) {
      case vcl::scLineUp: ScrollText(-ScrollBar_Text->SmallChange()); break;
      case vcl::scLineDown: ScrollText(ScrollBar_Text->SmallChange()); break;
      case vcl::scPageUp: ScrollText(-ScrollBar_Text->LargeChange()); break;
      case vcl::scPageDown: ScrollText(ScrollBar_Text->LargeChange()); break;
      case vcl::scTrack:
      case vcl::scTop:
      case vcl::scBottom: ScrollText(Position - Memo_Text->FirstVisibleLine()); break;
      default: ScrollText(0); break;
    }
  };

  Memo_Text = &NewComponent<vcl::TRichEdit>();
  Memo_Text->SetName("Memo_" + name);
  Memo_Text->SetParent(Panel_Text);
  Memo_Text->SetAlign(vcl::alClient);
  Memo_Text->SetAlignWithMargins(true);
  Memo_Text->Margins().SetBounds(32, 24, 0, 16);
  Memo_Text->SetReadOnly(true);
  // Tab reads the page from the top: the text, then the choice below it.
  Memo_Text->SetTabOrder(Panel_Checks->TabOrder());
  Memo_Text->SetColor(0x242424);
  Memo_Text->Font().SetName("Segoe UI");
  Memo_Text->Font().SetSize(9);  // 12 pixels high at 96 pixels per inch, in points so that it follows the screen
  Memo_Text->Font().SetColor(vcl::clWhite);
  Memo_Text->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int WheelDelta, vcl::TPoint, bool& Handled) {
    ScrollText(ScrollBar_Text->SmallChange() * (WheelDelta > 0 ? -1 : WheelDelta < 0 ? 1 : 0));
    SyncTextScrollBar();
    Handled = true;
  };
  Memo_Text->OnKeyDown = [this](vcl::TObject*, vcl::WORD&, vcl::TShiftState) { SyncTextScrollBar(); };
  Memo_Text->OnKeyUp = [this](vcl::TObject*, vcl::WORD&, vcl::TShiftState) { SyncTextScrollBar(); };
  // The text's web addresses open in the browser, through the same guarded opener as the dialogs' links.
  Memo_Text->OnLinkClick = [this](vcl::TObject*, const std::string& Address) {
    if (auto opener = xp::OpenLinkExternally(Address)) LinkOpener = std::move(opener);
  };
}

TPageFrame_Text::~TPageFrame_Text() = default;

vcl::TWinControl* TPageFrame_Text::StatusControlParent() { return Panel_Text; }

void TPageFrame_Text::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_Text, false);
}

void TPageFrame_Text::LoadTextFile(std::string_view FileName) {
  Memo_Text->SetLimitText(kTextLimit);
  if (win::FileExists(FileName))
    Memo_Text->Lines().LoadFromFile(FileName);
  else
    Memo_Text->Clear();
  TControlThemeManager::InitRichEdit(*Memo_Text);
  vcl::PostMessage(*this, kUpdateTextScrollBar);
}

void TPageFrame_Text::ScrollText(int Lines) { Memo_Text->Perform(vcl::EM_LINESCROLL, 0, Lines); }

void TPageFrame_Text::UpdateTextScrollBar() {
  const int lines = static_cast<int>(Memo_Text->Perform(vcl::EM_GETLINECOUNT));
  const int page = lines / 4;
  ScrollText(-static_cast<int>(Memo_Text->Perform(vcl::EM_GETFIRSTVISIBLELINE)));
  const int lineHeight = std::max(1, GetTextExtent("bq", Memo_Text->Font()).cy);
  // A text that fits gives a range below zero, which the bar refuses, keeping a former range whose thumb
  // then moves over a text that cannot: it has nothing to scroll.
  const int max = std::max(0, lines + page - Memo_Text->ClientHeight() / lineHeight);
  ScrollBar_Text->SetParams(0, 0, max);
  // With nothing to scroll the page is the whole range: the thumb fills the track, as a text that is all in
  // view shows, instead of a thumb that looks as if it could move.
  ScrollBar_Text->SetPageSize(max > 0 ? page : max + 1);
  ScrollBar_Text->SetEnabled(max > 0);
}

void TPageFrame_Text::SyncTextScrollBar() {
  ScrollBar_Text->SetPosition(static_cast<int>(Memo_Text->Perform(vcl::EM_GETFIRSTVISIBLELINE)));
}

void TPageFrame_Text::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == kUpdateTextScrollBar) {
    UpdateTextScrollBar();
    return;
  }
  TPageFrame_Abstract::WndProc(Message);
}

}  // namespace quenor::wizard
