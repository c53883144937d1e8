// The Dark generator's control skins: buttons, tabs, check boxes, radio buttons, edit boxes, drop-downs,
// progress and track bars, scroll thumbs.
#include <vector>

#include "controls/basic/drawing/ColorHelpers.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "theming/generators/DarkDrawing.h"
#include "theming/generators/DarkLayoutGenerator.h"

namespace theming {

using namespace dark;
using vcl::gdiplus::TFillMode;
using vcl::gdiplus::TGpBrush;
using vcl::gdiplus::TGpPen;
using vcl::gdiplus::TGpRectF;
using vcl::gdiplus::TLineCap;
using vcl::gdiplus::TSmoothingMode;

// Only stores a factory under the name; a generator is built when the factory is called. This has
// to run before "Dark" is looked up.
void RegisterDarkUIThemeLayoutGenerator() {
  RegisterLayoutGenerator("Dark", [] { return std::make_unique<TDarkUIThemeLayoutGenerator>(); });
}

namespace {

// The colours of a key in the given states, all required.
std::vector<TGpColor> StateList(const TDarkReads& r, std::string_view key, const std::vector<std::string_view>& states) {
  // The result keeps the order of the states asked for, and the skin methods index it by that
  // position.
  std::vector<TGpColor> colors;
  for (auto state : states) colors.push_back(r.Argb(key, state));
  return colors;
}

// A theme colour scaled in its channels, its alpha kept.
TGpColor ScaledArgb(const TDarkReads& r, std::string_view key, std::string_view state, double factor) {
  // The factor is applied to the raw theme colour, and the conversion to a drawing colour comes
  // last. Highlighted push buttons use 1.05 for hover and 0.95 for pressed.
  auto color = Need(r.Color(key, state));
  return ToGPColor(static_cast<std::uint32_t>(xp::ScaleColor(static_cast<vcl::TColor>(color), factor)));
}

}  // namespace

// Draws three cells side by side, one for each colour of the theme's state triples. At scale 2 a
// cell is 36 pixels and the bitmap 108 by 36.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_ButtonTab(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    auto body = r.StateTriple("Tab.Body");
    auto border = r.StateTriple("Tab.Border");
    // The glare is optional: its normal colour decides whether the whole triple is read, and
    // without it the body colours are used in its place.
    auto glare = r.Color("Tab.ButtonGlare", "normal") ? r.StateTriple("Tab.ButtonGlare") : body;
    float w = float(r.Num("Tab.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(3 * size, size);
    for (int i = 0; i < 3; ++i) DrawFlatBox(*skin.g, EnterCell(*skin.g, i * size, 0, size), w, body[i], glare[i], border[i]);
    // A member of a local object is not moved out by a plain return, so the move is written out
    // here and in the other skins.
    return std::move(skin.bitmap);
  });
}

// Draws every pairing of three check states with count visual states, in one row or one column.
// The colour lists hold at most six entries, so count must not exceed 6.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_CheckBox(IUITheme& theme, bool vertical, int count, int checkStateMajor) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("CheckBox");
    float d = float(r.Corner("CheckBox"));
    std::vector<std::string_view> states = {"normal", "hover"};
    if (count > 2) states.push_back("pressed");
    if (count > 3) states.push_back("disabled");
    if (count > 4) states.push_back("active");
    auto body = StateList(r, "CheckBox.Body", states);
    auto glare = StateList(r, "CheckBox.InnerGlare", states);
    auto border = StateList(r, "CheckBox.Border", states);
    // The sixth state is a mix: the hover body and glare inside the active border.
    if (count > 5) {
      body.push_back(body[1]);
      glare.push_back(glare[1]);
      border.push_back(border[4]);
    }
    float w = float(r.Num("CheckBox.Border"));
    // A mark colour for the normal state is preferred; the stateless entry is read only when that
    // is absent. The colour serves all states except, where the theme gives one, disabled.
    auto markNormal = r.OptionalArgb("CheckBox.Mark", "normal");
    TGpColor markColor = markNormal ? *markNormal : r.Argb("CheckBox.Mark");
    std::vector<TGpColor> mark(static_cast<std::size_t>(count), markColor);
    if (count > 3)
      if (auto disabled = r.OptionalArgb("CheckBox.Mark", "disabled")) mark[3] = *disabled;
    TGpColor undefined = r.Argb("CheckBox.Undefined");

    int parts = 3 * count;
    TSkinCanvas skin(vertical ? size : parts * size, vertical ? parts * size : size);
    float v = 1.5f * float(r.s);
    for (int check = 0; check < 3; ++check)
      for (int visual = 0; visual < count; ++visual) {
        // Two cell orders are possible. With count 4, check 2 and visual 1, major 1 gives 2 * 4 +
        // 1 = 9, keeping the visual states of one check state together; otherwise 2 + 3 * 1 = 5
        // keeps the three check states together.
        int index = checkStateMajor == 1 ? check * count + visual : check + 3 * visual;
        TCell cell = EnterCell(*skin.g, vertical ? 0 : index * size, vertical ? index * size : 0, size);
        DrawBGB(*skin.g, cell, d, w, body[visual], glare[visual], border[visual]);
        // Check state 0 is the bare box; 1 adds the tick and 2 the small filled square.
        if (check == 0) continue;
        int u = size / 2;
        // The integer arithmetic puts the mark on whole pixels near the middle of the cell. For a
        // size of 16, u is 8 and the mark spans 6 pixels each way.
        float left = float((int(cell.L) + int(cell.R) - u) / 2 + 1);
        float top = float((int(cell.T) + int(cell.B) - u) / 2);
        float right = left + float(u - 2), bottom = top + float(u - 2);
        if (check == 1) {
          // The tick runs from the middle of the left side down to the bottom centre and up to the
          // top right. With left 5, top 4, right 11, bottom 10 and v 1.5 the points are (5, 6),
          // (8, 8.5) and (11, 4.5).
          skin.g->DrawLines(TGpPen{WithAlphaOf(mark[visual], body[visual]), w},
                            {{left, (top + bottom) / 2 - 1}, {(left + right) / 2, bottom - v}, {right, top + v - 1}});
        } else {
          TGpPath box(TFillMode::Winding);
          AddRoundRect(box, left, top, right, bottom, v);
          FillAndStroke(*skin.g, box, WithAlphaOf(undefined, body[visual]));
        }
      }
    return std::move(skin.bitmap);
  });
}

// Four parts share three sets of colours, the normal set being drawn twice. The strip runs across
// or down: 72 by 18 or 18 by 72 pixels at scale 1.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_Dropdown(IUITheme& theme, bool vertical) {
  return Guarded([&] {
    TDarkReads r(theme);
    float d = float(r.Corner("Dropdown"));
    auto body = StateList(r, "Dropdown.Body", {"normal", "disabled", "active"});
    // These colours start the gradient at the top edge of a part, and the body colours end it at
    // the bottom.
    auto top = StateList(r, "Dropdown.Body", {"NormalTop", "DisabledTop", "ActiveTop"});
    auto border = StateList(r, "Dropdown.Border", {"normal", "disabled", "active"});
    float w = float(r.Num("Dropdown.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(vertical ? size : 4 * size, vertical ? 4 * size : size);
    static constexpr int kStateOfPart[] = {0, 0, 1, 2};  // normal, normal, disabled, active
    for (int i = 0; i < 4; ++i) {
      int state = kStateOfPart[i];
      TCell cell = EnterCell(*skin.g, vertical ? 0 : i * size, vertical ? i * size : 0, size);
      TGpPath shape(TFillMode::Winding);
      AddRoundRect(shape, cell.L, cell.T, cell.R, cell.B, d);
      // The brush is built for each cell because the gradient lies in canvas coordinates; one
      // shared brush would not start again at the top of each cell in a vertical strip.
      auto gradient = TGpBrush::VerticalGradient(TGpRectF{cell.L, cell.T, float(size - 1), float(size - 1)},
                                                 top[static_cast<std::size_t>(state)], body[static_cast<std::size_t>(state)]);
      skin.g->FillPath(gradient, shape);
      StrokePath(*skin.g, shape, border[static_cast<std::size_t>(state)], w);
    }
    return std::move(skin.bitmap);
  });
}

// A button that is square on the left and rounded on the right, in the push button's colours for
// normal, hover and pressed.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_EditorQuickButton(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    float d = float(r.Corner("Button"));
    auto body = StateList(r, "Button.Body", {"normal", "hover", "pressed"});
    auto glare = StateList(r, "Button.InnerGlare", {"normal", "hover", "pressed"});
    auto border = StateList(r, "Button.Border", {"normal", "hover"});
    // No pressed border is read from the theme; the hover border serves for both.
    border.push_back(border[1]);
    float w = float(r.Num("Button.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(3 * size, size);
    for (int i = 0; i < 3; ++i) {
      TCell c = EnterCell(*skin.g, i * size, 0, size);
      TGpPath shape(TFillMode::Winding);
      // The outline goes up the left side, round the right corners and is closed along the bottom.
      // The order matters, since a path joins each new piece to the end of the last.
      shape.AddLine(c.L, c.B, c.L, c.T);
      if (d > 0) {
        shape.AddArc(c.R - d, c.T, d, d, 270, 90);
        shape.AddArc(c.R - d, c.B - d, d, d, 0, 90);
      } else {
        // With a zero diameter there is no arc to draw, so the right side becomes a straight edge.
        shape.AddLines({{c.R, c.T}, {c.R, c.B}});
      }
      shape.CloseFigure();
      FillPath(*skin.g, shape, body[static_cast<std::size_t>(i)]);
      // The glare lies one border width below the top edge and follows the right corner when that
      // is round. The border is stroked after it and covers its ends.
      float t = c.T + w;
      TGpPath glarePath;
      glarePath.AddLine(c.L, t, c.R - d, t);
      if (d > 0) glarePath.AddArc(c.R - d, t, d, d, 270, 90);
      StrokePath(*skin.g, glarePath, glare[static_cast<std::size_t>(i)], w);
      StrokePath(*skin.g, shape, border[static_cast<std::size_t>(i)], w);
    }
    return std::move(skin.bitmap);
  });
}

// A single cell in the normal state. Unlike CreateSkin_TextBox it reads no corner, so the box is
// drawn flat.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_InplaceEdit(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    TGpColor body = r.Argb("Edit.Body", "normal"), shadow = r.Argb("Edit.InnerShadow", "normal");
    TGpColor border = r.Argb("Edit.Border", "normal");
    float w = float(r.Num("Edit.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(size, size);
    DrawFlatBox(*skin.g, EnterCell(*skin.g, 0, 0, size), w, body, shadow, border);
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_ProgressBar(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    // The padding comes off both sides before scaling: a bar of 10 with padding 2 at scale 2 gives
    // (10 - 4) * 2 = 12 pixels. Padding that uses up the whole bar yields an empty skin.
    int size = (r.RawNum("ProgressBar") - 2 * r.Attr("ProgressBar", "padding")) * r.s;
    TGpColor bar = r.Argb("ProgressBar.Bar");
    if (size <= 0) return TSkin();
    TSkinCanvas skin(size, size);
    TCell c = EnterCell(*skin.g, 0, 0, size);
    TGpPath circle;
    circle.AddEllipse(c.L, c.T, float(size - 1), float(size - 1));
    FillAndStroke(*skin.g, circle, bar);
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_ProgressBody(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("ProgressBar");
    TGpColor body = r.Argb("ProgressBar.Body"), border = r.Argb("ProgressBar.Border");
    TSkinCanvas skin(size, size);
    TCell c = EnterCell(*skin.g, 0, 0, size);
    TGpPath circle;
    // A pen is centred on its path, so the circle is given the stroke width as its inset to hold
    // the outer half of the border inside the cell.
    AddInsetCircle(circle, c, float(r.s));
    FillPath(*skin.g, circle, body);
    StrokePath(*skin.g, circle, border, float(r.s));
    return std::move(skin.bitmap);
  });
}

// Builds six cells in the order normal, hover, pressed, disabled, active, and active with the
// hover body. The lists are first filled for an ordinary button, then the select and highlighted
// kinds overwrite some entries.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_PushButton(IUITheme& theme, TPushButtonKind kind) {
  return Guarded([&] {
    TDarkReads r(theme);
    float d = float(r.Corner("Button"));
    std::vector<std::string_view> states = {"normal", "hover", "pressed", "disabled", "active"};
    auto body = StateList(r, "Button.Body", states);
    body.push_back(body[1]);
    auto glare = StateList(r, "Button.InnerGlare", states);
    glare.push_back(glare[1]);
    std::vector<TGpColor> border = {r.Argb("Button.Border", "normal"), r.Argb("Button.Border", "hover")};
    // Only the normal kind asks the theme for a pressed border; the other kinds begin with the
    // hover border here.
    border.push_back(kind == pbkNormal ? r.Argb("Button.Border", "pressed") : border[1]);
    border.push_back(r.Argb("Button.Border", "disabled"));
    border.push_back(r.Argb("Button.Border", "active"));
    border.push_back(border[4]);
    if (kind == pbkSelect) {
      // A select button changes only its last two cells, which share the Selected colours and so
      // show no hover difference.
      body[4] = body[5] = r.Argb("Button.Body", "Selected");
      glare[4] = glare[5] = r.Argb("Button.InnerGlare", "Selected");
      border[4] = r.Argb("Button.Border", "Selected");
      border[2] = border[1];
      // The sixth border was copied from the fifth before the fifth was replaced, so it has to be
      // copied again.
      border[5] = border[4];
    } else if (kind == pbkHighlighted) {
      // A highlighted button wears the Selected colours at rest, scaled up for hover and down for
      // pressed. Entry 3 is not touched, so the disabled cell looks like that of a normal button.
      body[4] = r.Argb("Button.Body", "Selected");
      glare[4] = r.Argb("Button.InnerGlare", "Selected");
      body[0] = body[4];
      body[1] = body[5] = ScaledArgb(r, "Button.Body", "Selected", 1.05);
      body[2] = ScaledArgb(r, "Button.Body", "Selected", 0.95);
      glare[0] = glare[4];
      glare[1] = glare[5] = ScaledArgb(r, "Button.InnerGlare", "Selected", 1.05);
      glare[2] = ScaledArgb(r, "Button.InnerGlare", "Selected", 0.95);
      // The pressed border is the active one; the normal, hover and disabled borders stay as read.
      border[2] = border[4];
    }
    float w = float(r.Num("Button.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(6 * size, size);
    for (std::size_t i = 0; i < 6; ++i) {
      TCell cell = EnterCell(*skin.g, int(i) * size, 0, size);
      DrawBGB(*skin.g, cell, d, w, body[i], glare[i], border[i]);
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_PushButtonSeparator(IUITheme& theme, bool full) {
  return Guarded([&] {
    TDarkReads r(theme);
    int w = r.Num("Button.Border");
    int margin = r.Attr("Button.Separator", "margin");
    TGpColor normal = r.Argb("Button.Border", "normal"), disabled = r.Argb("Button.Border", "disabled");
    int height = 25 * r.s;
    if (w <= 0) return TSkin();
    TSkinCanvas skin(full ? 2 * w : w, height);
    // Margin and border width are left free at both ends. With margin 3, scale 2 and w 2, m is 8
    // and the line runs from 8 to 42 of 50.
    float m = float(margin * r.s + w);
    // Flat caps end the line exactly at the margin; square or round ones would reach past it.
    TGpPen pen{normal, float(w), TLineCap::Flat, TLineCap::Flat};
    skin.g->DrawLine(pen, float(w / 2), m, float(w / 2), float(height) - m);
    // The full form adds a second column to the right, with the same line in the disabled border
    // colour.
    if (full) {
      pen.Color = disabled;
      skin.g->DrawLine(pen, float(w + w / 2), m, float(w + w / 2), float(height) - m);
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_Radio(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("RadioButton");
    std::vector<std::string_view> states = {"normal", "hover", "pressed", "disabled", "active"};
    auto body = StateList(r, "RadioButton.Body", states);
    // The sixth state takes the hover body here and the active border below, as in the push
    // button.
    body.push_back(body[1]);
    auto border = StateList(r, "RadioButton.Border", states);
    border.push_back(border[4]);
    float w = float(r.Num("RadioButton.Border"));
    auto markNormal = r.OptionalArgb("RadioButton.Mark", "normal");
    TGpColor markColor = markNormal ? *markNormal : r.Argb("RadioButton.Mark");
    std::vector<TGpColor> mark(6, markColor);
    if (auto disabled = r.OptionalArgb("RadioButton.Mark", "disabled")) mark[3] = *disabled;
    // Six unchecked cells stand above six checked ones, so the checked disabled cell is 1 * 6 + 3
    // = 9.
    TSkinCanvas skin(size, 12 * size);
    for (int checked = 0; checked < 2; ++checked)
      for (std::size_t state = 0; state < 6; ++state) {
        TCell c = EnterCell(*skin.g, 0, (checked * 6 + int(state)) * size, size);
        TGpPath circle;
        AddInsetCircle(circle, c, w);
        FillPath(*skin.g, circle, body[state]);
        StrokePath(*skin.g, circle, border[state], w);
        if (!checked) continue;
        // The disc is a little under half the button: a size of 14 gives 6 pixels. It is centred
        // from the cell's edges without rounding.
        float diameter = float(size) / 2 - 1;
        TGpPath disc;
        disc.AddEllipse((c.L + c.R - diameter) / 2, (c.T + c.B - diameter) / 2, diameter, diameter);
        FillPath(*skin.g, disc, WithAlphaOf(mark[state], body[state]));
      }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_ScrollThumb(IUITheme& theme, bool small) {
  return Guarded([&] {
    TDarkReads r(theme);
    // The group name is the prefix of the theme's keys, such as "InControl.normal" and
    // "InControl.hover".
    std::string group = small ? "InControl" : "normal";
    int bar = r.Attr("ScrollBar.Size", group) * r.s;
    int normal = r.Attr("ScrollBar.Thumb.Size", group + ".normal") * r.s;
    // The hover size is optional. normal is already scaled, so the fallback divides the scale out
    // before it is applied again: 6 at scale 2 gives 12 / 2 * 2 = 12.
    int hover = r.OptionalAttr("ScrollBar.Thumb.Size", group + ".hover").value_or(normal / r.s) * r.s;
    int normalCorner = GetCornerDiameter(theme, "ScrollBar.Thumb.Corner", group + ".normal");
    int hoverCorner = GetCornerDiameter(theme, "ScrollBar.Thumb.Corner", group + ".hover");
    TGpColor color = r.Argb("ScrollBar.Thumb");
    if (bar <= 0) return TSkin();
    TSkinCanvas skin(8 * bar, bar);
    for (int i = 0; i < 8; ++i) {
      // The second and third cells of each group of four use the hover size and corner: cell 6 is
      // hot because 6 % 4 is 2.
      bool hot = i % 4 == 1 || i % 4 == 2;
      int thickness = hot ? hover : normal;
      float corner = float(hot ? hoverCorner : normalCorner);
      TCell c = EnterCell(*skin.g, i * bar, 0, bar);
      // The division is done in integers, which keeps the inset whole: a bar of 15 and a thickness
      // of 6 give 4, not 4.5.
      float inset = float((bar - thickness) / 2);
      // The first four cells are narrowed at the sides for upright thumbs, the last four at top
      // and bottom for lying ones. The long way always fills the cell.
      if (i < 4) {
        c.L += inset;
        c.R -= inset;
      } else {
        c.T += inset;
        c.B -= inset;
      }
      TGpPath shape(TFillMode::Winding);
      AddRoundRect(shape, c.L, c.T, c.R, c.B, corner);
      FillAndStroke(*skin.g, shape, color);
    }
    return std::move(skin.bitmap);
  });
}

// Draws three tab cells that are rounded on the outer side and straight on the side named by the
// base line: the bottom when top is true, otherwise the top.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_Tab(IUITheme& theme, std::string_view baseElement, bool top) {
  return Guarded([&] {
    TDarkReads r(theme);
    std::string base(baseElement);
    float d = float(r.Corner(base));
    auto body = r.StateTriple(base + ".Body");
    auto border = r.StateTriple(base + ".Border");
    auto baseLine = r.StateTriple(base + ".BaseLine");
    auto glare = r.Color(base + ".InnerGlare", "normal") ? r.StateTriple(base + ".InnerGlare") : body;
    float w = float(r.Num(base + ".Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(3 * size, size);
    auto& g = *skin.g;
    for (std::size_t i = 0; i < 3; ++i) {
      TCell c = EnterCell(g, int(i) * size, 0, size);
      // Equal body and border colours mean a plain tab: the full cell is filled without smoothing,
      // and no outline, glare or base line is drawn.
      if (body[i] == border[i]) {
        g.SetSmoothingMode(TSmoothingMode::None);
        g.FillRectangle(TGpBrush::Solid(body[i]), TGpRectF{c.L - 0.5f, c.T - 0.5f, float(size), float(size)});
        continue;
      }
      // Smoothing is turned on again for each shaped cell, because a plain cell or the previous
      // base line leaves it off.
      g.SetSmoothingMode(TSmoothingMode::AntiAlias);
      TGpPath shape(TFillMode::Winding);
      TGpPath glarePath;
      if (top) {
        if (d > 0) {
          shape.AddArc(c.L, c.T, d, d, 180, 90);
          shape.AddArc(c.R - d, c.T, d, d, 270, 90);
        } else {
          shape.AddLine(c.L, c.T, c.R, c.T);
        }
        // Drawn from right to left, so that the outline carries on from the top right corner and
        // closes up the left side.
        shape.AddLine(c.R, c.B, c.L, c.B);
        // The glare repeats the top edge one border width lower. With a zero diameter both arcs
        // drop out and the straight line spans the whole width.
        float t = c.T + w;
        if (d > 0) glarePath.AddArc(c.L, t, d, d, 180, 90);
        glarePath.AddLine(c.L + d, t, c.R - d, t);
        if (d > 0) glarePath.AddArc(c.R - d, t, d, d, 270, 90);
      } else {
        // The same outline turned over: straight along the top, with the corners at the bottom and
        // the glare one border width above the lower edge.
        shape.AddLine(c.L, c.T, c.R, c.T);
        if (d > 0) {
          shape.AddArc(c.R - d, c.B - d, d, d, 0, 90);
          shape.AddArc(c.L, c.B - d, d, d, 90, 90);
        } else {
          shape.AddLine(c.R, c.B, c.L, c.B);
        }
        float b = c.B - w;
        if (d > 0) glarePath.AddArc(c.R - d, b - d, d, d, 0, 90);
        glarePath.AddLine(c.R - d, b, c.L + d, b);
        if (d > 0) glarePath.AddArc(c.L, b - d, d, d, 90, 90);
      }
      shape.CloseFigure();
      FillPath(g, shape, body[i]);
      // Also skips the glare when the theme has none, since the body colours were put in its place
      // above.
      if (glare[i] != body[i]) StrokePath(g, glarePath, glare[i], w);
      StrokePath(g, shape, border[i], w);
      g.SetSmoothingMode(TSmoothingMode::None);
      // Comes after the border so that it covers the border on the straight side. It starts and
      // stops one border width in, leaving the side borders visible.
      TGpPen pen{baseLine[i], w, TLineCap::Flat, TLineCap::Flat};
      if (top) g.DrawLine(pen, c.L + w, c.B, c.R - w, c.B);
      else g.DrawLine(pen, c.L + w, c.T, c.R - w, c.T);
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_TextBox(IUITheme& theme, bool vertical) {
  return Guarded([&] {
    TDarkReads r(theme);
    float d = float(r.Corner("Edit"));
    std::vector<std::string_view> states = {"normal", "disabled", "active"};
    auto body = StateList(r, "Edit.Body", states);
    auto shadow = StateList(r, "Edit.InnerShadow", states);
    auto border = StateList(r, "Edit.Border", states);
    float w = float(r.Num("Edit.Border"));
    int size = 18 * r.s;
    TSkinCanvas skin(vertical ? size : 4 * size, vertical ? 4 * size : size);
    // The first two parts are both normal, then disabled and active: the same order as in
    // CreateSkin_Dropdown.
    static constexpr std::size_t kStateOfPart[] = {0, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
      std::size_t state = kStateOfPart[i];
      TCell cell = EnterCell(*skin.g, vertical ? 0 : i * size, vertical ? i * size : 0, size);
      DrawBGB(*skin.g, cell, d, w, body[state], shadow[state], border[state]);
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_TrackBar(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    // The two extra units are added before scaling: a track of 4 at scale 2 gives (4 + 2) * 2 = 12
    // pixels.
    int size = (r.RawNum("TrackBar.Track") + 2) * r.s;
    float d = float(r.Corner("TrackBar.Track"));
    TGpColor body = r.Argb("TrackBar.Track.Body"), border = r.Argb("TrackBar.Track.Border");
    float w = float(r.Num("TrackBar.Track.Border"));
    TSkinCanvas skin(size, size);
    TCell c = EnterCell(*skin.g, 0, 0, size);
    TGpPath shape(TFillMode::Winding);
    AddRoundRect(shape, c.L, c.T, c.R, c.B, d);
    FillPath(*skin.g, shape, body);
    StrokePath(*skin.g, shape, border, w);
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_TrackThumb(IUITheme& theme, bool vertical) {
  return Guarded([&] {
    TDarkReads r(theme);
    int length = r.Attr("TrackBar.Thumb", "length") * r.s;
    int breadth = r.Attr("TrackBar.Thumb", "width") * r.s;
    float d = float(r.Corner("TrackBar.Thumb"));
    TGpColor body[] = {r.Argb("TrackBar.Thumb", "normal"), r.Argb("TrackBar.Thumb", "active")};
    TGpColor border[] = {r.Argb("TrackBar.Thumb.Border", "normal"), r.Argb("TrackBar.Thumb.Border", "active")};
    float w = float(r.Num("TrackBar.Thumb.Border"));
    if (length <= 0) return TSkin();
    // Both cells are squares of the thumb's length, which fits either direction as long as the
    // width is no greater than the length.
    TSkinCanvas skin(2 * length, length);
    for (int i = 0; i < 2; ++i) {
      EnterCell(*skin.g, i * length, 0, length);
      // The edges are worked out here instead of taken from the cell, because the thumb fills its
      // square in one direction only and sits at the top left.
      float L = float(i * length), T = 0;
      // With length 20 and width 10, the first upright-drawn thumb ends at (9, 19), and with
      // vertical set at (19, 9).
      float R = L + float(vertical ? length : breadth) - 1, B = T + float(vertical ? breadth : length) - 1;
      TGpPath shape(TFillMode::Winding);
      AddRoundRect(shape, L, T, R, B, d);
      FillPath(*skin.g, shape, body[i]);
      StrokePath(*skin.g, shape, border[i], w);
    }
    return std::move(skin.bitmap);
  });
}

}  // namespace theming
