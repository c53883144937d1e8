#pragma once
// Applies form text (FormText.h) to components that exist, reading every block as an inherited one: the
// layouts of themes change the published properties of a form's or frame's components and create none.
//
// - The root block applies to `root` whatever name and class it gives; the root keeps its name.
// - A nested block names a component of the same owner: the root's, or the frame's inside a frame's
//   block (TComponent::GetChildOwner). Its class must be registered.
// - A control's block must stand inside the block of its parent (or directly in the root's block when
//   the root is its parent): a layout cannot move controls to other parents. Components that are not
//   controls may stand in any block.
// - A name no published property has may be a property the object defines itself (TFiler.h), read from
//   its binary data.
// - The development environment's bookkeeping (Explicit*, PixelsPerInch, TextHeight, DesignSize) is
//   skipped. Events and references to other components are refused.
// - Every component read is marked loading while its properties are set; once all are set, each one's
//   Loaded runs in reading order.
//
// Errors are win::EReadError (EParserError for text that is not form text), their message ending with
// " on line <n>"; properties set before an error keep their new values.
#include <string_view>

namespace vcl {

class TComponent;

void ReadFormAsInherited(TComponent& root, std::string_view formText);

}  // namespace vcl
