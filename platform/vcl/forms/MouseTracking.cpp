/*
 * Keeps one record of where the mouse is and which windows wait to hear it leave. TrackMouseEvent
 * adds, replaces or cancels requests, while MouseIsOver and MouseLeftForm move the recorded place
 * and answer the requests it no longer satisfies. Destroyed windows drop out through component
 * notifications.
 */
#include "platform/vcl/forms/MouseTracking.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

// A window's client area and its frame are two different places, so one window can have a request
// for each.
struct TPlace {
  TWinControl* window = nullptr;
  bool nonClient = false;
  bool operator==(const TPlace&) const = default;
};

// Where the mouse is and who waits to hear it leave; it hears of every window it points at going away.
class TrackingState final : public TComponent {
 public:
  TPlace mouse;
  std::vector<TPlace> requests;

  void Watch(TWinControl* window) {
    if (window) window->FreeNotification(*this);
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // Both the mouse place and the requests must forget the window, since they hold plain pointers
    // that are used later.
    if (mouse.window == component) mouse = {};
    std::erase_if(requests, [&](const TPlace& request) { return request.window == component; });
  }
};

TrackingState& State() {
  static TrackingState state;
  return state;
}

void PostLeave(const TPlace& place) {
  PostMessage(*place.window, place.nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE);
}

// Answers, once, every request the predicate picks.
template <class Pred>
void AnswerRequests(Pred picks) {
  // The picked requests leave the list before the first notice is posted, so none is answered
  // twice.
  std::vector<TPlace> answered;
  std::erase_if(State().requests, [&](const TPlace& request) {
    if (!picks(request)) return false;
    answered.push_back(request);
    return true;
  });
  for (const TPlace& place : answered) PostLeave(place);
}

}  // namespace

bool TrackMouseEvent(const TRACKMOUSEEVENT& event) {
  // TME_CANCEL needs TME_LEAVE beside it as well, or the call fails here.
  if (event.cbSize != sizeof(TRACKMOUSEEVENT) || !event.hwndTrack || !(event.dwFlags & TME_LEAVE)) return false;
  const TPlace wanted{event.hwndTrack, (event.dwFlags & TME_NONCLIENT) != 0};
  TrackingState& state = State();
  // Asking again replaces the earlier request, so a place is listed at most once and gets one
  // notice.
  std::erase(state.requests, wanted);
  if (event.dwFlags & TME_CANCEL) return true;
  if (state.mouse != wanted) {
    PostLeave(wanted);
    return true;
  }
  state.Watch(wanted.window);
  state.requests.push_back(wanted);
  return true;
}

namespace detail {

void MouseIsOver(TWinControl* window, bool nonClient) {
  TrackingState& state = State();
  // The new place is stored first because the predicate below compares with it: moving from a
  // panel to its child answers the panel's request and keeps one made for the child.
  state.mouse = window ? TPlace{window, nonClient} : TPlace{};
  state.Watch(window);
  AnswerRequests([&](const TPlace& request) { return request != state.mouse; });
}

void MouseLeftForm(const TCustomForm& form) {
  TrackingState& state = State();
  // A mouse already recorded over another form is left as it is.
  if (state.mouse.window && ParentForm(*state.mouse.window) == &form) state.mouse = {};
  AnswerRequests([&](const TPlace& request) { return ParentForm(*request.window) == &form; });
}

}  // namespace detail

}  // namespace vcl
