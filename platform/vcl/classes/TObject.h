#pragma once
// The root of the class library's classes: the run-time class (TMetaClass) and message dispatch by
// number. A class declares itself with VCL_CLASS(Class, Parent) at the top of its body and is described
// in its source file with VCL_DEFINE_CLASS (TClassBuilder.h).
#include <string_view>

#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/classes/TMetaClass.h"

#define VCL_CLASS(Class, Parent)                                                 \
 public:                                                                         \
  using inherited = Parent;                                                      \
  static const ::vcl::TMetaClass& StaticClass();                                 \
  const ::vcl::TMetaClass& ClassType() const override { return StaticClass(); }  \
  static void Describe(::vcl::TClassBuilder<Class>& c);

namespace vcl {

template <class T>
class TClassBuilder;

class TObject {
 public:
  using TConstructor = TNoConstructor;

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TMetaClass& StaticClass();
  virtual const TMetaClass& ClassType() const { return StaticClass(); }
  static void Describe(TClassBuilder<TObject>& c);
  const std::string& ClassName() const { return ClassType().ClassName(); }
  bool InheritsFrom(const TMetaClass& ancestor) const { return ClassType().InheritsFrom(ancestor); }

  // Hands the message to the handler registered for its number in the object's class or its nearest
  // ancestor; without one, to DefaultHandler.
  void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message);

 protected:
  // Called from inside a message handler: hands the message on to the handler of the same number
  // further up the class chain, or to DefaultHandler when none is left.
  void Inherited(TMessage& message);
};

}  // namespace vcl
