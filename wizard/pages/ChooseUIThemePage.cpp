/*
 * Shows a light and a dark preview and records the choice in the installed product's theme list.
 * On entering, the page finds and parses that XML file once, remembers the first light and first
 * dark theme node, and preselects from their default marks. Clicks on a picture or radio button
 * lead to SetUITheme, which keeps outlines, buttons and the stored choice in step. On leaving, the
 * page sets the default attributes and replaces the file. Without a list the choice is still
 * shown, but nothing is written.
 */
#include "wizard/pages/ChooseUIThemePage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/Stream.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/standard/TShape.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TPen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/files/FSUtils.h"
#include "runtime/diagnostics/Exception.h"
#include "wizard/pages/UIThemePreviews.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

namespace {

// Declaration, comments and white space (line ends included) stay as they are, so that writing the
// document back changes nothing but the attributes set.
constexpr unsigned kThemesParseOptions = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;

// Passes pugixml's output chunks on to the stream. It holds only a reference, so the stream must
// outlive it.
struct TStreamWriter : pugi::xml_writer {
  explicit TStreamWriter(win::TStream& AStream) : Stream(AStream) {}
  void write(const void* data, size_t size) override { Stream.WriteBuffer(data, static_cast<std::int64_t>(size)); }
  win::TStream& Stream;
};

bool HasByteOrderMark(const std::vector<std::uint8_t>& Content) {
  auto starts = [&](std::initializer_list<std::uint8_t> bom) {
    return Content.size() >= bom.size() && std::equal(bom.begin(), bom.end(), Content.begin());
  };
  return starts({0xEF, 0xBB, 0xBF}) || starts({0xFF, 0xFE}) || starts({0xFE, 0xFF});
}

bool ContainsText(std::string_view Text, std::string_view Part) {
  return win::AsciiUpperCase(Text).find(win::AsciiUpperCase(Part)) != std::string::npos;
}

// An absent attribute comes back as an empty handle, which tests false, so it is appended first.
// This changes the document in memory; the file follows in SaveThemeChoice.
void SetDefault(pugi::xml_node Node, bool Value) {
  pugi::xml_attribute attribute = Node.attribute("default");
  if (!attribute) attribute = Node.append_attribute("default");
  attribute.set_value(Value ? "True" : "False");
}

// Where the root element's text starts and ends in the original UTF-8 text: before it only the
// declaration, comments and white space, after it only comments, processing instructions and white space.
bool FindRoot(const std::string& Text, pugi::xml_node Root, std::size_t& Start, std::size_t& End) {
  const std::string name = Root.name();
  const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, Root.offset_debug()));
  Start = std::string::npos;
  // The reader's offsets may not count a byte order mark.
  for (std::size_t candidate : {offset, offset + 3}) {
    // The reader's offset points at the name behind '<', so the search runs backwards from there
    // and the name is compared as a check. If a three-byte mark precedes "<themes>" and the offset
    // is 1, the first try finds nothing and the second, from 4, finds the '<' at 3.
    const std::size_t at = Text.rfind('<', std::min(candidate, Text.size()));
    if (at != std::string::npos && Text.compare(at + 1, name.size(), name) == 0) {
      Start = at;
      break;
    }
  }
  if (Start == std::string::npos) return false;
  End = Text.size();
  auto endsWith = [&](std::string_view tail) {
    return End >= tail.size() && Text.compare(End - tail.size(), tail.size(), tail) == 0;
  };
  // Peels white space and one comment or processing instruction per pass off the end. For
  // "<themes/>\n<!-- x -->\n" the first pass moves End to the comment's start at 10; the second
  // drops the line break, which gives 9, and stops at "/>".
  for (;;) {
    while (End > Start && std::isspace(static_cast<unsigned char>(Text[End - 1]))) --End;
    std::size_t open = std::string::npos;
    if (endsWith("-->"))
      open = Text.rfind("<!--", End - 3);
    else if (endsWith("?>"))
      open = Text.rfind("<?", End - 2);
    if (open == std::string::npos || open <= Start) break;
    End = open;
  }
  // A tail that doesn't end in '>' can't be the end of the root; false sends the caller to the
  // whole-document save.
  return End > Start && Text[End - 1] == '>';
}

}  // namespace

// --- Frame ---

TPageFrame_ChooseUITheme::TPageFrame_ChooseUITheme() {
  SetName("PageFrame_ChooseUITheme");
  Label_ChooseUITheme = &TopLabel(*this, "Label_ChooseUITheme",
                                  "Choose start UI theme for the installed product.\r\nYou will be able to change "
                                  "this later in preferences.",
                                  32, 24, 32, 24);
  Label_ChooseUITheme->SetTop(1000);  // below the title panel
  Panel_ChooseUITheme = &NewComponent<xp::TXPExtPanel>();
  Panel_ChooseUITheme->SetName("Panel_ChooseUITheme");
  Panel_ChooseUITheme->SetParent(this);
  Panel_ChooseUITheme->SetBounds((Width() - 340) / 2, 200, 340, 137);
  Panel_ChooseUITheme->SetUseDefaultColor(false);
  Panel_ChooseUITheme->SetColor(vcl::clGray);
  Panel_ChooseUITheme->SetAlphaBlendValue(72);
  Panel_ChooseUITheme->SetBorderColor(0x909090);
  Panel_ChooseUITheme->SetShowBorder(true);
  Panel_ChooseUITheme->SetCaption("");

  // Builds one choice of outline, picture and radio button and stores the three through references
  // to the frame's pointers. Both outlines begin hidden; SetUITheme shows one.
  auto preview = [this](vcl::TShape*& Shape, vcl::TImage*& Image, xp::TXPRadioButton*& Radio, const char* Name,
                        const char* Caption, int Left, bool Dark) {
    // The frame of the chosen preview: a clear rectangle 4 pixels around the picture.
    Shape = &NewComponent<vcl::TShape>();
    Shape->SetName(std::string("Shape_") + Name);
    Shape->SetParent(Panel_ChooseUITheme);
    Shape->SetBounds(Left, 8, kUIThemePreviewWidth + 8, kUIThemePreviewHeight + 8);
    Shape->Brush().SetStyle(vcl::bsClear);
    Shape->Pen().SetColor(0xB3901B);
    Shape->Pen().SetWidth(2);
    Shape->SetVisible(false);
    Image = &NewComponent<vcl::TImage>();
    Image->SetName(std::string("Image_") + Name);
    Image->SetParent(Panel_ChooseUITheme);
    Image->SetBounds(Left + 4, 12, kUIThemePreviewWidth, kUIThemePreviewHeight);
    Image->SetCursor(vcl::crHandPoint);
    vcl::TBitmap picture;
    DrawUIThemePreview(picture, Dark);
    Image->Picture().Assign(picture);
    Radio = &NewComponent<xp::TXPRadioButton>();
    Radio->SetName(std::string("Radio_") + Name);
    Radio->SetParent(Panel_ChooseUITheme);
    Radio->SetBounds(Left + 4, 111, kUIThemePreviewWidth, 18);
    Radio->SetCaption(Caption);
  };
  preview(Shape_LightUI, Image_LightUI, Radio_LightUI, "LightUI", "Light UI", 0, false);
  preview(Shape_DarkUI, Image_DarkUI, Radio_DarkUI, "DarkUI", "Dark UI", 192, true);
  Radio_LightUI->OnClick = [this](vcl::TObject*) { Radio_LightUIClick(); };
  Image_LightUI->OnClick = Radio_LightUI->OnClick;
  Radio_DarkUI->OnClick = [this](vcl::TObject*) { Radio_DarkUIClick(); };
  Image_DarkUI->OnClick = Radio_DarkUI->OnClick;
}

void TPageFrame_ChooseUITheme::InitializeControls() {
  TPageFrame_Abstract::InitializeControls();
  TControlThemeManager::InitTransPanel(*Panel_ChooseUITheme, false);
  TControlThemeManager::LoadLayout(*this, "Frame_ChooseUITheme");
}

vcl::TWinControl* TPageFrame_ChooseUITheme::StatusControlParent() { return Panel_ChooseUITheme; }

void TPageFrame_ChooseUITheme::Resize() {
  TPageFrame_Abstract::Resize();
  CenterChoice();
}

// Uses the current widths, so it also holds after scaling: a client width of 540 and a panel of
// 340 give a left of 100.
void TPageFrame_ChooseUITheme::CenterChoice() {
  Panel_ChooseUITheme->SetLeft((ClientWidth() - Panel_ChooseUITheme->Width()) / 2);
}

void TPageFrame_ChooseUITheme::SetUITheme(bool Dark) {
  // Checking a radio button clicks it, which comes back here.
  if (FInSetUITheme) return;
  FInSetUITheme = true;
  // Clears the flag on each way out, an exception included; a flag left set would make later
  // choices be ignored.
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FInSetUITheme};
  FDarkUITheme = Dark;
  Shape_LightUI->SetVisible(!Dark);
  Shape_DarkUI->SetVisible(Dark);
  Radio_LightUI->SetChecked(!Dark);
  Radio_DarkUI->SetChecked(Dark);
}

// Also runs when SetUITheme checks the button: the inner SetUITheme returns at once, and the focus
// still moves if the button can take it.
void TPageFrame_ChooseUITheme::Radio_DarkUIClick() {
  SetUITheme(true);
  if (Radio_DarkUI->CanFocus()) Radio_DarkUI->SetFocus();
}

void TPageFrame_ChooseUITheme::Radio_LightUIClick() {
  SetUITheme(false);
  if (Radio_LightUI->CanFocus()) Radio_LightUI->SetFocus();
}

// --- Page ---

TWizardPageChooseUITheme::TWizardPageChooseUITheme(TInstallationData* AData) : TWizardPageCommonFinished(AData) {}

TWizardPageChooseUITheme::~TWizardPageChooseUITheme() = default;

std::unique_ptr<TPageFrame_Abstract> TWizardPageChooseUITheme::CreateFrame(vcl::TCustomForm*) {
  return std::make_unique<TPageFrame_ChooseUITheme>();
}

// The cast relies on CreateFrame making this very type. FFrame must not be null, which the callers
// test first.
TPageFrame_ChooseUITheme& TWizardPageChooseUITheme::ThemeFrame() const {
  return static_cast<TPageFrame_ChooseUITheme&>(*FFrame);
}

bool TWizardPageChooseUITheme::Enter(IWizardPage* AFrom) {
  FData->SetLaunchAppUponFinish(false);
  if (FFrame) ThemeFrame().SetUITheme(ReadDefaultTheme());
  const bool result = TWizardPageCommonFinished::Enter(AFrom);
  // Scaling to the screen moved the panel with the frame's left part.
  if (FFrame) ThemeFrame().CenterChoice();
  return result;
}

// Saves whichever way the user goes, as the target page is ignored, and doesn't hold the page
// back; a failed write leaves as an exception.
bool TWizardPageChooseUITheme::Leave(IWizardPage*) {
  SaveThemeChoice();
  return true;
}

std::string TWizardPageChooseUITheme::ProgramFolder() const {
  const auto* installation = FData->Installation();
  return installation ? installation->ProgramsInstallPath : std::string();
}

void TWizardPageChooseUITheme::FindThemesFile() {
  if (!FThemesFileName.empty()) return;
  const std::string folder = ProgramFolder();
  if (folder.empty()) return;
  win::FindData found;
  if (!win::FindFirstFile(rt::Path::Combine(folder, "System\\*.Merrow"), found)) return;
  win::TIniFile ini(rt::Path::Combine(folder, "System", found.fileName));
  const std::string name = ini.ReadString("Merrow", "ThemesFileName", "");
  if (!name.empty()) FThemesFileName = rt::Path::Combine(folder, "System\\Themes", name);
}

// Parses once; a later visit reuses the document. An absent file is passed over, while a malformed
// one throws with the offset. The document and its companions are set only after a successful
// parse, so a failure leaves no half-loaded state.
void TWizardPageChooseUITheme::LoadThemes() {
  if (FThemesXMLDoc) return;
  FindThemesFile();
  if (FThemesFileName.empty() || !win::FileExists(FThemesFileName)) return;
  const std::vector<std::uint8_t> content = rt::ReadFileBytes(FThemesFileName);
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result = document->load_buffer(content.data(), content.size(), kThemesParseOptions);
  if (!result)
    throw rt::Exception(FThemesFileName + ": " + result.description() + " at offset " +
                        std::to_string(result.offset));
  FThemesEncoding = result.encoding;
  FThemesBOM = HasByteOrderMark(content);
  FThemesOriginal.assign(content.begin(), content.end());
  FThemesXMLDoc = std::move(document);
}

// Light is the answer when there is no list, when the root element is another one, or when neither
// remembered theme is marked as default. If both are marked, the later one in the document wins.
bool TWizardPageChooseUITheme::ReadDefaultTheme() {
  LoadThemes();
  if (!FThemesXMLDoc) return false;
  pugi::xml_node themes = FThemesXMLDoc->document_element();
  if (!themes || !win::SameText(themes.name(), "themes")) return false;
  bool dark = false;
  for (pugi::xml_node node = themes.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || !win::SameText(node.name(), "theme")) continue;
    if (pugi::xml_attribute name = node.attribute("name")) {
      // The first node of each kind is kept, also on later visits. It is set before the default
      // test below, so a theme can be found and recognised as the default in the same pass.
      if (!FDarkThemeNode && ContainsText(name.value(), "Dark")) FDarkThemeNode = node;
      if (!FLightThemeNode && ContainsText(name.value(), "Light")) FLightThemeNode = node;
    }
    pugi::xml_attribute isDefault = node.attribute("default");
    if (isDefault && win::SameText(isDefault.value(), "True")) {
      if (node == FDarkThemeNode) dark = true;
      if (node == FLightThemeNode) dark = false;
    }
  }
  return dark;
}

void TWizardPageChooseUITheme::SaveThemeChoice() {
  const bool dark = FFrame && ThemeFrame().DarkUITheme();
  if (FDarkThemeNode) SetDefault(FDarkThemeNode, dark);
  if (FLightThemeNode) SetDefault(FLightThemeNode, !dark);
  // Nothing to write without a theme of either kind.
  if (!FThemesXMLDoc || (!FDarkThemeNode && !FLightThemeNode)) return;
  // A new file renamed over the old, so the product never reads a half-written list.
  const std::string temporary = FThemesFileName + ".tmp";
  {
    // The enclosing block closes the stream before the rename, which a file still open here could
    // block.
    win::TFileStream stream(temporary, win::fmCreate);
    TStreamWriter writer(stream);
    pugi::xml_node root = FThemesXMLDoc->document_element();
    std::size_t rootStart = 0, rootEnd = 0;
    if (FThemesEncoding == pugi::encoding_utf8 && FindRoot(FThemesOriginal, root, rootStart, rootEnd)) {
      // The document's own white space between its top-level parts is not kept by the reader.
      writer.write(FThemesOriginal.data(), rootStart);
      // Raw output adds no indentation; the white space inside the root is in the tree as text
      // nodes and is written from there.
      root.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
      writer.write(FThemesOriginal.data() + rootEnd, FThemesOriginal.size() - rootEnd);
    } else {
      // The no-declaration flag only stops the writer from adding one of its own; a declaration
      // that was read is a node and is still written.
      unsigned flags = pugi::format_raw | pugi::format_no_declaration;
      if (FThemesBOM) flags |= pugi::format_write_bom;
      FThemesXMLDoc->save(writer, "", flags, FThemesEncoding);
    }
  }
  // If the rename fails, the old list stays in place and the temporary file is removed before the
  // exception goes out.
  if (!win::MoveFileEx(temporary, FThemesFileName, win::MOVEFILE_REPLACE_EXISTING)) {
    win::DeleteFile(temporary);
    throw rt::Exception("Cannot write " + FThemesFileName);
  }
}

}  // namespace quenor::wizard
