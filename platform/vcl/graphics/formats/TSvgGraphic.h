#pragma once
// An SVG drawing as a graphic of the class library: its size (the document's own until set), the
// document's pixels per inch, and rendering into a 32-bit bitmap fitted proportionally and centred.
// References to anything outside the document (other files, addresses) are dropped when it is loaded, so
// showing a drawing never reads or fetches anything else.
#include <memory>
#include <string>

#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;

class TSvgGraphic : public TGraphic {
  VCL_CLASS(TSvgGraphic, TGraphic)

  TSvgGraphic();
  ~TSvgGraphic() override;

  void Assign(const TPersistent& source) override;
  bool Empty() const override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool SupportsPartialTransparency() const override { return true; }
  int DocumentDPI() const { return documentDpi_; }
  void SetDocumentDPI(int dpi) { documentDpi_ = dpi; }

  // Raises EInvalidGraphic for text that is not an SVG document.
  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;

  // Clears the bitmap to transparent black, then draws the document into the rectangle from (left, top) to
  // the bitmap's right and bottom, fitted proportionally, centred, its edges on whole pixels.
  void RenderTo(TBitmap& bitmap, int left, int top) const;

 protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  struct Document;
  std::string data_;
  std::unique_ptr<Document> document_;
  int width_ = 0;
  int height_ = 0;
  int documentDpi_ = 96;
};

}  // namespace vcl
