#pragma once
// The modal results of forms, with their names for form files.
#include "platform/core/text/ModalResult.h"
#include "platform/vcl/classes/IdentMap.h"

namespace vcl {

using namespace win::modal_results;

TIdentMap ModalResultIdents();

}  // namespace vcl
