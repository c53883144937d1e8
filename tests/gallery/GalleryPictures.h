#pragma once
// What the galleries share: a desktop at a given density and a form's picture with its gallery line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace gallery {

inline void SetScreen(int ppi) {
  vcl::Screen().SetMonitors({vcl::TMonitor{0, true, vcl::Bounds(0, 0, 3840, 2160), vcl::Bounds(0, 0, 3840, 2120), ppi}});
  vcl::Screen().SetPixelsPerInch(ppi);
}

// Shows the form, writes its picture and the line "<file> <class> <width>x<height>", and hides it again.
// pose: what to do to the shown form before its picture is taken.
inline void Save(vcl::TCustomForm& form, const std::filesystem::path& file, std::ofstream& list,
                 std::string_view className, const std::function<void()>& pose = {}) {
  form.Show();
  if (pose) pose();
  auto image = form.GetFormImage();
  vcl::TPngImage png;
  png.Assign(*image);
  png.SaveToFile(file.string());
  form.Hide();
  list << file.filename().string() << " " << className << " " << image->Width() << "x" << image->Height() << "\n";
  std::printf("%s\n", file.string().c_str());
}

}  // namespace gallery
