#pragma once
// Dragging controls onto controls of the program. A drag starts on a control (BeginDrag, or a left press
// on a control with dmAutomatic), waits until the mouse has moved far enough unless it is immediate, then
// follows the mouse over the controls under it (FindDragTarget), which answer whether they accept it
// (DragOver with dsDragEnter, dsDragMove and dsDragLeave). Releasing the left button drops it on the
// target that accepts it (DragDrop); Escape, a right press or a release where nothing accepts ends it
// without a drop, and the target it was over hears dsDragLeave. The dragged control hears OnEndDrag
// either way. While it lasts the drag holds the mouse and the keyboard and shows the control's
// DragCursor over an accepting target, crNoDrop elsewhere.
// A control whose DragKind is dkDock is dragged the same way, with OnStartDock and OnEndDock in place of
// OnStartDrag and OnEndDrag: its targets are the windowed controls with DockSite set (the nearest under
// the mouse that is not the control or inside it), which take it without being asked; a release over one
// moves the control into it at the release point, and OnEndDock names it. Docking knows no floating windows,
// dock managers or OnDockOver/OnDockDrop.
#include "platform/vcl/classes/TObject.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {

class TControl;

// What OnStartDrag may give to be dragged in place of the control; targets see it as the source. The
// one who made it frees it.
class TDragObject : public TObject {
  VCL_CLASS(TDragObject, TObject)
};

// What OnStartDock may give in place of the control.
class TDragDockObject : public TDragObject {
  VCL_CLASS(TDragDockObject, TDragObject)
};

}  // namespace vcl

namespace vcl::detail {

// The control being dragged, before or after the mouse moved far enough; null while none is.
TControl* DragControl();
// Mouse input at a screen point while a drag lasts: true when the drag took the message, as it takes
// all of them then.
bool DragMouseMessage(UINT msg, TPoint screenPoint);
// The cursor the drag shows now; crDefault while no drag has started moving.
TCursor DragCursorNow();
// A control going away: a drag of it ends without a word to anyone, a target is forgotten.
void ForgetDragControl(const TControl& control);
// Where the mouse was last seen by the program's windows.
void SetCursorPosSeen(TPoint screenPoint);

}  // namespace vcl::detail
