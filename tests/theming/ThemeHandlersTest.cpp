// Theme handlers by class, theme fonts, and popup menus handed to the host's GUI manager as wrappers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/vcl/classes/EAbort.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/controls/standard/TSpeedButton.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"
#include "tests/theming/ThemingTest.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/MenuWrappers.h"

namespace theming::test {
namespace {

using namespace vcl;

// Covers three things: ApplyUITheme walking a tree of controls and calling the handler found for
// each class, ReadThemeFont laying theme values over a font, and ShowThemedPopupMenu choosing
// between the host's GUI manager and the library's own popup. The choice depends on whether a host
// with a current theme is bound, so tests call BindHost before opening the menu. The handler
// registry and MenuPresenter are global; tests that change them put back something harmless, since
// their lambdas refer to locals.
class ThemeHandlersTest : public ThemingTest {};

TEST_F(ThemeHandlersTest, HandlersAreInheritedAndChildrenVisitedInOrder) {
  auto& theme = BindHost();
  std::vector<std::string> calls;
  // Registered for the base class, so TCustomControl, which has no handler of its own yet,
  // inherits this one.
  RegisterComponentHandler(TWinControl::StaticClass(), [&](TComponent& c, rt::IUITheme&) { calls.push_back("win:" + c.Name()); });
  TCustomControl root;
  root.SetName("Root");
  auto& first = root.NewComponent<TCustomControl>();
  first.SetName("First");
  first.SetParent(&root);
  auto& button = root.NewComponent<TSpeedButton>();
  button.SetName("Button");
  button.SetParent(&first);
  auto& second = root.NewComponent<TCustomControl>();
  second.SetName("Second");
  second.SetParent(&root);

  std::vector<std::string> visited;
  // The walk takes a parent before its children and finishes one child's subtree before the next,
  // so Button, inside First, comes before Second. The callback also sees Button, which no handler
  // covers because a speed button is not a TWinControl.
  ApplyUITheme(root, &theme, true, [&](TControl& c, rt::IUITheme&) { visited.push_back(c.Name()); });
  EXPECT_EQ(calls, (std::vector<std::string>{"win:Root", "win:First", "win:Second"}));
  EXPECT_EQ(visited, (std::vector<std::string>{"Root", "First", "Button", "Second"}));

  // The nearest class wins: the new handler replaces the inherited one for these controls and does
  // not run in addition to it. Passing false below keeps the walk to Root alone.
  RegisterComponentHandler(TCustomControl::StaticClass(), [&](TComponent& c, rt::IUITheme&) { calls.push_back("custom:" + c.Name()); });
  calls.clear();
  ApplyUITheme(root, &theme, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"custom:Root"}));
  calls.clear();
  // Without a theme no handler runs, even though the children are asked for.
  ApplyUITheme(root, nullptr, true);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(FindComponentHandler(nullptr), nullptr);
  // The lookup climbs from a class to its ancestors, so handlers registered for derived classes do
  // not count for TComponent.
  EXPECT_EQ(FindComponentHandler(&TComponent::StaticClass()), nullptr);
  // The registry outlives the test: leave handlers that hold nothing of it.
  RegisterComponentHandler(TWinControl::StaticClass(), [](TComponent&, rt::IUITheme&) {});
  RegisterComponentHandler(TCustomControl::StaticClass(), [](TComponent&, rt::IUITheme&) {});
}

TEST_F(ThemeHandlersTest, ThemeFonts) {
  // The result tells whether the theme names a font, not whether anything changed. With a size of
  // 14 alone the answer is false, yet the size goes from 8 to 14, while the name and the italic
  // style stay.
  struct Case {
    std::vector<std::string> lines;
    bool result;
    std::string name;
    int size;
    TFontStyles style;
  } cases[] = {
      {{"attr F.Name - value = DejaVu Serif", "int F.Size - = 11", "attr F.Style - value = Bold Underline"},
       true, "DejaVu Serif", 11, TFontStyles{fsBold, fsUnderline}},
      {{"int F.Size - = 14"}, false, "Original", 14, TFontStyles{fsItalic}},
      {{"attr F.Style - value = plain"}, false, "Original", 8, TFontStyles{}},
      {{"attr F.Style - value = ITALIC"}, false, "Original", 8, TFontStyles{fsItalic}},
  };
  for (const auto& c : cases) {
    // A fresh theme for each case, so that lines added for one do not show up in the next.
    auto theme = quenor::test::FakeUITheme::Load("minimal.theme");
    for (const auto& line : c.lines) theme->AddLine(line);
    TFont font;
    font.SetName("Original");
    font.SetSize(8);
    // Starting in italic tells a style that is cleared ("plain") from one that the theme does not
    // mention and that must stay.
    font.SetStyle(TFontStyles{fsItalic});
    EXPECT_EQ(ReadThemeFont(*theme, "F", font), c.result) << c.lines[0];
    EXPECT_EQ(font.Name(), c.name);
    EXPECT_EQ(font.Size(), c.size);
    EXPECT_TRUE(font.Style() == c.style) << c.lines[0];
  }
}

// A menu of three items, the second with a sub-menu, the third under an action.
struct TestMenu {
  // The handlers capture this, so a TestMenu must stay where it was built and not be copied or
  // moved.
  TestMenu() {
    menu.Items().Add("&Open").SetHint("Opens");
    auto& recent = menu.Items().Add("Recent");
    recent.Add("One");
    recent.Add("Two").SetShortCut(0x4054);
    auto& auto_ = menu.Items().Add("Auto");
    auto_.SetAutoCheck(true);
    auto_.SetAction(&action);
    auto_.SetImageIndex(3);
    action.OnUpdate = [this](TObject*) { ++updates; };
    menu.OnPopup = [this](TObject*) {
      ++popups;
      // Called from inside OnPopup: if it returns, Popup goes on to open the library's menu; if it
      // throws EAbort, Popup ends there. Counting before and after the call shows which of the two
      // happened.
      ShowThemedPopupMenu(menu, menu.PopupPoint());
      ++popupEnds;
    };
  }
  TPopupMenu menu;
  TBasicAction action;
  int updates = 0, popups = 0, popupEnds = 0;
};

TEST_F(ThemeHandlersTest, WithoutAHostThePopupMenuOpensAsUsual) {
  TestMenu m;
  TMenuItem* shown = nullptr;
  auto saved = MenuPresenter;
  MenuPresenter = [&](TPopupMenu& menu, TPoint) -> TMenuItem* {
    shown = &menu.Items();
    return nullptr;
  };
  m.menu.Popup(10, 20);
  MenuPresenter = saved;
  EXPECT_EQ(m.popups, 1);
  EXPECT_EQ(m.popupEnds, 1);
  // The presenter gets the menu's own items, not wrappers, and the action has not been updated on
  // this path.
  EXPECT_EQ(shown, &m.menu.Items());
  EXPECT_EQ(m.updates, 0);
}

TEST_F(ThemeHandlersTest, UnderAHostThemeTheGUIManagerShowsTheMenuThroughWrappers) {
  BindHost();
  TestMenu m;
  bool presented = false;
  auto saved = MenuPresenter;
  MenuPresenter = [&](TPopupMenu&, TPoint) -> TMenuItem* {
    presented = true;
    return nullptr;
  };
  std::vector<std::string> captions;
  std::string hint;
  std::uint16_t shortCut = 0;
  std::int32_t autoCheck = 0, imageIndex = 0;
  // Runs while Popup is still on the stack. A failed ASSERT leaves just this lambda, so the values
  // read are kept outside it and compared after Popup.
  TestHost().GUIManager().OnShowPopupMenu = [&](rt::IMenuWrapper& menu, std::int32_t x, std::int32_t y) {
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    std::int32_t count = 0;
    ASSERT_EQ(menu.GetCount(count), rt::S_OK);
    for (int i = 0; i < count; ++i) {
      rt::ComPtr<rt::IMenuItemWrapper> item;
      ASSERT_EQ(menu.GetItem(i, item), rt::S_OK);
      std::string caption;
      item->GetCaption(caption);
      captions.push_back(caption);
    }
    rt::ComPtr<rt::IMenuItemWrapper> item;
    // With three items the valid indexes are 0 to 2; one past the end and a negative one are
    // answered with a failure code, not an exception.
    EXPECT_EQ(menu.GetItem(3, item), rt::E_FAIL);
    EXPECT_EQ(menu.GetItem(-1, item), rt::E_FAIL);
    menu.GetItem(0, item);
    item->GetHint(hint);
    menu.GetItem(1, item);
    rt::ComPtr<rt::IMenuItemWrapper> sub;
    item->GetItem(1, sub);
    sub->GetShortCut(shortCut);
    menu.GetItem(2, item);
    item->GetAutoCheck(autoCheck);
    item->GetImageIndex(imageIndex);
    // Both start at 1, so a 0 afterwards proves that the calls wrote it.
    std::uintptr_t images = 1, bitmap = 1;
    menu.GetImages(images);
    item->GetBitmap(bitmap);
    EXPECT_EQ(images, 0u);
    EXPECT_EQ(bitmap, 0u);
  };
  // The exception is what keeps the library's menu from opening as well. EXPECT_THROW catches it,
  // so the presenter is restored on the next line.
  EXPECT_THROW(m.menu.Popup(10, 20), EAbort);
  MenuPresenter = saved;
  EXPECT_FALSE(presented);
  EXPECT_EQ(m.popupEnds, 0);
  // The action is updated once on the way to the host.
  EXPECT_EQ(m.updates, 1);
  EXPECT_EQ(TestHost().GUIManager().PopupCount, 1);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Open", "Recent", "Auto"}));
  EXPECT_EQ(hint, "Opens");
  EXPECT_EQ(shortCut, 0x4054);
  // True crosses the interface as -1, not 1.
  EXPECT_EQ(autoCheck, -1);
  EXPECT_EQ(imageIndex, 3);
}

TEST_F(ThemeHandlersTest, AHostWithoutACurrentThemeLeavesTheLibrarysPopup) {
  BindHost();
  // A host that has no theme is treated like no host: the call returns, popupEnds reaches 1 and
  // the GUI manager is not asked.
  TestHost().ClearTheme();
  TestMenu m;
  // The library's own popup, shown by a stand-in that closes it at once.
  bool libraryShown = false;
  auto saved = MenuPresenter;
  MenuPresenter = [&](TPopupMenu&, TPoint) -> TMenuItem* {
    libraryShown = true;
    return nullptr;
  };
  m.menu.Popup(1, 2);
  MenuPresenter = saved;
  EXPECT_TRUE(libraryShown);
  EXPECT_EQ(m.popupEnds, 1);
  EXPECT_EQ(TestHost().GUIManager().PopupCount, 0);
}

TEST_F(ThemeHandlersTest, InvokeClicksWithoutTogglingAndRestoresAutoCheckAlsoOnFailure) {
  TMenuItem item;
  item.SetAutoCheck(true);
  int clicks = 0;
  // An ordinary click on an auto-check item would toggle Checked. Invoke has to run OnClick once,
  // leave Checked false and still have AutoCheck set afterwards.
  item.OnClick = [&](TObject*) { ++clicks; };
  auto invoke = rt::CreateInterfaced<TMenuItemInvoke>(item);
  EXPECT_EQ(invoke->Invoke(), rt::S_OK);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(item.Checked());
  EXPECT_TRUE(item.AutoCheck());

  // The exception must come back as E_FAIL, and AutoCheck must be on again although the click was
  // cut short.
  item.OnClick = [](TObject*) { throw std::runtime_error("click failed"); };
  EXPECT_EQ(invoke->Invoke(), rt::E_FAIL);
  EXPECT_TRUE(item.AutoCheck());
  EXPECT_FALSE(item.Checked());

  auto wrapper = rt::CreateInterfaced<TMenuItemWrapper>(item);
  EXPECT_EQ(wrapper->SetChecked(-1), rt::S_OK);
  std::int32_t checked = 0;
  wrapper->GetChecked(checked);
  EXPECT_EQ(checked, -1);
  // Once it has a size the item's bitmap counts as present, so GetBitmap gives a handle instead of
  // the 0 seen for an item without one.
  item.Bitmap().SetSize(4, 4);
  std::uintptr_t bitmap = 0;
  wrapper->GetBitmap(bitmap);
  EXPECT_NE(bitmap, 0u);
}

}  // namespace
}  // namespace theming::test
