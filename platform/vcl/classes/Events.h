#pragma once
// The event type most of the class library's events share.
#include <functional>

namespace vcl {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl
