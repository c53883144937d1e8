#pragma once
// The editor pack's classes that a program may replace: the gutter (its bookmark images) and the popup
// window of completion lists (a form; its hit testing of the non-client area). Only what the theme's
// classes change is here; the base draws and tests in the plain way.
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {

class TCustomImageList;

class TEasyEditorGutter {
 public:
  virtual ~TEasyEditorGutter() = default;
  // Fills the list with the bookmark glyphs; the pack's own pictures are not part of this platform, so the
  // base adds none.
  virtual void LoadBookmarkImages(TCustomImageList& imageList);
};

class TEasyPopup : public TCustomForm {
  VCL_CLASS(TEasyPopup, TCustomForm)

  TEasyPopup() = default;

  // What lies at a screen point: HTCLIENT inside the window, HTNOWHERE outside.
  virtual LRESULT NCHitTest(TPoint screenPoint);
  // True when the whole window is client area (the form paints its own frame).
  virtual bool AllClientArea() const { return false; }
};

}  // namespace vcl
