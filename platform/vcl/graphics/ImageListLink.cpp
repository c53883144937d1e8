/*
 * Switches a component between image lists, dropping both registrations on the old list first; a
 * null list leaves the link object in place, unregistered, for later reuse.
 */
#include "platform/vcl/graphics/ImageListLink.h"

namespace vcl {

void LinkImageList(TComponent& owner, TCustomImageList*& images, std::unique_ptr<TChangeLink>& link,
                   TCustomImageList* value, TNotifyEvent onChange) {
  if (images) {
    if (link) images->UnRegisterChanges(*link);
    images->RemoveFreeNotification(owner);
  }
  images = value;
  if (!value) return;
  if (!link) link = std::make_unique<TChangeLink>();
  link->OnChange = std::move(onChange);
  value->RegisterChanges(*link);
  value->FreeNotification(owner);
}

}  // namespace vcl
