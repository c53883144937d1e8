/*
 * Answers typed values and pictures from a theme folder's "Theme.ini". The constructor opens the
 * file once and then builds the per-control themes, which read their values back through the same
 * getters. Text goes from the ini through the parsers of ThemeValues; without a file or a value,
 * the caller's default is the answer. Picture names are resolved against the folder and loaded by
 * LoadImage, and the results are kept either in a control theme's slot or in the FImages map.
 */
#include "wizard/theme/TTheme.h"

#include <strings.h>

#include "platform/core/files/Files.h"
#include "platform/core/settings/TMemIniFile.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/diagnostics/Exception.h"
#include "wizard/theme/ThemeValues.h"

namespace quenor::wizard {

namespace {

// A drive letter counts as rooted even without a slash after it, so "C:a.png" is also left
// unjoined.
bool IsRooted(std::string_view name) {
  return name.starts_with("\\") || name.starts_with("/") || (name.size() >= 2 && name[1] == ':');
}

std::string WithX2(std::string_view name) {
  // Searching for separators along with the dot keeps a dot in a folder name from passing for an
  // extension: "img\ok.png" gives "img\ok_x2.png", while "v1.2\ok" stops at the backslash and
  // gives "v1.2\ok_x2".
  std::size_t dot = name.find_last_of(".\\/");
  if (dot == std::string_view::npos || name[dot] != '.') return std::string(name) + "_x2";
  return std::string(name.substr(0, dot)) + "_x2" + std::string(name.substr(dot));
}

bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         ::strncasecmp(name.data() + name.size() - extension.size(), extension.data(), extension.size()) == 0;
}

}  // namespace

std::string JoinThemePath(std::string_view Folder, std::string_view Name) {
  // The check runs before the rooted test, so absolute names are held to it too. The unsigned cast
  // keeps bytes above 127, as in UTF-8 names, from turning negative and counting as control
  // characters.
  for (char c : Name)
    if (static_cast<unsigned char>(c) < 32 || c == '<' || c == '>' || c == '|' || c == '"')
      throw rt::Exception("Invalid characters in path");
  if (IsRooted(Name)) return std::string(Name);
  std::string path(Folder);
  // An empty folder gets no separator, which would otherwise turn a relative name into a rooted
  // one.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + std::string(Name);
}

TControlTheme::~TControlTheme() = default;
TFormTheme::~TFormTheme() = default;
TPageNavigatorTheme::~TPageNavigatorTheme() = default;

// Loads a control's picture on first use and keeps it in the caller's slot. The result of
// LoadImage is ignored, so a missing file leaves an empty picture that is remembered and not
// looked for again, unlike in GetParamImage. The slot is filled only after loading, so an
// exception leaves it null and the next call tries again.
vcl::TPicture& TControlTheme::Picture(std::unique_ptr<vcl::TPicture>& slot, std::string_view Section,
                                      std::string_view ParamName) {
  if (!slot) {
    auto picture = std::make_unique<vcl::TPicture>();
    FTheme.LoadImage(*picture, Section, ParamName);
    slot = std::move(picture);
  }
  return *slot;
}

// Each field's initial value doubles as the default for its key, so a missing key leaves the field
// as it was.
TPageNavigatorTheme::TPageNavigatorTheme(TTheme& Theme) : TControlTheme(Theme) {
  FItemHeight = Theme.GetParamInt("PageNavigator", "ItemHeight", FItemHeight);
  FActiveFontColor = Theme.GetParamColor("PageNavigator", "ActiveFontColor", FActiveFontColor);
  FActiveBackColor = Theme.GetParamColor("PageNavigator", "ActiveBackColor", FActiveBackColor);
  FInactiveFontColor = Theme.GetParamColor("PageNavigator", "InactiveFontColor", FInactiveFontColor);
  FUpperCase = Theme.GetParamBool("PageNavigator", "UpperCase", FUpperCase);
}

TTheme::TTheme(std::string_view ThemeFolder) : FThemeFolder(ThemeFolder) {
  std::string iniName = JoinThemePath(FThemeFolder, "Theme.ini");
  // Must come before the control themes below: they receive this half-built theme, and the
  // navigator's constructor already calls the getters, which would answer only defaults while
  // FThemeIni is null.
  if (win::FileExists(iniName)) FThemeIni = std::make_unique<win::TMemIniFile>(iniName);
  FForm = std::make_unique<TFormTheme>(*this);
  FPageNavigator = std::make_unique<TPageNavigatorTheme>(*this);
  FButton = std::make_unique<TButtonTheme>(*this);
  FCheck = std::make_unique<TCheckTheme>(*this);
  FRadio = std::make_unique<TRadioTheme>(*this);
  FCombo = std::make_unique<TComboTheme>(*this);
  FEdit = std::make_unique<TEditTheme>(*this);
  FDirEdit = std::make_unique<TDirEditTheme>(*this);
  FScrollBar = std::make_unique<TScrollBarTheme>(*this);
  FProgress = std::make_unique<TProgressTheme>(*this);
  FOptions.ShowSettings = GetParamBool("Options", "ShowSettings", FOptions.ShowSettings);
  FOptions.ShowLicenseAgreeButtons = GetParamBool("Options", "ShowLicenseAgreeButtons", FOptions.ShowLicenseAgreeButtons);
  FOptions.ShowPageNavigator = GetParamBool("Options", "ShowPageNavigator", FOptions.ShowPageNavigator);
  FOptions.CenterFinishButton = GetParamBool("Options", "CenterFinishButton", FOptions.CenterFinishButton);
  FOptions.ShowRunButton = GetParamBool("Options", "ShowRunButton", FOptions.ShowRunButton);
}

// Has to be defined in this file: the header only forward-declares win::TMemIniFile, and
// unique_ptr needs the complete type to delete it.
TTheme::~TTheme() = default;

std::string TTheme::Where(std::string_view Section, std::string_view ParamName) {
  return " (Theme.ini [" + std::string(Section) + "] " + std::string(ParamName) + ")";
}

std::string TTheme::RawValue(std::string_view Section, std::string_view ParamName) {
  return FThemeIni ? FThemeIni->ReadString(Section, ParamName, "") : std::string();
}

std::string TTheme::GetParamStr(std::string_view Section, std::string_view ParamName, std::string_view ParamDefault) {
  if (!FThemeIni) return std::string(ParamDefault);
  return UnquoteThemeString(FThemeIni->ReadString(Section, ParamName, ParamDefault));
}

int TTheme::GetParamInt(std::string_view Section, std::string_view ParamName, int ParamDefault) {
  // Reads the raw text, so quotes are not removed here: '5' in single quotes is no number and
  // gives the default. A malformed number is silently replaced by the default as well.
  return ParseThemeInt(RawValue(Section, ParamName)).value_or(ParamDefault);
}

bool TTheme::GetParamBool(std::string_view Section, std::string_view ParamName, bool ParamDefault) {
  std::string value = GetParamStr(Section, ParamName, "");
  // Text that is neither a Boolean nor a number falls back to the default instead of raising.
  return value.empty() ? ParamDefault : ParseThemeBool(value).value_or(ParamDefault);
}

vcl::TColor TTheme::GetParamColor(std::string_view Section, std::string_view ParamName, vcl::TColor ParamDefault) {
  std::string value = GetParamStr(Section, ParamName, "");
  // Only an empty value gives the default; a value that is present but unreadable raises, with the
  // section and key in the message.
  return value.empty() ? ParamDefault : ParseThemeColor(value, Where(Section, ParamName));
}

vcl::TFontStyles TTheme::GetParamFontStyle(std::string_view Section, std::string_view ParamName,
                                           vcl::TFontStyles ParamDefault) {
  std::string value = GetParamStr(Section, ParamName, "");
  return value.empty() ? ParamDefault : ParseThemeFontStyle(value, Where(Section, ParamName));
}

std::string TTheme::GetParamImageFileName(std::string_view Section, std::string_view ParamName) {
  std::string name = GetParamStr(Section, ParamName, "");
  if (name.empty()) return {};
  // Starts at 144 pixels per inch, which is 150% of the usual 96. If the doubled picture is
  // missing, the plain one is used.
  if (vcl::Screen().PixelsPerInch() > 143) {
    std::string doubled = JoinThemePath(FThemeFolder, WithX2(name));
    if (win::FileExists(doubled)) return doubled;
  }
  std::string plain = JoinThemePath(FThemeFolder, name);
  return win::FileExists(plain) ? plain : std::string();
}

std::string TTheme::GetParamFileName(std::string_view Section, std::string_view ParamName) {
  std::string name = GetParamStr(Section, ParamName, "");
  if (name.empty()) return {};
  std::string path = JoinThemePath(FThemeFolder, name);
  return win::FileExists(path) ? path : std::string();
}

vcl::TPicture* TTheme::GetParamImage(std::string_view Section, std::string_view ParamName) {
  // The cache key joins both names, so "Form" and "Image" are kept as "Form.Image".
  std::string key = std::string(Section) + "." + std::string(ParamName);
  auto found = FImages.find(key);
  if (found != FImages.end()) return found->second.get();
  auto picture = std::make_unique<vcl::TPicture>();
  // A failure is not stored, so a picture file that turns up later is still found.
  if (!LoadImage(*picture, Section, ParamName)) return nullptr;
  // The map holds pointers, so later insertions do not move the picture; the returned address is
  // good as long as the theme lives.
  return FImages.emplace(key, std::move(picture)).first->second.get();
}

bool TTheme::SectionExists(std::string_view Section) {
  return FThemeIni && FThemeIni->SectionExists(Section);
}

bool TTheme::LoadImage(vcl::TPicture& Picture, std::string_view Section, std::string_view ParamName) {
  std::string fileName = GetParamImageFileName(Section, ParamName);
  // Picture is left untouched when no file is found.
  if (fileName.empty()) return false;
  if (HasExtension(fileName, ".png")) {
    vcl::TPngImage png;
    png.LoadFromFile(fileName);
    // The controls blend their pictures; one without alpha gets an opaque plane.
    if (!png.HasAlpha()) png.CreateAlpha();
    Picture.Assign(png);
  } else {
    Picture.LoadFromFile(fileName);
  }
  return true;
}

}  // namespace quenor::wizard
