/*
 * Gives the editor's gutter, popup and hint their default behaviour, along with the factories that
 * make them. Each factory function returns a reference to its own static, so assigning to it
 * changes what later calls make and leaves existing objects alone. A hint in turn supplies the
 * factory of its window.
 */
#include "platform/vcl/packs/EasyEditor.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TEasyPopup) {}
VCL_DEFINE_CLASS(TEasyHintWindow) {}

void TEasyEditorGutter::LoadBookmarkImages(TCustomImageList&) {}

LRESULT TEasyPopup::NCHitTest(TPoint screenPoint) {
  TPoint p = ScreenToClient(screenPoint);
  // Right and bottom edges are exclusive: in a window 200 wide, X from 0 to 199 is inside.
  return p.X >= 0 && p.Y >= 0 && p.X < Width() && p.Y < Height() ? HTCLIENT : HTNOWHERE;
}

TRect TEasyHintWindow::CalcHintRect(int maxWidth, std::string_view hint, void* data) {
  TRect rect = THintWindow::CalcHintRect(maxWidth, hint, data);
  if (!OnCalcSize) return rect;
  // The handler starts from the measured size, so one that changes nothing keeps it.
  TSize size{rect.Width(), rect.Height()};
  bool handled = false;
  OnCalcSize(this, hint, size, 0, nullptr, handled);
  return Rect(0, 0, size.cx, size.cy);
}

void TEasyHintWindow::CreateParams(TCreateParams& params) {
  THintWindow::CreateParams(params);
  params.Style |= WS_BORDER;
}

void TEasyHintWindow::Paint() {
  // The base paints first, or it could cover the edge.
  THintWindow::Paint();
  DrawBorder();
}

void TEasyHintWindow::DrawBorder() {
  TRect rect = ClientRect();
  Frame3D(Canvas(), rect, clBtnHighlight, clBtnShadow, 1);
}

THintWindowClass TEasyHint::GetHintWindowClass() {
  return [] { return std::make_unique<TEasyHintWindow>(); };
}

TEasyEditorGutterClass& EasyEditorGutterClass() {
  static TEasyEditorGutterClass gutterClass = [] { return std::make_unique<TEasyEditorGutter>(); };
  return gutterClass;
}

TEasyPopupClass& EasyPopupWindowClass() {
  static TEasyPopupClass popupClass = [] { return std::make_unique<TEasyPopup>(); };
  return popupClass;
}

TEasyHintClass& EasyHintClass() {
  static TEasyHintClass hintClass = [] { return std::make_unique<TEasyHint>(); };
  return hintClass;
}

}  // namespace vcl
