#pragma once
// The editor pack's classes that a program may replace: the gutter (its bookmark images), the popup
// window of completion lists (a form; its hit testing of the non-client area) and the hint with its window.
// Only what the theme's classes change is here; the base draws and tests in the plain way.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/THintWindow.h"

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

// Sender, the text, the size to answer (the measured size on entry), the step and its data, and whether the
// handler has dealt with it.
using TEasyHintCalcSizeEvent = std::function<void(TObject* Sender, std::string_view Str, TSize& ASize, int Step,
                                                  void* StepData, bool& Handled)>;

// The editor's hint window: a bordered window with a raised edge, sized by OnCalcSize when set.
class TEasyHintWindow : public THintWindow {
  VCL_CLASS(TEasyHintWindow, THintWindow)

  TEasyHintWindow() = default;

  TRect CalcHintRect(int maxWidth, std::string_view hint, void* data) override;
  void CreateParams(TCreateParams& params) override;

  TEasyHintCalcSizeEvent OnCalcSize;

 protected:
  void Paint() override;
  // The raised outer edge.
  virtual void DrawBorder();
};

// The editor's hint; the class of its window is the one a program replaces.
class TEasyHint {
 public:
  virtual ~TEasyHint() = default;
  virtual THintWindowClass GetHintWindowClass();
  // A window of the hint's class.
  std::unique_ptr<THintWindow> CreateHintWindow() { return GetHintWindowClass()(); }
};

// The classes the pack makes its editors' gutters, completion popups and hints of: its own until a
// program sets others.
using TEasyEditorGutterClass = std::function<std::unique_ptr<TEasyEditorGutter>()>;
using TEasyPopupClass = std::function<std::unique_ptr<TEasyPopup>()>;
using TEasyHintClass = std::function<std::unique_ptr<TEasyHint>()>;
TEasyEditorGutterClass& EasyEditorGutterClass();
TEasyPopupClass& EasyPopupWindowClass();
TEasyHintClass& EasyHintClass();

}  // namespace vcl
