/*
 * Converts between JPEG data and a 24-bit bitmap through libjpeg. Decode and Encode are the only
 * functions that run the library; they work on plain byte buffers and report failure as an error
 * code in a result struct. The class methods turn that code into an exception and copy rows
 * between the buffers and the bitmap. This split keeps longjmp and C++ exceptions apart: the jump
 * ends inside Decode or Encode, and the throw happens after the library's state has been
 * destroyed.
 */
#include "platform/vcl/graphics/formats/TJPEGImage.h"

// jpeglib.h needs the C standard types declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

namespace {

// libjpeg reports failures by calling error_exit, which must not return: it jumps back to the call that
// started the work. Nothing between the jump's start and its target owns resources but libjpeg itself.
struct JpegError {
  // Must stay the first member: OnJpegError gets a pointer to the manager and casts it to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Warnings and trace messages end here, so data libjpeg can patch up is decoded without a word;
// only fatal errors reach error_exit.
void Silence(j_common_ptr, int) {}

// libjpeg's error manager that jumps to `error` and keeps its warnings to itself.
jpeg_error_mgr* Catching(JpegError& error) {
  // Fills in every handler with its default, so the two replacements have to come after it.
  jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = Silence;
  return &error.manager;
}

// Lives in the caller, so the pixel vector is not a local of the function that longjmp returns to.
// An error of 0 means success.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
  int error = 0;
};

void Decode(const std::vector<std::uint8_t>& data, Decoded& out) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = Catching(error);
  // setjmp returns 0 when first called and 1 when OnJpegError jumps back, which is the failure
  // path. It has to be set before the first library call that can fail.
  if (setjmp(error.jump)) {
    out.error = error.manager.msg_code;
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Blue, green, red is the byte order of a 24-bit bitmap row, so rows can be copied unchanged.
  // The choice has to stand between reading the header, which sets a default, and starting the
  // decompression.
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.bgr.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  // jpeg_read_scanlines advances output_scanline itself. Rows are packed without padding: at a
  // width of 10, row 2 starts at byte 60.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.bgr[static_cast<std::size_t>(info.output_scanline) * out.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// Starting from a null pointer and size 0 tells libjpeg to allocate the output itself, with
// malloc.
struct Encoded {
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  int error = 0;
};

void Encode(const std::vector<std::uint8_t>& bgr, int width, int height, int quality, Encoded& out) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = Catching(error);
  if (setjmp(error.jump)) {
    out.error = error.manager.msg_code;
    jpeg_destroy_compress(&info);
    return;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out.bytes, &out.size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  // The defaults depend on in_color_space, so that is set before. They also include a quality, so
  // jpeg_set_quality must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&bgr[static_cast<std::size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

[[noreturn]] void Failed(int code) { throw EInvalidGraphic("JPEG error #" + std::to_string(code)); }

}  // namespace

VCL_DEFINE_CLASS(TJPEGImage) {}

TJPEGImage::TJPEGImage() : pixels_(std::make_unique<TBitmap>()) { pixels_->SetPixelFormat(pf24bit); }
TJPEGImage::~TJPEGImage() = default;

bool TJPEGImage::Empty() const { return pixels_->Empty(); }
int TJPEGImage::Width() const { return pixels_->Width(); }
int TJPEGImage::Height() const { return pixels_->Height(); }

void TJPEGImage::SetWidth(int width) {
  pixels_->SetWidth(width);
  Changed();
}

void TJPEGImage::SetHeight(int height) {
  pixels_->SetHeight(height);
  Changed();
}

// Out-of-range values are pulled to the nearer end: 0 becomes 1 and 150 becomes 100. The pixels
// are not touched; the value counts at the next save.
void TJPEGImage::SetCompressionQuality(int quality) { quality_ = std::clamp(quality, 1, 100); }

void TJPEGImage::Assign(const TPersistent& source) {
  if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
    if (jpeg == this) return;
    pixels_->Assign(*jpeg->pixels_);
    quality_ = jpeg->quality_;
    Changed();
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (!bitmap) {
    TGraphic::Assign(source);
    return;
  }
  // Works on a copy because the source must not change. The alpha format is settled while the
  // pixels still have their fourth byte, before the step to 24 bits removes it.
  TBitmap copy;
  copy.Assign(*bitmap);
  copy.SetAlphaFormat(afIgnored);
  copy.SetPixelFormat(pf24bit);
  pixels_->Assign(copy);
  Changed();
}

void TJPEGImage::LoadFromStream(win::TStream& stream) {
  std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())));
  stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  Decoded decoded;
  Decode(data, decoded);
  // Thrown before the current bitmap is touched, so a failed load keeps the old picture.
  if (decoded.error) Failed(decoded.error);
  auto pixels = std::make_unique<TBitmap>();
  pixels->SetPixelFormat(pf24bit);
  pixels->SetSize(decoded.width, decoded.height);
  // The decoded rows are packed, while the bitmap's rows may be padded, hence a copy per row.
  for (int y = 0; y < decoded.height; ++y)
    std::memcpy(pixels->ScanLine(y), &decoded.bgr[static_cast<std::size_t>(y) * decoded.width * 3],
                static_cast<std::size_t>(decoded.width) * 3);
  pixels_ = std::move(pixels);
  Changed();
}

void TJPEGImage::SaveToStream(win::TStream& stream) {
  if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty JPEG image");
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(Width()) * Height() * 3);
  for (int y = 0; y < Height(); ++y)
    std::memcpy(&bgr[static_cast<std::size_t>(y) * Width() * 3], pixels_->ScanLine(y),
                static_cast<std::size_t>(Width()) * 3);
  Encoded encoded;
  Encode(bgr, Width(), Height(), quality_, encoded);
  // Takes ownership of libjpeg's block before writing, so that it is released even if the stream
  // raises. It came from malloc and needs free, not delete.
  std::unique_ptr<unsigned char, decltype(&std::free)> bytes(encoded.bytes, &std::free);
  if (encoded.error) Failed(encoded.error);
  stream.WriteBuffer(bytes.get(), static_cast<std::int64_t>(encoded.size));
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) { canvas.StretchDraw(rect, *pixels_); }

}  // namespace vcl
