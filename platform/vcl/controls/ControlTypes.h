#pragma once
// The enumerations and sets of controls: alignment, anchors, control state and control style.
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"

namespace vcl {

// The order of alignment: top, bottom, left and right edges take their strips of what is left in that
// order, the client control the rest; custom and unaligned controls come last.
VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)

VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;

VCL_ENUM(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
         csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking, csDesignerHide, csPanning,
         csRecreating, csAligning, csGlassPaint, csPrintClient)
using TControlState = TSet<TControlStateItem>;

VCL_ENUM(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed,
         csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
         csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint,
         csParentBackground, csPannable, csAlignWithMargins, csGestures, csPaintBlackOpaqueOnGlass,
         csOverrideStylePaint)
using TControlStyle = TSet<TControlStyleItem>;

// Drag and drop: whether a left press starts a drag by itself, what a drag moves, and how the mouse
// stands to a target it drags over.
VCL_ENUM(TDragMode, dmManual, dmAutomatic)
VCL_ENUM(TDragKind, dkDrag, dkDock)
VCL_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

// How a windowed control wants the input method while it has the focus. Only imDisable changes anything
// here: the desktop's input method opens and closes by itself.
VCL_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
         imSHanguel, imHanguel)

}  // namespace vcl

namespace vcl {

// Text placement of labels and buttons.
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
VCL_ENUM(TEllipsisPosition, epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis)
VCL_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

}  // namespace vcl
