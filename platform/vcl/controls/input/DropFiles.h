#pragma once
// Files dropped on a control from the desktop. A control that accepts them (DragAcceptFiles) gets
// WM_DROPFILES with the drop in wParam; the drop lives while the message is handled.
#include <string>
#include <vector>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

class TWinControl;

struct TDropFiles {
  std::vector<std::string> Files;  // host paths
  TPoint Point;                    // in the receiving control's client area
};
using HDROP = const TDropFiles*;

// A control's children take drops for it unless they accept them themselves.
void DragAcceptFiles(TWinControl& control, bool accept);
bool AcceptsDroppedFiles(const TWinControl& control);
UINT DragQueryFileCount(HDROP drop);
// "" for an index out of range.
std::string DragQueryFile(HDROP drop, UINT index);
TPoint DragQueryPoint(HDROP drop);

}  // namespace vcl
