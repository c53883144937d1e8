#pragma once
// How a control of the grid pack's newer family chooses its painter: the desktop's own look, or a skin
// painter registered under a name.
#include <functional>
#include <string>
#include <string_view>

namespace vcl {

class TcxUltraFlatLookAndFeelPainter;

class TcxLookAndFeel {
 public:
  bool NativeStyle() const { return FNativeStyle; }
  void SetNativeStyle(bool value);
  const std::string& SkinName() const { return FSkinName; }
  void SetSkinName(std::string_view value);
  // The skin's painter when the native look is off and a painter of that name is registered; otherwise
  // the ultra-flat one (this platform has no painter of the desktop's look).
  TcxUltraFlatLookAndFeelPainter& Painter() const;

  // After a change, so the control redraws with its new painter.
  std::function<void()> OnChanged;

 private:
  void Changed();

  bool FNativeStyle = false;
  std::string FSkinName;
};

}  // namespace vcl
