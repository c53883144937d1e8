#pragma once
// An image a canvas can draw: a bitmap, a PNG or JPEG image, an icon, or a class of another folder.
#include <cstdint>
#include <string_view>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

class TCanvas;

class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)

  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void SetSize(int width, int height);

  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);
  // Whether pixels may be partly transparent (an alpha channel).
  virtual bool SupportsPartialTransparency() const { return false; }

  virtual void LoadFromStream(win::TStream& stream) = 0;
  virtual void SaveToStream(win::TStream& stream) = 0;
  // Windows paths, through the platform's file streams.
  void LoadFromFile(std::string_view fileName);
  void SaveToFile(std::string_view fileName);

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws the whole image into the rectangle, stretched to it.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  // Draws it with a constant opacity: through a 32-bit copy blended over the canvas.
  virtual void DrawTransparent(TCanvas& canvas, const TRect& rect, std::uint8_t opacity);
  // Marks the image modified and tells OnChange.
  virtual void Changed();

 private:
  bool transparent_ = false;
  bool modified_ = false;
};

}  // namespace vcl
