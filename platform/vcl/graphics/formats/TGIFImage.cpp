/*
 * Decodes a whole GIF up front into a list of 32-bit bitmaps with their delays, and keeps the raw
 * bytes beside them for saving. Loading fills local lists first and swaps them in only after a
 * frame has been decoded. Animation is a loop through SetFrameIndex: the timer calls Step, Step
 * moves the index, and SetFrameIndex arms the timer again with the new frame's delay. Drawing
 * reads whichever frame the index points at.
 */
#include "platform/vcl/graphics/formats/TGIFImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

namespace {

// What browsers show for a delay of (next to) nothing, so such files do not spin the processor.
constexpr int DefaultDelay = 100;
constexpr int ShortestDelay = 20;

// Rows are copied one at a time because the two images may pad their rows differently; only width
// * 4 bytes of each are pixels.
std::unique_ptr<TBitmap> ToBitmap(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetAlphaFormat(afPremultiplied);
  bitmap->SetSize(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
  return bitmap;
}

}  // namespace

VCL_DEFINE_CLASS(TGIFImage) {}

TGIFImage::TGIFImage() = default;
TGIFImage::~TGIFImage() = default;

// Frames are cloned, not shared, so later changes to one picture's bitmaps do not reach the other.
// The raw bytes go along to let the copy be saved; the Animate setting is not taken over.
void TGIFImage::Assign(const TPersistent& source) {
  auto* other = dynamic_cast<const TGIFImage*>(&source);
  if (!other) return TGraphic::Assign(source);
  frames_.clear();
  for (const auto& frame : other->frames_) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*frame.Image);
    frames_.push_back({std::move(copy), frame.Delay});
  }
  data_ = other->data_;
  width_ = other->width_;
  height_ = other->height_;
  frameIndex_ = other->frameIndex_;
  SetTransparent(other->Transparent());
  Changed();
}

void TGIFImage::LoadFromStream(win::TStream& stream) {
  std::vector<char> data(static_cast<std::size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())));
  stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  // fromRawData makes no copy, so `data` has to outlive the reader. Moving the vector into data_
  // later keeps the same heap block.
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<TFrame> frames;
  QImage image;
  // The reader hands out each frame already laid over what the earlier frames' disposal left.
  while (reader.read(&image)) {
    const int delay = reader.nextImageDelay();
    // A delay of 10 becomes 100, while 20 stays 20.
    frames.push_back({ToBitmap(image), delay < ShortestDelay ? DefaultDelay : delay});
    if (!reader.canRead()) break;
  }
  // A read that fails after the first frame only ends the loop, and the frames decoded so far are
  // kept.
  if (frames.empty()) throw EInvalidGraphic("Invalid GIF image: " + reader.errorString().toStdString());
  // Stops the timer before the frames it steps through are replaced.
  SetAnimate(false);
  width_ = frames.front().Image->Width();
  height_ = frames.front().Image->Height();
  frames_ = std::move(frames);
  data_ = std::move(data);
  frameIndex_ = 0;
  Changed();
}

void TGIFImage::SaveToStream(win::TStream& stream) {
  stream.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TGIFImage::SetFrameIndex(int index) {
  if (index < 0 || index >= FrameCount() || index == frameIndex_) return;
  frameIndex_ = index;
  UpdateTimer();
  Changed();
}

// An index out of range, negative ones included, raises std::out_of_range from at().
int TGIFImage::FrameDelay(int index) const { return frames_.at(static_cast<std::size_t>(index)).Delay; }

TBitmap& TGIFImage::Frame(int index) const { return *frames_.at(static_cast<std::size_t>(index)).Image; }

void TGIFImage::SetAnimate(bool value) {
  if (animate_ == value) return;
  animate_ = value;
  UpdateTimer();
}

void TGIFImage::UpdateTimer() {
  if (!animate_ || FrameCount() < 2) {
    if (timer_) timer_->SetEnabled(false);
    return;
  }
  if (!timer_) {
    timer_ = std::make_unique<TTimer>();
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TObject*) { Step(); });
  }
  // Switching off and on again makes the shown frame get its full delay from now.
  timer_->SetEnabled(false);
  timer_->SetInterval(static_cast<unsigned>(FrameDelay(frameIndex_)));
  timer_->SetEnabled(true);
}

// Wraps round: with three frames, 2 is followed by 0.
void TGIFImage::Step() { SetFrameIndex((frameIndex_ + 1) % FrameCount()); }

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  TBitmap& frame = Frame(frameIndex_);
  if (Transparent()) {
    canvas.StretchDraw(rect, frame);
    return;
  }
  // Converts a copy, since the frame itself must keep its alpha for later transparent drawing.
  TBitmap opaque;
  opaque.Assign(frame);
  opaque.SetPixelFormat(pf24bit);
  canvas.StretchDraw(rect, opaque);
}

}  // namespace vcl
