/*
 * Connects the theming code to the controls by filling registries, factories and hook variables
 * that the class library, the packs and the runtime consult later. InitializeTheming does all of
 * it in one pass and draws nothing itself. CreateGridScrollBar is the one adapter with logic of
 * its own: it turns a themed bar's callback into a window message to the grid that owns the bar.
 */
#include "theming/startup/ThemingStartup.h"

#include <memory>

#include "controls/basic/edits/EditContextMenu.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "platform/vcl/grid/TdxInplaceEdit.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"
#include "platform/vcl/packs/EasyEditor.h"
#include "platform/vcl/packs/cxLookAndFeelPainters.h"
#include "runtime/host/LinkClicks.h"
#include "runtime/host/MessageBoxes.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/companions/QuenorTreeListStyle.h"
#include "theming/companions/ThemedEditorClasses.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/forms/ServerDialog.h"
#include "theming/forms/ThemedMessageForm.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/ContainerHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/handlers/EditorHandlers.h"
#include "theming/handlers/MenuWrappers.h"
#include "theming/links/Hyperlinks.h"
#include "theming/svg/SvgSupport.h"

namespace theming {

namespace {

// The owner of the in-place editors' theming: one handler however often the start-up runs.
constexpr char kInplaceEditorTheming = 0;

// The grid pack's bars report scrolling as the scroll messages its controls already answer.
vcl::TWinControl* CreateGridScrollBar(vcl::TCustomdxTreeListControl& owner, vcl::TScrollBarKind kind) {
  const vcl::UINT message = kind == vcl::sbVertical ? vcl::WM_VSCROLL : vcl::WM_HSCROLL;
  // The callback holds the owner by reference, so the bar must not outlive its control. The scroll
  // code goes into the low word and the position into the high word, as the scroll messages carry
  // them: code 5 at position 12 becomes 0x000C0005.
  auto onScroll = [&owner, message](vcl::TObject*, vcl::TScrollCode code, int& position) {
    owner.Perform(message, static_cast<vcl::WPARAM>(vcl::MAKELPARAM(static_cast<int>(code), position)), 0);
  };
  return &CreateThemedScrollBar(owner, kind, false, {}, onScroll);
}

}  // namespace

void InitializeTheming() {
  InitializeThemedForms();
  RegisterControlHandlers();
  RegisterContainerHandlers();
  RegisterEditorHandlers();
  vcl::SetdxTreeListStyle(std::make_unique<TQuenorTreeListStyle>());
  // The constant's address is the key, not its value, so it needs static storage.
  vcl::AddInplaceEditorInitHandler(&kInplaceEditorTheming,
                                   [](vcl::TdxInplaceEdit& editor) { ThemeInplaceEditor(editor); });
  // Looked up by name first, so a repeated start-up adds no second painter.
  if (!vcl::cxLookAndFeelPaintersManager().GetPainter("Quenor"))
    vcl::cxLookAndFeelPaintersManager().Register(std::make_unique<TQuenorLookAndFeelPainter>());
  vcl::dxScrollBarFactory = &CreateGridScrollBar;
  xp::EditPopupMenuHook = &ThemedMenuPopup;
  InstallSvgHooks();
  rt::CreateMessageDialogProc = &ShowThemedMessageDialog;
  xp::TreeListConfirmHook = [](std::string_view question) { return rt::ConfirmNoYes(question); };
  InstallThemedHintWindow();
  // These three hooks hold factories rather than objects: each call makes a new companion, which
  // the caller then owns.
  vcl::EasyEditorGutterClass() = [] { return std::make_unique<TQuenorEditorGutter>(); };
  vcl::EasyPopupWindowClass() = [] { return std::make_unique<TQuenorEasyPopupWindow>(); };
  vcl::EasyHintClass() = [] { return std::make_unique<TQuenorEasyHint>(); };
  rt::OpenHyperlinkRoutine = &OpenHyperlink;
  rt::ProcessHyperlinkRoutine = &ProcessHyperlink;
}

}  // namespace theming
