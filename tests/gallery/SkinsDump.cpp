// SkinsDump <folder>: every skin of the Dark generator at scale 1 and 2, the grid painter's and the tree-list
// style's pieces, the themed scroll bar, the owner-draw routines of themed controls and the themed hint
// windows and the grid pack's controls as their theme handlers leave them, drawn from the test theme through the fake host, as PNG files with gallery.txt ("file name scale WxH" a line; the name is the skin's cache name, else the routine or
// class).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/containers/tabs/XPTabs.h"
#include "controls/containers/track/XPTrack.h"
#include "platform/vcl/controls/standard/TCustomTreeView.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/files/Images.h"
#include "tests/support/FakeHost.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/companions/QuenorTreeListStyle.h"
#include "theming/companions/ThemedEditorClasses.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/generators/DarkLayoutGenerator.h"
#include "platform/vcl/grid/TCustomdxDBGrid.h"
#include "platform/vcl/grid/TdxInspector.h"
#include "platform/vcl/grid/TdxTreeListCheckColumns.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/ContainerHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/resources/UIElementResources.h"
#include "tools/GalleryArguments.h"

namespace {

namespace fs = std::filesystem;
using namespace theming;
using vcl::TBitmap;
using vcl::TRect;

// Ties each picture to its line in gallery.txt. The one instance made in main serves both scales,
// so the list holds the pictures in the order they were drawn, scale 1 before scale 2. The stream
// is flushed and closed when the object goes out of scope.
class TDump {
 public:
  // The folder must already exist, since opening the stream creates gallery.txt but no
  // directories, and an earlier list is emptied. The initialiser of index_ reads the member
  // folder_, because the parameter has been moved from by then.
  explicit TDump(fs::path folder) : folder_(std::move(folder)), index_(folder_ / "gallery.txt") {}

  // The name goes into the file name unchanged, so it has to be valid there and used once per
  // scale; a repeat would overwrite the picture yet add a second line. For example, "CheckBox" at
  // scale 2 gives CheckBox-2.png and the line "CheckBox-2.png CheckBox 2 WxH", with the bitmap's
  // own size at the end.
  void Write(const std::string& name, int scale, TBitmap& bitmap) {
    std::string file = name + "-" + std::to_string(scale) + ".png";
    vcl::TPngImage png;
    png.Assign(bitmap);
    png.SaveToFile((folder_ / file).string());
    index_ << file << ' ' << name << ' ' << scale << ' ' << bitmap.Width() << 'x' << bitmap.Height() << '\n';
  }

 private:
  // Has to stay declared above index_: members are initialised in declaration order, and the
  // stream's path is built from this one.
  fs::path folder_;
  std::ofstream index_;
};

// A dark surface for the pieces drawn on a control's background.
std::unique_ptr<TBitmap> Surface(int width, int height) {
  // The caller owns the bitmap. It is filled completely before it is handed out, so whatever a
  // routine leaves unpainted shows the grid colour in the picture.
  auto surface = std::make_unique<TBitmap>(width, height);
  surface->SetPixelFormat(vcl::pf24bit);
  surface->Canvas().Brush().SetColor(TUIElementResources::GridColor());
  surface->Canvas().FillRect(TRect{0, 0, width, height});
  return surface;
}

// The scale only labels the output here. No generator call receives it, so the screen density must
// have been set and the resources reset beforehand, as main does.
void DumpSkins(TDump& dump, IUITheme& theme, int scale) {
  TDarkUIThemeLayoutGenerator g;
  // Pairs an output name with a deferred call, so a skin is built only when the loop reaches it
  // and is released before the next one. The calls hold the generator and the theme by reference,
  // and both outlive the table.
  struct TSkinCase {
    std::string name;
    std::function<TSkin()> make;
  };
  // One generator method can appear several times with different arguments, and the names keep
  // those cases apart: GetSkin_Tab is called for "Tab" with true and false and for "PanelTab" with
  // false, giving TabTrue, TabFalse and PanelTabFalse. A new entry needs a name of its own, or its
  // picture replaces another.
  const TSkinCase skins[] = {
      {"ButtonTab", [&] { return g.GetSkin_ButtonTab(theme, true); }},
      {"CheckBox", [&] { return g.GetSkin_CheckBox(theme, true); }},
      {"CollapseRightLeft", [&] { return g.GetSkin_CollapseGlyph(theme, {sideRight, sideLeft}, true); }},
      {"CollapseBottomTop", [&] { return g.GetSkin_CollapseGlyph(theme, {sideBottom, sideTop}, true); }},
      {"CollapseTop", [&] { return g.GetSkin_CollapseGlyph(theme, {sideTop}, true); }},
      {"CollapseBottom", [&] { return g.GetSkin_CollapseGlyph(theme, {sideBottom}, true); }},
      {"Dropdown", [&] { return g.GetSkin_Dropdown(theme, true, true); }},
      {"DropdownButton", [&] { return g.GetSkin_DropdownButton(theme, true); }},
      {"DropdownGlyphFalse", [&] { return g.GetSkin_DropdownGlyph(theme, false, -1, true); }},
      {"DropdownGlyphTrue", [&] { return g.GetSkin_DropdownGlyph(theme, true, -1, true); }},
      {"EditorQuickButton", [&] { return g.GetSkin_EditorQuickButton(theme, true); }},
      {"EllipsisGlyph", [&] { return g.GetSkin_EllipsisGlyph(theme, true); }},
      {"GridChecksFalse", [&] { return g.GetSkin_GridChecks(theme, false, true); }},
      {"GridChecksTrue", [&] { return g.GetSkin_GridChecks(theme, true, true); }},
      {"GridDragging", [&] { return g.GetSkin_GridDragging(theme, true); }},
      {"GridEditorGlyphs", [&] { return g.GetSkin_GridEditorGlyphs(theme, true); }},
      {"GridFilterGlyph", [&] { return g.GetSkin_GridFilterGlyph(theme, true); }},
      {"GridIndicators", [&] { return g.GetSkin_GridIndicators(theme, true); }},
      {"GridSizeGrip", [&] { return g.GetSkin_GridSizeGrip(theme, true); }},
      {"GridSortGlyph", [&] { return g.GetSkin_GridSortGlyph(theme, true); }},
      {"HierarchyFalse0", [&] { return g.GetSkin_HierarchyGlyphs(theme, false, 0, true); }},
      {"HierarchyFalse1", [&] { return g.GetSkin_HierarchyGlyphs(theme, false, 1, true); }},
      {"HierarchyTrue", [&] { return g.GetSkin_HierarchyGlyphs(theme, true, -1, true); }},
      {"InplaceEdit", [&] { return g.GetSkin_InplaceEdit(theme, true); }},
      {"PanelCaptionGlyphs", [&] { return g.GetSkin_PanelCaptionGlyphs(theme, true); }},
      {"ProgressBar", [&] { return g.GetSkin_ProgressBar(theme, true); }},
      {"ProgressBody", [&] { return g.GetSkin_ProgressBody(theme, true); }},
      {"PushButtonNormal", [&] { return g.GetSkin_PushButton(theme, pbkNormal, true); }},
      {"PushButtonSimple", [&] { return g.GetSkin_PushButton(theme, pbkSimple, true); }},
      {"PushButtonSelect", [&] { return g.GetSkin_PushButton(theme, pbkSelect, true); }},
      {"PushButtonHighlighted", [&] { return g.GetSkin_PushButton(theme, pbkHighlighted, true); }},
      {"PushButtonSeparatorTrue", [&] { return g.GetSkin_PushButtonSeparator(theme, true, true); }},
      {"PushButtonSeparatorFalse", [&] { return g.GetSkin_PushButtonSeparator(theme, false, true); }},
      {"Radio", [&] { return g.GetSkin_Radio(theme, true); }},
      {"ScrollArrowsFalse", [&] { return g.GetSkin_ScrollArrows(theme, false, true); }},
      {"ScrollArrowsTrue", [&] { return g.GetSkin_ScrollArrows(theme, true, true); }},
      {"ScrollThumbFalse", [&] { return g.GetSkin_ScrollThumb(theme, false, true); }},
      {"ScrollThumbTrue", [&] { return g.GetSkin_ScrollThumb(theme, true, true); }},
      {"SearchCancel", [&] { return g.GetSkin_SearchCancelGlyph(theme, true); }},
      {"SideBarArrow", [&] { return g.GetSkin_SideBarArrow(theme, true); }},
      {"SpinArrows", [&] { return g.GetSkin_SpinArrows(theme, true); }},
      {"TabTrue", [&] { return g.GetSkin_Tab(theme, "Tab", true, true); }},
      {"TabFalse", [&] { return g.GetSkin_Tab(theme, "Tab", false, true); }},
      {"PanelTabFalse", [&] { return g.GetSkin_Tab(theme, "PanelTab", false, true); }},
      {"TextBox", [&] { return g.GetSkin_TextBox(theme, true, true); }},
      {"TrackBar", [&] { return g.GetSkin_TrackBar(theme, true); }},
      {"TrackThumbFalse", [&] { return g.GetSkin_TrackThumb(theme, false, true); }},
      {"TrackThumbTrue", [&] { return g.GetSkin_TrackThumb(theme, true, true); }},
      {"TriangleArrow8Right", [&] { return g.GetSkin_TriangleArrows(theme, 8, sideRight, true); }},
  };
  for (const auto& skin : skins) {
    // An empty skin gets neither a picture nor a line, so a name that is absent from gallery.txt
    // points to a generator that returned an empty bitmap.
    auto bitmap = skin.make();
    if (!bitmap->Empty()) dump.Write(skin.name, scale, *bitmap);
  }
}

// Draws each painter routine on a fresh surface through the helper below. Sizes given to the
// helper are for scale 1; offsets inside the drawing callbacks must be multiplied by s by hand.
void DumpPainter(TDump& dump, int scale) {
  TQuenorLookAndFeelPainter painter;
  int s = scale;
  // Scales the size once and uses it both for the surface and for the w and h the callback
  // receives. "DrawEditorButton" with 108 by 20 becomes a 216 by 40 surface at scale 2, and
  // callbacks must not multiply w and h again.
  auto piece = [&](const std::string& routine, int w, int h, const std::function<void(vcl::TcxCanvas&, int w, int h)>& draw) {
    auto surface = Surface(w * s, h * s);
    vcl::TcxCanvas canvas(surface->Canvas());
    draw(canvas, w * s, h * s);
    dump.Write("TQuenorLookAndFeelPainter." + routine, scale, *surface);
  };
  piece("DrawButton", 240, 28, [&](vcl::TcxCanvas& c, int, int h) {
    const vcl::TcxButtonState states[] = {vcl::cxbsNormal, vcl::cxbsHot, vcl::cxbsPressed, vcl::cxbsDisabled};
    // Four cells, one per state, each 60 wide before scaling. The margin of 2 pixels is not
    // scaled: at scale 2 the second button runs from 122 to 238 inside its cell of 120 to 240.
    for (int i = 0; i < 4; ++i)
      painter.DrawButton(c, TRect{i * 60 * s + 2, 2, (i + 1) * 60 * s - 2, h - 2}, "OK", states[i], true,
                         vcl::clDefault, vcl::clDefault, false, false);
  });
  piece("DrawCheckButton", 120, 24, [&](vcl::TcxCanvas& c, int, int) {
    const vcl::TcxCheckBoxState checks[] = {vcl::cbsUnchecked, vcl::cbsChecked, vcl::cbsGrayed};
    // Walks three check states in two button states each: i / 2 picks the check and i % 2 switches
    // between normal and hot, so i = 3 is checked and hot, at left 61 for scale 1. Right and
    // bottom are passed as 0, so the rectangle carries only a top-left corner.
    for (int i = 0; i < 6; ++i)
      painter.DrawCheckButton(c, TRect{4 * s + i * 19 * s, 4 * s, 0, 0}, i % 2 ? vcl::cxbsHot : vcl::cxbsNormal, checks[i / 2]);
  });
  piece("DrawScrollBarPart", 160, 12, [&](vcl::TcxCanvas& c, int w, int h) {
    painter.DrawScrollBarBackground(c, TRect{0, 0, w, h}, true, vcl::cxbsNormal);
    // The end buttons are square, as wide as the bar is high. At scale 1 they cover 0 to 12 and
    // 148 to 160, with the thumb from 32 to 92. The background goes down first because the parts
    // are painted over it.
    int b = h;
    painter.DrawScrollBarPart(c, true, TRect{0, 0, b, h}, vcl::sbpLineUp, vcl::cxbsNormal);
    painter.DrawScrollBarPart(c, true, TRect{w - b, 0, w, h}, vcl::sbpLineDown, vcl::cxbsHot);
    painter.DrawScrollBarPart(c, true, TRect{b + 20 * s, 0, b + 80 * s, h}, vcl::sbpThumbnail, vcl::cxbsHot);
  });
  piece("DrawHeaderBorder", 120, 24, [&](vcl::TcxCanvas& c, int w, int h) {
    // Fill, then borders, then marks: each step paints over the one before. The two halves are
    // separate header cells, and each mark takes the last 16 units of its half, so at scale 1 the
    // sorting mark lies at 44 to 60 and the filter tag at 104 to 120.
    c.FillRect(TRect{0, 0, w, h}, painter.DefaultHeaderColor());
    painter.DrawHeaderBorder(c, TRect{0, 0, w / 2, h}, {}, vcl::cxBordersAll);
    painter.DrawHeaderBorder(c, TRect{w / 2, 0, w, h}, {}, vcl::cxBordersAll);
    painter.DrawSortingMark(c, TRect{w / 2 - 16 * s, 0, w / 2, h}, true);
    painter.DrawFilterSmartTag(c, TRect{w - 16 * s, 0, w, h}, vcl::cxbsNormal, true);
  });
  piece("DrawExpandButton", 48, 16, [&](vcl::TcxCanvas& c, int, int h) {
    // The two calls differ only in their cell and in the flag, which shows both forms of the
    // button side by side. The last third of the surface stays bare.
    painter.DrawExpandButton(c, TRect{0, 0, 16 * s, h}, true, vcl::clDefault);
    painter.DrawExpandButton(c, TRect{16 * s, 0, 32 * s, h}, false, vcl::clDefault);
  });
  piece("DrawEditorButton", 108, 20, [&](vcl::TcxCanvas& c, int, int h) {
    const vcl::TcxEditBtnKind kinds[] = {vcl::cxbkComboBtn, vcl::cxbkEllipsisBtn, vcl::cxbkComboBtn};
    const vcl::TcxButtonState states[] = {vcl::cxbsNormal, vcl::cxbsHot, vcl::cxbsPressed};
    // Each cell is 36 units wide and its button 20, which leaves a gap of 16. The kinds and states
    // are read by the same index, so the combo button appears normal and pressed and the ellipsis
    // button hot.
    for (int i = 0; i < 3; ++i)
      painter.DrawEditorButton(c, TRect{i * 36 * s, 0, i * 36 * s + 20 * s, h}, kinds[i], states[i], vcl::cxbpRight);
  });
  piece("DrawIndicatorImage", 96, 16, [&](vcl::TcxCanvas& c, int, int h) {
    // The loop number is cast straight to the indicator kind, so it starts at 1 and leaves out the
    // value 0, while the cell is counted from k - 1. The surface width of 96 is six cells of 16;
    // drawing more kinds needs a wider surface too.
    for (int k = 1; k <= 6; ++k)
      painter.DrawIndicatorImage(c, TRect{(k - 1) * 16 * s, 0, k * 16 * s, h}, static_cast<vcl::TcxIndicatorKind>(k));
  });
  piece("DrawFilterDropDownButton", 20, 20, [&](vcl::TcxCanvas& c, int w, int h) {
    painter.DrawFilterDropDownButton(c, TRect{0, 0, w, h}, vcl::cxbsHot, false);
  });
}

void DumpTreeListStyle(TDump& dump, int scale) {
  TQuenorTreeListStyle style;
  int s = scale;
  auto header = Surface(240 * s, 20 * s);
  const vcl::TdxHeaderButtonStyle styles[] = {vcl::hbNormal, vcl::hbLeft, vcl::hbRight, vcl::hbLeftRight};
  for (int i = 0; i < 4; ++i) {
    TRect rect{i * 60 * s, 0, (i + 1) * 60 * s, 20 * s};
    style.DrawBandButton(&header->Canvas(), rect, TUIElementResources::GridHeaderColor(), false, styles[i]);
  }
  dump.Write("TQuenorTreeListStyle.DrawBandButton", scale, *header);
  auto panel = Surface(200 * s, 24 * s);
  // The font name and colour are set on the canvas because the call below takes no font of its
  // own.
  panel->Canvas().Font().SetName("DejaVu Sans");
  panel->Canvas().Font().SetColor(vcl::clWhite);
  style.DrawFilterPanel(panel->Canvas(), TRect{0, 0, 200 * s, 24 * s}, vcl::clDefault, TRect{4 * s, 2 * s, 170 * s, 22 * s},
                        "Name = 'Quenor'", true, TRect{180 * s, 4 * s, 196 * s, 20 * s}, true, false);
  dump.Write("TQuenorTreeListStyle.DrawFilterPanel", scale, *panel);
  auto buttons = Surface(120 * s, 20 * s);
  const vcl::TdxEditButtonKind kinds[] = {vcl::bkDown, vcl::bkEllipsis, vcl::bkDown};
  // The two flags are raised in turn: the first call has neither, the second has the later one (i
  // == 1) and the third the earlier one (i == 2). The ellipsis kind is therefore seen only with
  // the later flag.
  for (int i = 0; i < 3; ++i)
    style.DrawInplaceButton(&buttons->Canvas(), TRect{i * 40 * s, 0, (i + 1) * 40 * s, 20 * s}, kinds[i], i == 2, i == 1, false);
  dump.Write("TQuenorTreeListStyle.DrawInplaceButton", scale, *buttons);
}

void DumpScrollBars(TDump& dump, int scale) {
  for (bool small : {false, true}) {
    TThemedScrollBar bar(small);
    // Read before SetBounds, so the bar keeps the height its constructor gave it. Only the length
    // is multiplied by the scale here; the thickness is passed on as it is.
    int thickness = bar.Height();
    bar.SetBounds(0, 0, 160 * scale, thickness);
    // Position 30 in a range of 0 to 100 with a page of 25 keeps the thumb away from both ends, so
    // that track shows on either side of it. The range is set before the page size that has to fit
    // into it.
    bar.SetParams(30, 0, 100);
    bar.SetPageSize(25);
    TBitmap shot;
    xp::PaintControlToBitmap(bar, shot);
    dump.Write(small ? "TThemedScrollBar.Small" : "TThemedScrollBar", scale, shot);
  }
}

void DumpHintWindows(TDump& dump, int scale) {
  constexpr const char* kText = "Opens the design in a new window\nand keeps the current one";
  // Measures the text with a width limit of 300 units and makes the window exactly that size, so
  // the picture shows the hint without spare space. Anything that affects the measuring, such as
  // the font, must be set before this is called.
  auto shoot = [&](vcl::THintWindow& hint, const std::string& name) {
    TRect size = hint.CalcHintRect(300 * scale, kText, nullptr);
    hint.SetCaption(kText);
    hint.SetBounds(0, 0, size.Width(), size.Height());
    hint.SetVisible(true);  // hidden until activated; the shot wants it drawn
    TBitmap shot;
    xp::PaintControlToBitmap(hint, shot);
    dump.Write(name, scale, shot);
  };
  TQuenorThemedHintWindow hint;
  shoot(hint, "TQuenorThemedHintWindow");
  TQuenorThemedDxHintWindow dxHint;
  dxHint.Font().Assign(TUIElementResources::TooltipFont());  // the tree list sizes it in the font it draws
  shoot(dxHint, "TQuenorThemedDxHintWindow");
  TQuenorEasyHint easyHint;
  // The window comes from the hint object's own factory method, not from a direct constructor
  // call. It is declared after easyHint and so is destroyed before it.
  auto easyWindow = easyHint.CreateHintWindow();
  shoot(*easyWindow, "TQuenorEasyHintWindow");
}

// Each owner-draw routine on a surface of the control's background, in the states it tells apart.
void DumpOwnerDraw(TDump& dump, int scale) {
  using R = TUIElementResources;
  // Each block below is a scope of its own, so its control, surface and lease are gone before the
  // next routine is drawn and no state carries over through them.
  const int s = scale;
  auto write = [&](const std::string& routine, TBitmap& surface) { dump.Write(routine, scale, surface); };
  {
    xp::TXPListBox list;
    list.SetBounds(0, 0, 160 * s, 80 * s);
    list.SetColor(R::EditColor());
    list.SetUseCheckBoxes(true);
    for (const char* text : {"Normal", "Selected", "Checked, hot", "Grayed, disabled"}) list.Items().Add(text);
    // Items, check states and owner-draw states are matched by index: item 2 is checked and drawn
    // hot, item 3 is grayed and drawn disabled, as their captions say.
    list.Items().Item(2)->SetState(xp::cbChecked);
    list.Items().Item(3)->SetState(xp::cbGrayed);
    const xp::TOwnerDrawState states[] = {{}, {xp::odSelected}, {xp::odHotLight}, {xp::odDisabled}};
    const int row = 20 * s;
    auto surface = Surface(160 * s, 4 * row);
    // DrawListBoxItem is given only the list and paints on the list's canvas; the lease is what
    // leads that painting onto the surface. It is declared after both, so it ends while the
    // control and the bitmap still exist. The other blocks with a lease rely on the same order.
    vcl::TDeviceLease lease(list.Canvas(), &surface->Canvas());
    for (int i = 0; i < 4; ++i) DrawListBoxItem(list, i, TRect{0, i * row, 160 * s, (i + 1) * row}, states[i]);
    write("DrawListBoxItem", *surface);
  }
  {
    xp::TXPPopupImageListBox list;
    list.SetColor(R::EditColor());
    // Set before the items are drawn. It paints through the list's canvas, so its text reaches the
    // surface only while the lease below is held, and the clear brush keeps the text from covering
    // the item background behind it.
    list.FOnDrawItem_Original = [&list](vcl::TWinControl*, int, const TRect& rect, xp::TOwnerDrawState) {
      list.Canvas().Brush().SetStyle(vcl::bsClear);
      list.Canvas().Font().SetColor(vcl::clWhite);
      list.Canvas().TextOut(rect.Left + 4, rect.Top + 2, "Item");
    };
    auto surface = Surface(120 * s, 36 * s);
    vcl::TDeviceLease lease(list.Canvas(), &surface->Canvas());
    DrawImageComboItem(list, &list, 0, TRect{0, 0, 120 * s, 18 * s}, {});
    DrawImageComboItem(list, &list, 1, TRect{0, 18 * s, 120 * s, 36 * s}, {xp::odSelected});
    write("DrawImageComboItem", *surface);
  }
  {
    xp::TXPUpDown upDown;
    upDown.SetBounds(0, 0, 20 * s, 40 * s);
    auto surface = Surface(40 * s, 40 * s);
    vcl::TDeviceLease lease(upDown.Canvas(), &surface->Canvas());
    DrawSpinButton(upDown, TRect{0, 0, 20 * s, 20 * s}, true);
    DrawSpinButton(upDown, TRect{0, 20 * s, 20 * s, 40 * s}, false);
    // Switched between the two pairs of calls: the left column shows the up and down buttons
    // enabled, the right column the same two disabled.
    upDown.SetEnabled(false);
    DrawSpinButton(upDown, TRect{20 * s, 0, 40 * s, 20 * s}, true);
    DrawSpinButton(upDown, TRect{20 * s, 20 * s, 40 * s, 40 * s}, false);
    write("DrawSpinButton", *surface);
  }
  {
    xp::TXPPageControl pages;
    auto surface = Surface(240 * s, 48 * s);
    const bool active[] = {false, false, true}, hot[] = {false, true, false};
    // The two arrays are read by the same index, giving a plain, a hot and an active tab. This
    // first row ends at 22 units and the bottom-positioned one starts at 26, so the rows do not
    // touch.
    for (int i = 0; i < 3; ++i) DrawPageControlTab(pages, surface->Canvas(), active[i], hot[i], TRect{i * 80 * s, 0, (i + 1) * 80 * s, 22 * s});
    // The position is a property of the control, not an argument of the routine, so it must change
    // after the first row and before the second.
    pages.SetTabPosition(xp::tpBottom);
    for (int i = 0; i < 3; ++i)
      DrawPageControlTab(pages, surface->Canvas(), active[i], hot[i], TRect{i * 80 * s, 26 * s, (i + 1) * 80 * s, 48 * s});
    write("DrawPageControlTab", *surface);
  }
  {
    auto surface = Surface(240 * s, 80 * s);
    // One surface yields two pictures. The background is saved first, with the strip of 24 units
    // above it still bare; the tabs are then drawn into that strip, so the second picture shows
    // tabs and background together.
    DrawTabControlBackground(surface->Canvas(), TRect{0, 24 * s, 240 * s, 80 * s});
    write("DrawTabControlBackground", *surface);
    for (int state = 0; state < 3; ++state) {
      TRect rect{state * 80 * s, 0, (state + 1) * 80 * s, 24 * s};
      DrawTabControlTab(surface->Canvas(), rect, state, true);
      // Set again for each tab, because DrawTabControlTab works on the same canvas and may leave
      // another brush or font colour behind.
      surface->Canvas().Brush().SetStyle(vcl::bsClear);
      surface->Canvas().Font().SetColor(vcl::clWhite);
      surface->Canvas().TextOut(rect.Left + 8 * s, rect.Top + 2 * s, "Tab " + std::to_string(state));
    }
    write("DrawTabControlTab", *surface);
  }
  {
    xp::TXpNiceTabSet tabSet;
    auto surface = Surface(240 * s, 24 * s);
    vcl::TDeviceLease lease(tabSet.Canvas(), &surface->Canvas());
    for (int i = 0; i < 3; ++i) {
      TRect rect{i * 80 * s, 0, (i + 1) * 80 * s, 24 * s};
      DrawNiceTabSetTab(tabSet, i, rect, i == 2);
    }
    write("DrawNiceTabSetTab", *surface);
  }
  {
    xp::TXPUpDown upDown;
    auto surface = Surface(160 * s, 20 * s);
    vcl::TDeviceLease lease(upDown.Canvas(), &surface->Canvas());
    const xp::TCustomDrawState states[] = {{}, {xp::cdsHot}, {xp::cdsSelected}, {xp::cdsDisabled, xp::cdsHot}};
    // Every cell of 40 units holds a pair of 18 wide buttons and a gap of 4. For i = 1 at scale 1
    // they lie at 40 to 58 and 58 to 76, differing only in the last flag.
    for (int i = 0; i < 4; ++i) {
      DrawTabScrollButton(upDown, TRect{i * 40 * s, 0, i * 40 * s + 18 * s, 20 * s}, states[i], true);
      DrawTabScrollButton(upDown, TRect{i * 40 * s + 18 * s, 0, i * 40 * s + 36 * s, 20 * s}, states[i], false);
    }
    write("DrawTabScrollButton", *surface);
  }
  {
    vcl::TCustomTreeView tree;
    tree.SetBounds(0, 0, 160 * s, 54 * s);
    tree.SetItemHeight(18 * s);
    tree.Font().SetColor(vcl::clWhite);
    tree.AddNode("Plain");
    tree.AddNode("Selected", 1);
    tree.AddNode("Hot", 1);
    const vcl::TCustomDrawState states[] = {{}, {vcl::cdsSelected}, {vcl::cdsHot}};
    auto surface = Surface(160 * s, 54 * s);
    vcl::TDeviceLease lease(tree.Canvas(), &surface->Canvas());
    for (int i = 0; i < 3; ++i) {
      // Follows the contract of a custom-draw event: the flag goes in as true, and the routine may
      // clear it when it has drawn the item itself. The caption is drawn below only if the flag is
      // still true.
      bool defaultDraw = true;
      // Restores the tree's own font before each item, so a colour or style set for one item
      // cannot leak into the next.
      tree.Canvas().Font().Assign(tree.Font());
      DrawTreeViewItem(tree, tree.Node(i), states[i], defaultDraw);
      if (defaultDraw) {
        TRect text = tree.Node(i).DisplayRect(true);
        tree.Canvas().Brush().SetStyle(vcl::bsClear);
        tree.Canvas().TextOut(text.Left + 2, text.Top + 2 * s, tree.Node(i).Text());
      }
    }
    write("DrawTreeViewItem", *surface);
  }
  {
    RegisterControlHandlers();  // as the start-up does, so that the theme reaches the list
    auto list = CreateEditorPopupListBox(R::EditColor(), R::EditTextColor(), R::SelectionColor(), vcl::clWhite);
    // The height comes from the list's own item height, so the three lines added below fit, with 4
    // pixels to spare: an item height of 16 would give 52.
    list->SetBounds(0, 0, 160 * s, 3 * list->ItemHeight() + 4);
    for (const char* text : {"BeginUpdate", "EndUpdate", "Refresh"}) list->Items().Add(text);
    list->SetItemIndex(1);
    TBitmap shot;
    xp::PaintControlToBitmap(*list, shot);
    write("CreateEditorPopupListBox", shot);
  }
  {
    xp::TXPTrackBar bar;
    bar.SetBounds(0, 0, 160 * s, 30 * s);
    auto surface = Surface(160 * s, 30 * s);
    PaintTrackBarTrack(surface->Canvas(), TRect{4 * s, 12 * s, 156 * s, 18 * s});
    write("PaintTrackBarTrack", *surface);
    // The track has already been saved by now, so its picture has no thumb in it, while the second
    // picture shows both thumbs over that track. The orientation is read from the bar, hence the
    // switch between the two calls.
    PaintTrackBarThumb(bar, surface->Canvas(), TRect{40 * s, 4 * s, 60 * s, 26 * s});
    bar.SetOrientation(xp::trVertical);
    PaintTrackBarThumb(bar, surface->Canvas(), TRect{100 * s, 4 * s, 130 * s, 26 * s});
    write("PaintTrackBarThumb", *surface);
  }
  {
    auto surface = Surface(200 * s, 24 * s);
    for (int i = 0; i < 4; ++i) PaintSpeedButton(surface->Canvas(), TRect{i * 50 * s + 2, 2, (i + 1) * 50 * s - 2, 22 * s}, i);
    write("PaintSpeedButton", *surface);
  }
  {
    const vcl::TBevelShape shapes[] = {vcl::bsBox, vcl::bsFrame, vcl::bsTopLine, vcl::bsBottomLine, vcl::bsLeftLine,
                                       vcl::bsRightLine, vcl::bsSpacer};
    auto surface = Surface(7 * 30 * s, 24 * s);
    // A new bevel for every shape, because the window procedure is installed on the control
    // itself.
    for (int i = 0; i < 7; ++i) {
      vcl::TBevel bevel;
      bevel.SetBounds(0, 0, 24 * s, 20 * s);
      bevel.SetShape(shapes[i]);
      InstallThemedBevelWindowProc(bevel);
      int saved = surface->Canvas().SaveDC();
      // The bevel paints at its own origin, so the canvas origin is moved to place it in its cell:
      // for i = 2 at scale 1 the origin is (-62, -2) and the bevel's corner lands at (62, 2).
      // RestoreDC takes the shift back before the next round and before the picture is written.
      surface->Canvas().SetWindowOrg({-(i * 30 * s + 2), -2});
      // The canvas address travels in the message's WPARAM, so the bevel needs no window or parent
      // to be painted here.
      bevel.Perform(vcl::WM_PAINT, reinterpret_cast<vcl::WPARAM>(&surface->Canvas()));
      surface->Canvas().RestoreDC(saved);
    }
    write("ThemedBevelWindowProc", *surface);
  }
}

// The grid pack's controls as their theme handlers leave them: a tree list with check and link columns
// and dotted lines, a data grid with group rows, a tree view in its themed frame, an inspector with a
// category, rows and a check row.
void DumpGridHandlers(TDump& dump, quenor::test::FakeUITheme& theme, int scale) {
  const int s = scale;
  // Called here even though DumpOwnerDraw has registered the control handlers already, so this
  // function does not depend on it. With two scales the registration runs four times in one
  // process and has to tolerate being repeated.
  RegisterControlHandlers();
  RegisterContainerHandlers();
  // Ownership of the style passes to the grid library, where it stays in place after this function
  // returns, until the call at the next scale replaces it.
  vcl::SetdxTreeListStyle(std::make_unique<TQuenorTreeListStyle>());
  // The reset has to follow the added line, so that the resources are worked out again from the
  // theme with dotted grid lines. Main passes the same theme object at both scales.
  theme.AddLine("attr Grid.Grid - Style = Dot");
  TUIElementResources::ResetForTesting();
  // A negative font height gives the character height in pixels, so it must grow with the scale:
  // -12 at 96 pixels per inch and -24 at 192 are both 9 points. HideSelection is off because the
  // controls never get the focus here and the selected row should still show.
  auto setUp = [s](vcl::TCustomdxTreeListControl& tree) {
    tree.Font().SetName("DejaVu Sans");
    tree.Font().SetHeight(-12 * s);
    tree.HeaderFont().SetName("DejaVu Sans");
    tree.HeaderFont().SetHeight(-12 * s);
    tree.SetBounds(0, 0, 300 * s, 110 * s);
    tree.SetHideSelection(false);
  };
  {
    vcl::TdxTreeList tree;
    setUp(tree);
    tree.CreateColumn()->SetCaption("Feature");
    tree.CreateColumn<vcl::TdxTreeListCheckColumn>()->SetCaption("Install");
    tree.CreateColumn<vcl::TdxTreeListHyperLinkColumn>()->SetCaption("Help");
    for (int i = 0; i < 3; ++i) tree.Columns(i)->SetWidth((i == 0 ? 130 : 80) * s);
    // Fills the three columns of a node and hands the node back, so that the result can serve as
    // the parent of further rows. The install text is "True" or "False", the value for the check
    // column.
    auto row = [](vcl::TdxTreeListNode* node, const char* name, const char* install, const char* help) {
      node->SetStrings(0, name);
      node->SetStrings(1, install);
      node->SetStrings(2, help);
      return node;
    };
    vcl::TdxTreeListNode* app = row(tree.Add(), "Application", "True", "Overview");
    row(app->AddChild(), "Samples", "False", "Samples");
    row(app->AddChild(), "Documents", "True", "Help files");
    row(tree.Add(), "Add-ins", "False", "Add-ins");
    // Expanded once its children exist, since the focused and selected row, "Documents", is one of
    // them and would be hidden under a collapsed parent.
    app->SetExpanded(true);
    tree.SetFocusedNode(app->Items(1));
    app->Items(1)->SetSelected(true);
    ApplyUITheme(tree, &theme, false);
    TBitmap shot;
    xp::PaintControlToBitmap(tree, shot);
    dump.Write("TdxTreeList.Columns", scale, shot);
  }
  {
    vcl::TdxDBGrid grid;
    setUp(grid);
    grid.CreateColumn()->SetCaption("Vault");
    grid.CreateColumn()->SetCaption("Size");
    for (int i = 0; i < 2; ++i) grid.Columns(i)->SetWidth(140 * s);
    vcl::TdxTreeListNode* group = grid.Add();
    // A group row is an ordinary top-level node with a text in column 0 only. This one has two
    // children and is expanded; "Region: Asia" has none.
    group->SetStrings(0, "Region: Europe");
    for (const char* name : {"Berlin", "Lisbon"}) {
      vcl::TdxTreeListNode* node = group->AddChild();
      node->SetStrings(0, name);
      node->SetStrings(1, "12 GB");
    }
    group->SetExpanded(true);
    grid.Add()->SetStrings(0, "Region: Asia");
    ApplyUITheme(grid, &theme, false);
    TBitmap shot;
    xp::PaintControlToBitmap(grid, shot);
    dump.Write("TdxDBGrid", scale, shot);
  }
  {
    vcl::TCustomTreeView tree;
    tree.Font().SetName("DejaVu Sans");
    tree.Font().SetHeight(-12 * s);
    tree.SetItemHeight(18 * s);
    tree.SetBounds(0, 0, 160 * s, 60 * s);
    // Bevel and border are set before the theme is applied, so the handler meets the control with
    // a flat bevel and no border and builds its frame from that.
    tree.SetBevelKind(vcl::bkFlat);
    tree.SetBorderStyle(vcl::bsNone);
    tree.AddNode("Components");
    tree.SetSelected(&tree.AddNode("Themes", 1));
    ApplyUITheme(tree, &theme, false);
    TBitmap shot;
    xp::PaintControlToBitmap(tree, shot);
    dump.Write("TCustomTreeView", scale, shot);
  }
  {
    vcl::TdxInspector inspector;
    inspector.Font().SetName("DejaVu Sans");
    inspector.Font().SetHeight(-12 * s);
    inspector.SetBounds(0, 0, 300 * s, 110 * s);
    inspector.SetDividerPos(120 * s);
    // Applied before any row exists, unlike the controls above, which are filled first; the rows
    // below are added to an inspector that is already themed.
    ApplyUITheme(inspector, &theme, false);
    inspector.AddRow("Connection").IsCategory = true;
    inspector.AddRow("Server", "vault.example.com");
    inspector.AddRow("Port", "443");
    inspector.AddRow<vcl::TdxInspectorCheckRow>("Use proxy", "True");
    inspector.AddRow<vcl::TdxInspectorCheckRow>("Offline", "False");
    // Counted from 0 in the order added, index 1 is "Server", the first row under the category.
    inspector.SetFocusedIndex(1);
    TBitmap shot;
    xp::PaintControlToBitmap(inspector, shot);
    dump.Write("TdxInspector", scale, shot);
  }
}

}  // namespace

// Exit codes: 2 for wrong arguments, with nothing written to disk, 1 when an exception ends the
// run, and 0 once all pictures are done.
int main(int argc, char** argv) {
  constexpr const char* kUsage = "Usage: SkinsDump <folder>\n";
  if (!gallery::ArgumentsKnown(argc, argv, kUsage)) return 2;
  if (argc != 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  try {
    // Made absolute at once, so the paths built from it do not depend on the current directory
    // later in the run.
    fs::path folder = fs::absolute(argv[1]);
    // Creates the chosen folder along with its subfolder, which TDump needs before it can open
    // gallery.txt.
    fs::create_directories(folder / "machine");
    // The folder the person named is the one place off the machine this gallery writes.
    win::MachineRoot::AddChosenWall(folder);
    // The machine root is set before the application object and the fake host are created, so
    // whatever they look up under it already lands in the subfolder.
    win::MachineRoot::Set(folder / "machine");
    vcl::EnsureGuiApplication();
    TDump dump(folder);
    quenor::test::FakeHost host;
    auto& theme = host.UseTheme("dark.theme");
    for (int scale : {1, 2}) {
      int ppi = 96 * scale;
      // The callback outlives this pass of the loop, so it keeps its own copy of ppi: 96 at scale
      // 1, 192 at scale 2.
      rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
      vcl::Screen().SetPixelsPerInch(ppi);
      // Comes after both density settings and before the first drawing, so that nothing worked out
      // for the previous density is used again.
      TUIElementResources::ResetForTesting();
      DumpSkins(dump, theme, scale);
      DumpPainter(dump, scale);
      DumpTreeListStyle(dump, scale);
      DumpScrollBars(dump, scale);
      DumpHintWindows(dump, scale);
      DumpOwnerDraw(dump, scale);
      // Runs last in each pass because it changes shared state, the theme's lines and the
      // tree-list style, which would otherwise reach the other pictures of the first pass.
      DumpGridHandlers(dump, theme, scale);
    }
    // Only the machine subfolder goes; the pictures and gallery.txt lie beside it. An exception
    // skips this step, and the subfolder then stays on disk.
    fs::remove_all(folder / "machine");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "SkinsDump: %s\n", error.what());
    return 1;
  }
  return 0;
}
