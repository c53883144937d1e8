/*
 * Gives the theme's control code its pictures by name, so that sections and keys are spelled in
 * one place. An accessor passes its slot, section and key to Picture in the base class, directly
 * or through Get, and returns a reference to a picture that the theme object owns. The objects
 * hold a reference to their TTheme, which must therefore outlive them.
 */
#pragma once
// The pictures of the installer theme's control kinds, each loaded from its fixed section and key on first
// read and kept (an empty picture when the file is missing), and the page navigator's values.
#include <memory>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TPicture;
}

namespace quenor::wizard {

class TTheme;

class TControlTheme {
 public:
  explicit TControlTheme(TTheme& Theme) : FTheme(Theme) {}
  virtual ~TControlTheme();

 protected:
  // The slot is passed by reference so that the base class can fill a pointer that belongs to the
  // derived one.
  vcl::TPicture& Picture(std::unique_ptr<vcl::TPicture>& slot, std::string_view Section, std::string_view ParamName);

  TTheme& FTheme;
};

class TFormTheme : public TControlTheme {
 public:
  using TControlTheme::TControlTheme;
  // Declared here and defined where TPicture is complete, since unique_ptr cannot delete a type
  // that is only forward declared.
  ~TFormTheme() override;
  vcl::TPicture& Background() { return Picture(FBackground, "Form", "Image"); }

 private:
  std::unique_ptr<vcl::TPicture> FBackground;
};

class TPageNavigatorTheme : public TControlTheme {
 public:
  explicit TPageNavigatorTheme(TTheme& Theme);
  ~TPageNavigatorTheme() override;
  vcl::TPicture& ActiveMarkImage() { return Picture(FActiveMarkImage, "PageNavigator", "ActiveMarkImage"); }
  // These values have getters but no setters, so they are settled once the constructor has run.
  int ItemHeight() const { return FItemHeight; }
  vcl::TColor ActiveFontColor() const { return FActiveFontColor; }
  vcl::TColor ActiveBackColor() const { return FActiveBackColor; }
  vcl::TColor InactiveFontColor() const { return FInactiveFontColor; }
  bool UpperCase() const { return FUpperCase; }

 private:
  std::unique_ptr<vcl::TPicture> FActiveMarkImage;
  int FItemHeight = 20;
  vcl::TColor FActiveFontColor = 0xFFFFFF;
  vcl::TColor FActiveBackColor = 0x000000;
  vcl::TColor FInactiveFontColor = vcl::clGrayText;
  bool FUpperCase = false;
};

// A control kind whose pictures all come from one section.
template <int N>
class TPictureTheme : public TControlTheme {
 public:
  using TControlTheme::TControlTheme;
  // Defaulted in the header, so code that creates or destroys these classes must include the full
  // TPicture.
  ~TPictureTheme() override = default;

 protected:
  // The index is not checked and must lie between 0 and N - 1. Accessors need an index of their
  // own: a slot keeps the first picture loaded into it, so two that shared one would return the
  // same picture.
  vcl::TPicture& Get(int index, std::string_view Section, std::string_view ParamName) {
    return Picture(FPictures[index], Section, ParamName);
  }

 private:
  std::unique_ptr<vcl::TPicture> FPictures[N];
};

class TButtonTheme : public TPictureTheme<1> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& Image() { return Get(0, "Button", "Image"); }
};

class TCheckTheme : public TPictureTheme<1> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& Image() { return Get(0, "Check", "Image"); }
};

class TRadioTheme : public TPictureTheme<1> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& Image() { return Get(0, "Radio", "Image"); }
};

class TComboTheme : public TPictureTheme<2> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& BackImage() { return Get(0, "Combo", "BackImage"); }
  vcl::TPicture& ButtonImage() { return Get(1, "Combo", "ButtonImage"); }
};

class TEditTheme : public TPictureTheme<1> {
 public:
  using TPictureTheme::TPictureTheme;
  // The key is "Image" here, unlike the "BackImage" of the combo and the progress bar.
  vcl::TPicture& BackImage() { return Get(0, "Edit", "Image"); }
};

class TDirEditTheme : public TPictureTheme<1> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& ButtonImage() { return Get(0, "DirEdit", "ButtonImage"); }
};

class TProgressTheme : public TPictureTheme<2> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& BackImage() { return Get(0, "Progress", "BackImage"); }
  vcl::TPicture& BarImage() { return Get(1, "Progress", "BarImage"); }
};

class TScrollBarTheme : public TPictureTheme<4> {
 public:
  using TPictureTheme::TPictureTheme;
  vcl::TPicture& ArrowImage() { return Get(0, "ScrollBar", "ArrowImage"); }
  vcl::TPicture& ButtonImage() { return Get(1, "ScrollBar", "ButtonImage"); }
  vcl::TPicture& ShaftImage() { return Get(2, "ScrollBar", "ShaftImage"); }
  vcl::TPicture& ThumbImage() { return Get(3, "ScrollBar", "ThumbImage"); }
};

}  // namespace quenor::wizard
