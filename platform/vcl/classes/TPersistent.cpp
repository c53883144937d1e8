/*
 * Copies through two virtual calls: Assign passes the work to the source's AssignTo, whose base
 * version raises the error.
 */
#include "platform/vcl/classes/TPersistent.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TPersistent) {}

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& destination) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + destination.ClassName());
}

}  // namespace vcl
