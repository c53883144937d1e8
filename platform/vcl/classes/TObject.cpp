/*
 * Hands a message to the handler registered for its number and lets that handler pass it further
 * up the class chain. Run keeps a per-thread stack of the handlers in progress, and Inherited
 * reads it to resume the search above the class whose handler is running. Called outside a
 * handler, or with the message number changed, Inherited finds no frame and goes to
 * DefaultHandler.
 */
#include "platform/vcl/classes/TObject.h"

#include <vector>

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

namespace {

// The handlers running on this thread, so that Inherited knows where the search stopped.
struct DispatchFrame {
  const TObject* object;
  UINT msg;
  const TMetaClass* handlerClass;
};
thread_local std::vector<DispatchFrame> dispatching;

void Run(TObject& object, TMessage& message, const TMetaClass::TMessageHandler& handler,
         const TMetaClass* handlerClass) {
  dispatching.push_back({&object, message.Msg, handlerClass});
  // Pops the frame even when the handler throws.
  struct Pop {
    ~Pop() { dispatching.pop_back(); }
  } pop;
  handler(object, message);
}

}  // namespace

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass& meta = TMetaClass::Define<TObject>("TObject", nullptr, &TObject::Describe);
  return meta;
}

void TObject::Describe(TClassBuilder<TObject>&) {}
// Forces the class to be registered at start-up, even if nothing else asks for it.
[[maybe_unused]] static const TMetaClass& TObject_Registered = TObject::StaticClass();

void TObject::Dispatch(TMessage& message) {
  const TMetaClass* handlerClass;
  if (const auto* handler = ClassType().FindMessageHandler(message.Msg, handlerClass))
    Run(*this, message, *handler, handlerClass);
  else
    DefaultHandler(message);
}

void TObject::DefaultHandler(TMessage&) {}

void TObject::Inherited(TMessage& message) {
  // Newest frame first, as one object may have several. If C derives from B and B from A, and all
  // three handle the message, C's call runs B under a new frame, and B's call then finds that
  // frame and runs A.
  for (auto it = dispatching.rbegin(); it != dispatching.rend(); ++it) {
    if (it->object != this || it->msg != message.Msg) continue;
    const TMetaClass* handlerClass;
    const TMetaClass* parent = it->handlerClass->ClassParent();
    if (const auto* handler = parent ? parent->FindMessageHandler(message.Msg, handlerClass) : nullptr) {
      Run(*this, message, *handler, handlerClass);
      return;
    }
    break;
  }
  DefaultHandler(message);
}

}  // namespace vcl
