#pragma once
// The common controls' image-list stream: a 28-byte header ("IL", version 0x101, image count, capacity,
// growth, image width and height, background colour, flags, four overlay indexes), then the images as one
// bitmap file four images across, then, when the flags ask for a mask, the mask as a second bitmap file
// (white: transparent).
#include "platform/core/files/Stream.h"

namespace vcl {

class TCustomImageList;

// The list's images with their alpha, 32-bit and without a mask.
void WriteImageListStream(TCustomImageList& list, win::TStream& stream);

// Reads the data from the stream's position, which need not be able to seek. Counts and sizes are checked
// against each other before anything is allocated. False when the data is no image-list stream or does
// not hold what its header announces; the list is then unchanged.
bool ReadImageListStream(TCustomImageList& list, win::TStream& stream);

}  // namespace vcl
