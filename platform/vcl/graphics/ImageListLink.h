#pragma once
// A component showing an image list follows it through a change link and a free notification; pointing
// it at another list moves both.
#include <memory>

#include "platform/vcl/graphics/TCustomImageList.h"

namespace vcl {

// Lets go of the current list's link and free notification, makes `images` the new list and, when there
// is one, registers the link (made when missing, calling onChange) and the free notification with it.
void LinkImageList(TComponent& owner, TCustomImageList*& images, std::unique_ptr<TChangeLink>& link,
                   TCustomImageList* value, TNotifyEvent onChange);

}  // namespace vcl
