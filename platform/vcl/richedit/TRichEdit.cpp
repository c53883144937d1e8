/*
 * Shows a rich-text document as wrapped display lines and lets the user scroll, select, copy and
 * click links in it. Text positions throughout are UTF-16 offsets into the whole document, with
 * one position for each paragraph end, and the selection, the layout and the hit tests share that
 * count. EnsureLayout turns document_ into a Layout on demand and keeps it while the client width
 * stays the same; painting, scrolling and mouse handling all read it. Whatever changes the text,
 * its formats, the font or the resolution has to drop it through InvalidateLayout. Scrolling moves
 * firstVisible_, an index into the layout's lines, and not a pixel offset.
 */
#include "platform/vcl/richedit/TRichEdit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/graphics/QtFont.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TRichEdit) {
  c.Message(WM_GETDLGCODE, &TRichEdit::WMGetDlgCode);
  c.Message(WM_ERASEBKGND, &TRichEdit::WMEraseBkgnd);
  c.Message(EM_GETLINECOUNT, &TRichEdit::EMGetLineCount);
  c.Message(EM_GETFIRSTVISIBLELINE, &TRichEdit::EMGetFirstVisibleLine);
  c.Message(EM_LINESCROLL, &TRichEdit::EMLineScroll);
  c.Message(EM_LIMITTEXT, &TRichEdit::EMLimitText);
  c.Message(EM_EXLIMITTEXT, &TRichEdit::EMExLimitText);
  c.Message(EM_GETSEL, &TRichEdit::EMGetSel);
  c.Message(EM_SETSEL, &TRichEdit::EMSetSel);
  c.Message(CM_FONTCHANGED, &TRichEdit::CMFontChanged);
  c.Boolean("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly);
  c.Event("OnMouseWheel");
  c.Event("OnKeyDown");
  c.Event("OnKeyUp");
}

namespace {

// Document text is UTF-8, but positions count the units of this QString: a euro sign's three bytes
// are one position, an emoji's four bytes are two.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A character the viewer lays out but does not draw: tabs, line breaks and other controls.
bool IsLayoutOnly(QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; }

}  // namespace

// Lines is one flat list over all paragraphs, so a scroll position is a plain index into it; each
// line leads back to its paragraph and to its QTextLine there.
struct TRichEdit::Layout {
  struct Line {
    int Paragraph = 0;
    int Index = 0;  // within the paragraph's layout
    // Pixels from the top of the document, before scrolling and without TextMargin; a reader
    // subtracts the first visible line's Top and adds the margin.
    int Top = 0;
    int Height = 0;
  };
  struct Paragraph {
    std::unique_ptr<QTextLayout> Text;
    // Holds one entry more than the paragraph has runs, so run r covers RunStarts[r] up to
    // RunStarts[r + 1] and an empty paragraph holds just the end.
    std::vector<int> RunStarts;  // UTF-16 offsets of the runs, and the end
    int Start = 0;               // the document position of its first character
  };
  std::vector<Paragraph> Paragraphs;
  std::vector<Line> Lines;
  // The client width the lines were wrapped for; EnsureLayout builds again when it differs.
  int Width = -1;
};

// ---- the text's format -------------------------------------------------------------------------

std::string TTextAttributes::Name() const {
  const TRichTextRun* run = owner_.SelectionFormat();
  return run && !run->FontName.empty() ? run->FontName : owner_.Font().Name();
}

void TTextAttributes::SetName(std::string_view name) {
  owner_.ChangeSelection([&](TRichTextRun& run) { run.FontName = name; });
}

int TTextAttributes::Size() const {
  const TRichTextRun* run = owner_.SelectionFormat();
  // Whole points, rounded down: a run of 21 half-points reads as 10. A run without a size of its
  // own answers with the control's.
  return run && run->HalfPoints > 0 ? run->HalfPoints / 2 : owner_.Font().Size();
}

void TTextAttributes::SetSize(int size) {
  // The lower bound matters because 0 half-points means that the run has no size of its own: a
  // size of 0 is stored as 2 half-points, one point.
  owner_.ChangeSelection([&](TRichTextRun& run) { run.HalfPoints = std::clamp(size, 1, 1638) * 2; });
}

TColor TTextAttributes::Color() const {
  const TRichTextRun* run = owner_.SelectionFormat();
  return run && run->Color ? *run->Color : owner_.Font().Color();
}

void TTextAttributes::SetColor(TColor color) {
  owner_.ChangeSelection([&](TRichTextRun& run) { run.Color = color; });
}

void TRichEditLines::LoadFromFile(std::string_view fileName) {
  // An exception while opening or reading leaves before SetDocument is reached, so the document
  // shown until then stays.
  win::TFileStream stream(fileName, win::fmOpenRead | win::fmShareDenyWrite);
  std::string data(static_cast<std::size_t>(stream.Size()), '\0');
  stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  owner_.SetDocument(ReadRichText(data));
}

int TRichEditLines::Count() const {
  const TRichTextDocument& document = owner_.Document();
  // An empty document is held as one paragraph without runs, which counts as no lines; two empty
  // paragraphs count as two.
  return document.size() == 1 && document[0].Runs.empty() ? 0 : static_cast<int>(document.size());
}

std::string TRichEditLines::Text() const { return RichTextPlain(owner_.Document()); }

// ---- the control ---------------------------------------------------------------------------------

TRichEdit::TRichEdit() {
  SetControlStyle(ControlStyle().Exclude(csSetCaption).Include(csOpaque));
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetCursor(crIBeam);
  SetBounds(0, 0, 185, 89);
}

TRichEdit::~TRichEdit() = default;

// Keeps document_ at one paragraph or more and cuts the text to the limit before storing it.
// Selection and scroll position go back to the start because they are offsets into the text being
// replaced.
void TRichEdit::SetDocument(TRichTextDocument document) {
  if (document.empty()) document.emplace_back();
  TruncateRichText(document, limitText_);
  document_ = std::move(document);
  selStart_ = selLength_ = selAnchor_ = 0;
  firstVisible_ = 0;
  InvalidateLayout();
}

void TRichEdit::Clear() { SetDocument(TRichTextDocument(1)); }

void TRichEdit::SetLimitText(int limit) {
  // Zero or a negative limit stands for 65535, not for an empty control.
  limitText_ = limit > 0 ? limit : 65535;
  if (RichTextLength(document_) > limitText_) {
    TruncateRichText(document_, limitText_);
    // The start may now lie past the shortened text; setting it again clamps it and drops the
    // selected length.
    SetSelStart(selStart_);
    InvalidateLayout();
  }
}

// Collapses the selection, so a caller that wants a range sets the start first and the length
// after it. The anchor moves along, and a later Shift-click extends from here.
void TRichEdit::SetSelStart(int value) {
  selStart_ = selAnchor_ = std::clamp(value, 0, RichTextLength(document_));
  selLength_ = 0;
  Invalidate();
}

void TRichEdit::SetSelLength(int value) {
  // The length is cut to the text left after the start: in a text of 10 with the start at 7,
  // asking for 5 gives 3.
  selLength_ = std::clamp(value, 0, RichTextLength(document_) - selStart_);
  Invalidate();
}

void TRichEdit::SelectAll() {
  selStart_ = selAnchor_ = 0;
  selLength_ = RichTextLength(document_);
  Invalidate();
}

std::string TRichEdit::SelText() const {
  QString all = ToQString(RichTextPlain(document_));
  // The plain text writes each paragraph end and line break as two units, the document counts one.
  QString out;
  // Here i walks the plain text and position the document. In "ab\r\ncd" with start 1 and length
  // 3, b is position 1, the pair is position 2 and c is position 3, which gives "b\r\nc".
  int position = 0;
  for (int i = 0; i < all.size() && position < selStart_ + selLength_; ++i, ++position) {
    bool pair = all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n';
    if (position >= selStart_) out += pair ? QStringLiteral("\r\n") : QString(all[i]);
    if (pair) ++i;
  }
  return out.toStdString();
}

void TRichEdit::CopyToClipboard() {
  // With nothing selected the clipboard keeps what it had.
  if (selLength_ > 0) Clipboard().SetAsText(SelText());
}

// Rebuilds each paragraph's runs, cutting a run where the selection starts or ends and applying
// the change to the part inside. The text itself stays the same, so the selection's offsets still
// hold afterwards.
template <typename Change>
void TRichEdit::ChangeSelection(Change change) {
  int selEnd = selStart_ + selLength_;
  int position = 0;
  for (TRichTextParagraph& paragraph : document_) {
    std::vector<TRichTextRun> runs;
    for (TRichTextRun& run : paragraph.Runs) {
      QString text = ToQString(run.Text);
      int start = position, end = position + static_cast<int>(text.size());
      position = end;
      // Offsets of the selected part within this run. For a run at 10 to 15 and a selection of 12
      // to 14 they are 2 and 4, giving pieces of 2, 2 and 1 units. A run before the selection gets
      // both at its end, one after it both at 0, and passes through whole and unchanged.
      int from = std::clamp(selStart_, start, end) - start, to = std::clamp(selEnd, start, end) - start;
      auto piece = [&](int a, int b, bool changed) {
        if (a >= b) return;
        TRichTextRun part = run;
        part.Text = text.mid(a, b - a).toStdString();
        if (changed) change(part);
        // Joining neighbours of equal format keeps repeated changes from splitting the text into
        // ever more runs.
        if (!runs.empty() && runs.back().SameFormat(part)) runs.back().Text += part.Text;
        else runs.push_back(std::move(part));
      };
      piece(0, from, false);
      piece(from, to, true);
      piece(to, static_cast<int>(text.size()), false);
    }
    paragraph.Runs = std::move(runs);
    // The paragraph end takes a position of its own, as in SelectionFormat and EnsureLayout; the
    // three have to count alike.
    ++position;
  }
  InvalidateLayout();
}

// Finds the first run that ends after the selection's start. Between two runs that is the second
// one, and at a paragraph's end it is the next run further down. With no text after the start it
// returns null and the attributes fall back to the control's font. The pointer leads into
// document_ and does not outlast a change to its runs.
const TRichTextRun* TRichEdit::SelectionFormat() const {
  int position = 0;
  for (const TRichTextParagraph& paragraph : document_) {
    for (const TRichTextRun& run : paragraph.Runs) {
      position += static_cast<int>(ToQString(run.Text).size());
      if (position > selStart_) return &run;
    }
    ++position;
  }
  return nullptr;
}

void TRichEdit::InvalidateLayout() {
  // Painting and LinkAt use the layout's run indexes on document_'s runs, so a layout kept past a
  // change of the runs would pair text with the wrong run or reach beyond the last one.
  layout_.reset();
  Invalidate();
}

void TRichEdit::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  ScaleDocument(m, d);
}

void TRichEdit::ScaleDocument(int m, int d) {
  if (m == d || d == 0) return;
  // Each call scales the value reached so far: 96 at 3/2 becomes 144, and 144 at 2/3 is 96 again.
  // The minimum of 1 keeps the value from sticking at zero.
  ppi_ = std::max(1, MulDiv(ppi_, m, d));
  InvalidateLayout();
}

void TRichEdit::Resize() {
  TCustomControl::Resize();
  // A wider client wraps into fewer lines, which can leave the first visible line too far down.
  // MaxFirstLine lays the text out at the new width before the comparison; without a layout there
  // is nothing to correct yet.
  if (layout_) firstVisible_ = std::min(firstVisible_, MaxFirstLine());
}

void TRichEdit::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  InvalidateLayout();
}

namespace {

// The run's font: the control's, with what the run sets of its own.
void RunFont(TFont& font, const TFont& base, const TRichTextRun& run, int ppi) {
  font.Assign(base);
  if (!run.FontName.empty()) font.SetName(run.FontName);
  // An inch has 144 half-points: 24 of them at 96 ppi give 24 * 96 / 144 = 16 pixels. The negative
  // sign asks for character height, without the internal leading. A run without a size keeps the
  // height of the control's font, which ppi does not touch.
  if (run.HalfPoints > 0) font.SetHeight(-MulDiv(run.HalfPoints, ppi, 144));
  // Starts from an empty style, so bold, italic and underline come from the run alone and not from
  // the control's font.
  TFontStyles style;
  if (run.Bold) style = style.Include(fsBold);
  if (run.Italic) style = style.Include(fsItalic);
  if (run.Underline) style = style.Include(fsUnderline);
  font.SetStyle(style);
  if (run.Color) font.SetColor(*run.Color);
}

Qt::Alignment ToQtAlignment(TRichTextAlignment alignment) {
  switch (alignment) {
    case TRichTextAlignment::Center: return Qt::AlignHCenter;
    case TRichTextAlignment::Right: return Qt::AlignRight;
    case TRichTextAlignment::Justify: return Qt::AlignJustify;
    case TRichTextAlignment::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

// Returns the kept layout or builds a new one when there is none or the width has changed. The
// reference holds until the layout is next dropped or rebuilt, so callers fetch it anew for each
// operation.
TRichEdit::Layout& TRichEdit::EnsureLayout() {
  int width = std::max(1, ClientWidth());
  if (layout_ && layout_->Width == width) return *layout_;
  layout_ = std::make_unique<Layout>();
  layout_->Width = width;
  int ppi = ppi_;
  // An inch has 1440 twips: an indent of 720 is 48 pixels at 96 ppi.
  auto pixels = [&](int twips) { return MulDiv(twips, ppi, 1440); };
  // The text keeps clear of the edges, where the focus mark runs: the mark never covers a letter.
  const int inset = MulDiv(3, ppi, 96), room = std::max(1, width - 2 * inset);
  QFont baseFont = detail::ToQFont(Font());
  int y = 0, position = 0;
  for (std::size_t p = 0; p < document_.size(); ++p) {
    const TRichTextParagraph& paragraph = document_[p];
    Layout::Paragraph& laid = layout_->Paragraphs.emplace_back();
    laid.Start = position;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    TFont font;
    for (const TRichTextRun& run : paragraph.Runs) {
      laid.RunStarts.push_back(static_cast<int>(text.size()));
      QString runText = ToQString(run.Text);
      RunFont(font, Font(), run, ppi_);
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(text.size());
      range.length = static_cast<int>(runText.size());
      range.format.setFont(detail::ToQFont(font));
      formats.push_back(range);
      text += runText;
    }
    // The closing entry bounds the last run for the loops that read r and r + 1.
    laid.RunStarts.push_back(static_cast<int>(text.size()));
    position += static_cast<int>(text.size()) + 1;
    // An empty paragraph is as high as the font it would have.
    QFont paragraphFont = baseFont;
    // It borrows the font of the last run in the paragraph before it; when that one has no runs
    // either, or there is none, the control's font decides.
    if (paragraph.Runs.empty() && p > 0 && !document_[p - 1].Runs.empty()) {
      RunFont(font, Font(), document_[p - 1].Runs.back(), ppi_);
      paragraphFont = detail::ToQFont(font);
    }
    laid.Text = std::make_unique<QTextLayout>(text, paragraphFont);
    laid.Text->setFormats(formats);
    QTextOption option(ToQtAlignment(paragraph.Alignment));
    // A word longer than the line is broken inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(std::max(1, ppi / 2));
    // A hanging indent holds a tab stop of its own, where the text after a bullet starts.
    if (paragraph.FirstIndent < 0 && paragraph.LeftIndent > 0)
      option.setTabs({QTextOption::Tab(pixels(paragraph.LeftIndent), QTextOption::LeftTab)});
    laid.Text->setTextOption(option);
    y += pixels(paragraph.SpaceBefore);
    laid.Text->beginLayout();
    for (int index = 0;; ++index) {
      QTextLine line = laid.Text->createLine();
      if (!line.isValid()) break;
      // The first-line indent adds to the left one. With 720 and -360 twips at 96 ppi, the first
      // line starts at 24 pixels and the others at 48, where the tab stop above is.
      int indent = pixels(paragraph.LeftIndent) + (index == 0 ? pixels(paragraph.FirstIndent) : 0);
      // Keeps a line from starting left of the text area and leaves it at least one pixel of room,
      // however large the indents are.
      indent = std::clamp(indent, 0, room - 1);
      // The width comes before the height is read, since setting it is what fills the line with
      // text.
      line.setLineWidth(std::max(1, room - indent - std::max(0, pixels(paragraph.RightIndent))));
      // The x includes inset and indent, so cursorToX and xToCursor work in client coordinates
      // without further shifting.
      line.setPosition(QPointF(inset + indent, y));
      // Rounded up so that tops stay whole pixels and lines do not overlap: a height of 15.2 takes
      // 16.
      int height = std::max(1, static_cast<int>(std::ceil(line.height())));
      layout_->Lines.push_back({static_cast<int>(p), index, y, height});
      y += height;
    }
    laid.Text->endLayout();
    y += pixels(paragraph.SpaceAfter);
  }
  return *layout_;
}

int TRichEdit::LineCount() { return std::max(1, static_cast<int>(EnsureLayout().Lines.size())); }

int TRichEdit::TextMargin() const { return MulDiv(2, ppi_, 96); }

int TRichEdit::TextHeight() const { return std::max(1, ClientHeight() - 2 * TextMargin()); }

int TRichEdit::MaxFirstLine() {
  const auto& lines = EnsureLayout().Lines;
  if (lines.empty()) return 0;
  int bottom = lines.back().Top + lines.back().Height;
  int first = static_cast<int>(lines.size()) - 1;
  while (first > 0 && bottom - lines[first - 1].Top <= TextHeight()) --first;
  return first;
}

void TRichEdit::ScrollLines(int delta) {
  // Added in 64 bits because the delta can come straight from a message, and a huge one would
  // overflow an int before the clamp.
  int target = std::clamp(static_cast<long long>(firstVisible_) + delta, 0LL,
                          static_cast<long long>(MaxFirstLine()));
  if (target == firstVisible_) return;
  firstVisible_ = static_cast<int>(target);
  Invalidate();
}

// Turns a client point into a document position. The search covers the lines above the view too,
// the space between paragraphs goes to the line below it, and a point under the last line gives
// the end of the text.
int TRichEdit::PositionAt(int x, int y) {
  y -= TextMargin();
  Layout& layout = EnsureLayout();
  if (layout.Lines.empty()) return 0;
  int top = layout.Lines[std::min<std::size_t>(firstVisible_, layout.Lines.size() - 1)].Top;
  auto line = std::find_if(layout.Lines.begin(), layout.Lines.end(),
                           [&](const Layout::Line& l) { return l.Top + l.Height > y + top; });
  if (line == layout.Lines.end()) return RichTextLength(document_);
  const Layout::Paragraph& paragraph = layout.Paragraphs[line->Paragraph];
  return paragraph.Start + paragraph.Text->lineAt(line->Index).xToCursor(x);
}

int TRichEdit::ScrollLinesPerNotch() const {
  unsigned lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A setting of 0 still scrolls one line, and the system's value for a page at a time, the
  // largest unsigned number, comes down to 100.
  return static_cast<int>(std::clamp(lines, 1u, 100u));
}

// Fills the whole client area first, because WM_ERASEBKGND is answered without drawing. The focus
// rectangle comes last so that it lies on top.
void TRichEdit::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  PaintLines(canvas);
  if (Focused()) {
    const TRect client = ClientRect();
    canvas.DrawFocusRect(Rect(client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1));
  }
}

// The focus mark and the selection, which shows only with the focus, change as the focus comes and goes.
void TRichEdit::DoEnter() {
  TCustomControl::DoEnter();
  Invalidate();
}

void TRichEdit::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

// Draws from the first visible line down, each line run by run. The places come from the Qt layout
// while the drawing goes through the canvas, so every piece is put at the x the layout gives it.
void TRichEdit::PaintLines(TCanvas& canvas) {
  Layout& layout = EnsureLayout();
  if (layout.Lines.empty()) return;
  int scrollTop = layout.Lines[std::min<std::size_t>(firstVisible_, layout.Lines.size() - 1)].Top;
  // A read-only viewer without the focus hides its selection.
  int selFrom = Focused() ? selStart_ : 0, selTo = Focused() ? selStart_ + selLength_ : 0;
  TFont font;
  // Only whole lines show: a half-shown last one read as struck through by the focus mark below it.
  const int margin = TextMargin(), bottom = margin + TextHeight();
  for (std::size_t l = firstVisible_; l < layout.Lines.size(); ++l) {
    const Layout::Line& line = layout.Lines[l];
    int top = line.Top - scrollTop + margin;
    // The first line is drawn even when it is taller than the view; otherwise nothing would show.
    if (l > static_cast<std::size_t>(firstVisible_) && top + line.Height > bottom) break;
    const Layout::Paragraph& paragraph = layout.Paragraphs[line.Paragraph];
    const TRichTextParagraph& source = document_[line.Paragraph];
    QTextLine textLine = paragraph.Text->lineAt(line.Index);
    QString text = paragraph.Text->text();
    int lineStart = textLine.textStart(), lineEnd = lineStart + textLine.textLength();
    // The runs of a line share its baseline. With a line ascent of 24, a run whose font has an
    // ascent of 12 is drawn 12 pixels below the line's top.
    int ascent = static_cast<int>(std::lround(textLine.ascent()));
    for (std::size_t r = 0; r + 1 < paragraph.RunStarts.size(); ++r) {
      // The part of the run on this line; a run that wraps is drawn once for each line it touches.
      int from = std::max(lineStart, paragraph.RunStarts[r]), to = std::min(lineEnd, paragraph.RunStarts[r + 1]);
      if (from >= to) continue;
      RunFont(font, Font(), source.Runs[r], ppi_);
      int fontAscent = QFontMetrics(detail::ToQFont(font)).ascent();
      canvas.Font().Assign(font);
      // Pieces break at the selection's edges and at characters that are laid out but not drawn.
      for (int a = from; a < to;) {
        int b = a;
        if (IsLayoutOnly(text[a])) {
          ++a;
          continue;
        }
        bool selected = paragraph.Start + a >= selFrom && paragraph.Start + a < selTo;
        while (b < to && !IsLayoutOnly(text[b]) &&
               (paragraph.Start + b >= selFrom && paragraph.Start + b < selTo) == selected)
          ++b;
        int x1 = static_cast<int>(std::lround(textLine.cursorToX(a)));
        int x2 = static_cast<int>(std::lround(textLine.cursorToX(b)));
        if (selected) {
          canvas.Brush().SetStyle(bsSolid);
          canvas.Brush().SetColor(clHighlight);
          canvas.FillRect(Rect(x1, top, x2, top + line.Height));
          canvas.Font().SetColor(clHighlightText);
        }
        // The text must not paint a background of its own over the highlight just filled.
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(x1, top + ascent - fontAscent, text.mid(a, b - a).toStdString());
        // The same run may go on after the selection, and its next piece needs the run's own
        // colour back.
        if (selected) canvas.Font().SetColor(font.Color());
        a = b;
      }
    }
  }
}

void TRichEdit::KeyDown(WORD& key, TShiftState shift) {
  // The key is passed by reference, so one set to 0 in this call matches no case below.
  TCustomControl::KeyDown(key, shift);
  bool ctrl = shift.Contains(ssCtrl);
  int page = 1;
  if (key == VK_PRIOR || key == VK_NEXT) {
    Layout& layout = EnsureLayout();
    int bottom = layout.Lines.empty() ? 0 : layout.Lines[std::min<std::size_t>(firstVisible_, layout.Lines.size() - 1)].Top + TextHeight();
    // Counts the whole lines in view from the first visible one, as a page depends on their
    // heights. A line taller than the view counts none, and the minimum of 1 keeps paging from
    // getting stuck on it.
    page = 0;
    for (std::size_t l = firstVisible_; l < layout.Lines.size() && layout.Lines[l].Top + layout.Lines[l].Height <= bottom; ++l)
      ++page;
    page = std::max(1, page);
  }
  switch (key) {
    case VK_UP: ScrollLines(-1); break;
    case VK_DOWN: ScrollLines(1); break;
    case VK_PRIOR: ScrollLines(-page); break;
    case VK_NEXT: ScrollLines(page); break;
    case VK_HOME: ScrollLines(-firstVisible_); break;
    case VK_END: ScrollLines(MaxFirstLine() - firstVisible_); break;
    // Virtual key codes for letters are the capitals, whether or not Shift is down.
    case 'A': if (ctrl) SelectAll(); break;
    case 'C': case VK_INSERT: if (ctrl) CopyToClipboard(); break;
    default: break;
  }
}

void TRichEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    int position = PositionAt(x, y);
    // With Shift the old anchor stays and the click moves the other end of the selection.
    if (!shift.Contains(ssShift)) selAnchor_ = position;
    // The selection may run backwards from the anchor: anchor 10 and position 4 give start 4 and
    // length 6.
    selStart_ = std::min(selAnchor_, position);
    selLength_ = std::abs(position - selAnchor_);
    Invalidate();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TRichEdit::MouseMove(TShiftState shift, int x, int y) {
  if (shift.Contains(ssLeft) && MouseCapture()) {
    // Dragging past the top or the bottom scrolls the text along.
    if (y < 0) ScrollLines(-1);
    else if (y >= ClientHeight()) ScrollLines(1);
    // Held inside the client area, so that dragging far outside selects up to the lines at the
    // edge and grows as the text scrolls.
    int position = PositionAt(x, std::clamp(y, 0, std::max(0, ClientHeight() - 1)));
    selStart_ = std::min(selAnchor_, position);
    selLength_ = std::abs(position - selAnchor_);
    Invalidate();
  } else {
    const bool overLink = !LinkAt(x, y).empty();
    // A set textCursor_ also marks that the hand is showing. The cursor is thus saved once on
    // entering a link, and the hand is never saved as the cursor to return to.
    if (overLink && !textCursor_) {
      textCursor_ = Cursor();
      SetCursor(crHandPoint);
    } else if (!overLink && textCursor_) {
      SetCursor(*std::exchange(textCursor_, std::nullopt));
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

// Unlike PositionAt this looks from the first visible line down and answers empty for the top
// margin, since a point beside the text must not count as a link.
std::string TRichEdit::LinkAt(int x, int y) {
  y -= TextMargin();
  Layout& layout = EnsureLayout();
  if (layout.Lines.empty() || y < 0) return {};
  int top = layout.Lines[std::min<std::size_t>(firstVisible_, layout.Lines.size() - 1)].Top;
  auto line = std::find_if(layout.Lines.begin() + std::min<std::size_t>(firstVisible_, layout.Lines.size()),
                           layout.Lines.end(), [&](const Layout::Line& l) { return l.Top + l.Height > y + top; });
  if (line == layout.Lines.end()) return {};
  const Layout::Paragraph& paragraph = layout.Paragraphs[line->Paragraph];
  const TRichTextParagraph& source = document_[line->Paragraph];
  QTextLine textLine = paragraph.Text->lineAt(line->Index);
  for (std::size_t r = 0; r + 1 < paragraph.RunStarts.size(); ++r) {
    if (source.Runs[r].Link.empty()) continue;
    int from = std::max(textLine.textStart(), paragraph.RunStarts[r]);
    int to = std::min(textLine.textStart() + textLine.textLength(), paragraph.RunStarts[r + 1]);
    // The run's right edge is excluded, so a point where two links meet belongs to one of them.
    // The address is returned as a copy.
    if (from < to && x >= textLine.cursorToX(from) && x < textLine.cursorToX(to)) return source.Runs[r].Link;
  }
  return {};
}

void TRichEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // A selected length means that the press became a drag, which selects text and does not follow
  // the link.
  if (button != mbLeft || selLength_ != 0 || !OnLinkClick) return;
  if (const std::string address = LinkAt(x, y); !address.empty()) OnLinkClick(this, address);
}

bool TRichEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // Fine wheels send parts of a notch, which add up here. Three deltas of 50 make 150: one notch
  // of 120, with 30 left over. The division rounds toward zero, so turning the other way works
  // alike.
  wheelRemainder_ += wheelDelta;
  int notches = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ -= notches * WHEEL_DELTA;
  // A positive delta turns the wheel away from the user, which moves toward the start of the text.
  ScrollLines(-notches * ScrollLinesPerNotch());
  return true;
}

// Without the claim on arrows a dialog would take them to move the focus, and KeyDown could not
// scroll with them.
void TRichEdit::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TRichEdit::EMGetLineCount(TMessage& message) { message.Result = LineCount(); }

void TRichEdit::EMGetFirstVisibleLine(TMessage& message) { message.Result = firstVisible_; }

void TRichEdit::EMLineScroll(TMessage& message) {
  // LParam holds the vertical count; the horizontal one in WParam has no use, as lines wrap at the
  // client width.
  ScrollLines(static_cast<int>(message.LParam));
  message.Result = 1;
}

void TRichEdit::EMLimitText(TMessage& message) { SetLimitText(static_cast<int>(message.WParam)); }

void TRichEdit::EMExLimitText(TMessage& message) {
  // Capped before narrowing: 0x80000000 would turn negative as an int and set the limit to 65535.
  SetLimitText(static_cast<int>(std::min<LPARAM>(message.LParam, 0x7FFFFFFF)));
}

// The start goes in the low word and the end in the high word: 3 to 8 gives 0x00080003.
void TRichEdit::EMGetSel(TMessage& message) { message.Result = MAKELPARAM(selStart_, selStart_ + selLength_); }

void TRichEdit::EMSetSel(TMessage& message) {
  int length = RichTextLength(document_);
  auto position = [&](LPARAM value) {
    // Negative or too large values mean the end of the text, so a range of 0 to -1 selects
    // everything.
    return value < 0 || value > length ? length : static_cast<int>(value);
  };
  // A start of -1 is tested before position sees it, which would turn it into the end. It drops
  // the selection and keeps its start.
  int from = message.WParam == static_cast<WPARAM>(-1) ? -1 : position(static_cast<LPARAM>(message.WParam));
  if (from < 0) {
    SetSelStart(selStart_);
    return;
  }
  int to = position(message.LParam);
  // The ends may come in either order: 8 and 3 give start 3 and length 5, with the anchor at the
  // lower end.
  selStart_ = selAnchor_ = std::min(from, to);
  selLength_ = std::abs(to - from);
  Invalidate();
}

}  // namespace vcl
