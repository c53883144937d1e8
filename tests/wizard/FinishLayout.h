#pragma once
// A theme's layout of the finish frame that shows its picture.
#include <cstdio>
#include <string>

#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace quenor::wizard::test {

// A picture's "Data" as a layout writes it: hex digits between braces.
inline std::string PictureDataText(vcl::TGraphic& graphic) {
  vcl::TPicture picture;
  picture.Assign(graphic);
  const auto properties = vcl::WriteDefinedProperties(picture);
  std::string text = "{";
  for (unsigned char byte : properties.at(0).Value.text) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    text += hex;
  }
  return text + "}";
}

// A layout of the finish frame that shows the picture: a PNG of the size and colour.
inline std::string FinishLayoutWithPicture(int width, int height, vcl::TColor color) {
  vcl::TBitmap bitmap;
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush().SetColor(color);
  bitmap.Canvas().FillRect(vcl::Rect(0, 0, width, height));
  vcl::TPngImage png;
  png.Assign(bitmap);
  return "object PageFrame_Finish: TPageFrame_Finish\n"
         "  object Panel_Finish: TXPExtPanel\n"
         "    object Image_Finish: TImage\n"
         "      Visible = True\n"
         "      Picture.Data = " +
         PictureDataText(png) +
         "\n"
         "    end\n"
         "  end\n"
         "end\n";
}

}  // namespace quenor::wizard::test
