/*
 * Holds the out-of-line class definitions of three grid controls, whose methods are inline.
 */
#include "platform/vcl/grid/cxGrid.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TcxCustomEdit) {}
VCL_DEFINE_CLASS(TcxCustomGrid) {}
VCL_DEFINE_CLASS(TcxGrid) {}

}  // namespace vcl
