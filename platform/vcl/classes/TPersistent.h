#pragma once
// Objects whose state can be copied from another object (Assign) and set from form files.
#include "platform/vcl/classes/TObject.h"

namespace vcl {

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)

  // Copies the source's state; raises EConvertError "Cannot assign a <source> to a <this>" when neither
  // class knows how.
  virtual void Assign(const TPersistent& source);

 protected:
  // The source's side of Assign, for classes that know how to copy themselves into others.
  virtual void AssignTo(TPersistent& destination) const;
};

}  // namespace vcl
