#pragma once
// A rich-text document as the viewer shows it: paragraphs of runs, each run one stretch of text in one
// character format. Lengths and positions count UTF-16 units, a paragraph's end counting as one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/graphics/Colors.h"

namespace vcl {

enum class TRichTextAlignment { Left, Center, Right, Justify };

struct TRichTextRun {
  std::string Text;  // UTF-8; "\t" a tab, U+2028 a line break inside the paragraph
  std::string FontName;  // empty: the control's font
  int HalfPoints = 0;    // the size in half points; 0: the control's font
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  std::optional<TColor> Color;  // none: the control's font colour
  std::string Link;  // the address of the hyperlink field the text shows; empty: none

  bool SameFormat(const TRichTextRun& other) const {
    return FontName == other.FontName && HalfPoints == other.HalfPoints && Bold == other.Bold &&
           Italic == other.Italic && Underline == other.Underline && Color == other.Color && Link == other.Link;
  }
};

struct TRichTextParagraph {
  std::vector<TRichTextRun> Runs;
  TRichTextAlignment Alignment = TRichTextAlignment::Left;
  // Indents and spacing in twips (1/1440 inch); FirstIndent is added to LeftIndent on the first line.
  int LeftIndent = 0;
  int RightIndent = 0;
  int FirstIndent = 0;
  int SpaceBefore = 0;
  int SpaceAfter = 0;
};

using TRichTextDocument = std::vector<TRichTextParagraph>;

// A file's content as a document: rich text when it starts with "{\rtf", plain text (UTF-8 when it is
// valid UTF-8, else Windows-1252) otherwise. Never raises: unknown control words are ignored, groups
// still open at the end close there, and groups nested deeper than 256 levels are left out whole.
TRichTextDocument ReadRichText(std::string_view data);

// The text with paragraphs and line breaks as CR LF.
std::string RichTextPlain(const TRichTextDocument& document);
// UTF-16 units in the document, each paragraph's end counting one (the last paragraph has none).
int RichTextLength(const TRichTextDocument& document);
// Drops everything after the first `limit` units.
void TruncateRichText(TRichTextDocument& document, int limit);

}  // namespace vcl
