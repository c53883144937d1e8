/*
 * Finds or makes the skins of a theme and keeps the generators that draw them. A GetSkin_
 * operation builds a cache name, and GetCachedSkin loads the host's file of that name; on a miss
 * it runs a CreateSkin_ operation, passes the bitmap to the host through a temporary file and
 * loads the host's copy. Generators live in a registry of factories, each made into an instance at
 * its first lookup. The current one is remembered as a plain pointer into that registry, so
 * replacing an entry has to drop the pointer first.
 */
#include "theming/generators/LayoutGenerator.h"

#include <map>

#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/host/HostBinding.h"
#include "theming/generators/DarkLayoutGenerator.h"
#include "theming/parts/ThemeReads.h"

namespace theming {

using rt::OleCheck;

namespace {

// Puts an empty bitmap in the place of null, so users of the GetSkin_ operations need no null test
// and a failed skin is just an empty picture.
TSkin EmptyWhenNull(TSkin skin) { return skin ? std::move(skin) : std::make_unique<vcl::TBitmap>(); }

// The instance is made from FClass at the first lookup and owned here, so pointers handed out by
// GetLayoutGenerator last only until the entry is replaced.
struct TLayoutGeneratorInfo {
  TAbstractUIThemeLayoutGeneratorClass FClass;
  std::unique_ptr<TAbstractUIThemeLayoutGenerator> FInstance;
};

// A function-local static is built on first use, so a registration made while another unit's
// statics start up still finds a ready map. The std::less<> comparator lets find take a
// string_view without making a std::string.
std::map<std::string, TLayoutGeneratorInfo, std::less<>>& Registry() {
  static std::map<std::string, TLayoutGeneratorInfo, std::less<>> registry;
  return registry;
}

// The Dark generator's unit registers it when it starts; a static library keeps no unit that nothing
// calls, so the registry asks for it the first time it is used.
void EnsureBuiltInGenerators() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDarkUIThemeLayoutGenerator();
}

// Owns nothing; RegisterLayoutGenerator clears it when the instance it points to is about to be
// freed.
TAbstractUIThemeLayoutGenerator* currentGenerator = nullptr;

// Removes the temporary file whatever happens between its making and the end of the scope.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TTemporaryFile() {
    if (!name_.empty()) win::DeleteFile(name_);
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::string_view BoolName(bool value) { return value ? "True" : "False"; }

std::string_view SideName(TSide side) {
  switch (side) {
    case sideLeft: return "Left";
    case sideTop: return "Top";
    case sideRight: return "Right";
    case sideBottom: return "Bottom";
  }
  return {};
}

std::string_view PushButtonKindName(TPushButtonKind kind) {
  switch (kind) {
    case pbkNormal: return "Normal";
    case pbkSimple: return "Simple";
    case pbkSelect: return "Select";
    case pbkHighlighted: return "Highlighted";
  }
  return {};
}

// Swaps the red and blue bytes, because the incoming colour keeps red in its lowest byte and the
// result keeps blue there. For example 0xFF8000 has no top byte and becomes 0xFF0080FF, while
// 0x80FF8000 becomes 0x800080FF. A top byte of zero means opaque, so a fully transparent colour
// cannot be expressed.
std::uint32_t ToGPColor(std::uint32_t color) {
  std::uint32_t alpha = color > 0xFFFFFFu ? color >> 24 : 255u;
  std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}

int GetCornerDiameter(IUITheme& theme, std::string_view key, std::string_view attribute) {
  // An attribute of 3 at a scale of 2 gives 3 * 2 * 2 = 12; the fallback of 0 gives a diameter of
  // 0.
  return TThemeReads(theme).AttributeInt(key, attribute, 0) * 2 * rt::GetResourceScale();
}

// On a miss the generated bitmap is not returned directly: it goes to the host as a file and is
// read back, so a hit and a miss end in the same loading code.
TSkin GetCachedSkin(std::string_view name, const std::function<TSkin()>& generate, bool forceGenerate) {
  if (forceGenerate) return generate();
  auto manager = rt::GetUIThemeManager();
  // Every caller holds a theme from the host's manager; without one there is no cache to use.
  if (!manager) return generate();
  // Gives a path only when the host reports a hit, names a file and that file exists; an entry
  // whose file has gone counts as a miss and is generated again.
  auto findCached = [&]() -> std::string {
    std::string fileName;
    std::int32_t found = 0;
    OleCheck(manager->FindCachedFile(name, fileName, found));
    return found && !fileName.empty() && win::FileExists(fileName) ? fileName : std::string();
  };
  std::string fileName = findCached();
  if (fileName.empty()) {
    TSkin skin = generate();
    // A skin that could not be made is not cached, so the next request tries again.
    if (!skin) return nullptr;
    TTemporaryFile file(rt::NewTemporaryFileName());
    if (file.Name().empty()) return nullptr;
    // The skin file stays readable by this user only while it waits for the host to copy it; the mode is
    // set on the file made, opened to write, so neither a link planted at its name since nor another name's
    // file is taken.
    if (auto made = win::CreateFile(file.Name(), win::GENERIC_READ | win::GENERIC_WRITE,
                                    win::FILE_SHARE_READ | win::FILE_SHARE_WRITE, win::OPEN_EXISTING,
                                    win::FILE_FLAG_OPEN_REPARSE_POINT))
      made->SetPermissions(0600);
    skin->SaveToFile(file.Name());
    OleCheck(manager->AddCachedFile(name, file.Name()));
    // Asked again because the lasting copy has a path of the host's own, and the temporary file is
    // deleted at the end of this block, before the load below.
    fileName = findCached();
  }
  if (fileName.empty()) return nullptr;
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->LoadFromFile(fileName);
  // Set after loading, so that it applies to the picture just read. The early returns above hand
  // out the bitmap of generate() without this step.
  bitmap->SetAlphaFormat(vcl::afDefined);
  return bitmap;
}

TAbstractUIThemeLayoutGenerator::TAbstractUIThemeLayoutGenerator() = default;
TAbstractUIThemeLayoutGenerator::~TAbstractUIThemeLayoutGenerator() = default;

// A macro lets the call sit unevaluated inside the lambda until GetCachedSkin finds that it is
// needed. It reads a parameter named forceGenerate, which a method using it must have. Capture by
// reference is enough, as the lambda runs before GetCachedSkin returns.
#define QUENOR_CACHED(name, call) EmptyWhenNull(GetCachedSkin(name, [&] { return call; }, forceGenerate))

TSkin TAbstractUIThemeLayoutGenerator::GetSkin_ButtonTab(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("ButtonTab", CreateSkin_ButtonTab(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_CheckBox(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("CheckBox", CreateSkin_CheckBox(theme, true, 6, 1));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_CollapseGlyph(IUITheme& theme, const TSideArray& sides,
                                                             bool forceGenerate) {
  // Sides join in the order given: left then top makes "CollapseLeftTop", while top then left
  // makes "CollapseTopLeft" and a second cache entry. No sides at all leaves "Collapse".
  std::string name = "Collapse";
  for (TSide side : sides) name += SideName(side);
  return QUENOR_CACHED(name, CreateSkin_CollapseGlyph(theme, sides));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_Dropdown(IUITheme& theme, bool vertical, bool forceGenerate) {
  return QUENOR_CACHED("Dropdown", CreateSkin_Dropdown(theme, vertical));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_DropdownButton(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("DropdownButton", CreateSkin_DropdownButton(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_DropdownGlyph(IUITheme& theme, bool right, int state,
                                                             bool forceGenerate) {
  std::string name = "DropdownGlyph" + std::string(BoolName(right));
  // State 2 with right set gives "DropdownGlyphTrue2"; a negative state gives plain
  // "DropdownGlyphTrue".
  if (state >= 0) name += std::to_string(state);
  return QUENOR_CACHED(name, CreateSkin_DropdownGlyph(theme, right, state));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_EditorQuickButton(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("EditorQuickButton", CreateSkin_EditorQuickButton(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_EllipsisGlyph(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("EllipsisGlyph", CreateSkin_EllipsisGlyph(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridChecks(IUITheme& theme, bool full, bool forceGenerate) {
  return QUENOR_CACHED("GridChecks" + std::string(BoolName(full)), CreateSkin_CheckBox(theme, false, full ? 6 : 2, 0));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridDragging(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridDragging", CreateSkin_GridDragging(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridEditorGlyphs(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridEditorGlyphs", CreateSkin_GridEditorGlyphs(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridFilterGlyph(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridFilterGlyph", CreateSkin_GridFilterGlyph(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridIndicators(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridIndicators", CreateSkin_GridIndicators(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridSizeGrip(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridSizeGrip", CreateSkin_GridSizeGrip(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_GridSortGlyph(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("GridSortGlyph", CreateSkin_GridSortGlyph(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_HierarchyGlyphs(IUITheme& theme, bool full, int state,
                                                               bool forceGenerate) {
  std::string name = "Hierarchy" + std::string(BoolName(full));
  if (state >= 0) name += std::to_string(state);
  return QUENOR_CACHED(name, CreateSkin_HierarchyGlyphs(theme, full, state));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_InplaceEdit(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("InplaceEdit", CreateSkin_InplaceEdit(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_PanelCaptionGlyphs(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("PanelCaptionGlyphs", CreateSkin_PanelCaptionGlyphs(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_ProgressBar(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("ProgressBar", CreateSkin_ProgressBar(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_ProgressBody(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("ProgressBody", CreateSkin_ProgressBody(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_PushButton(IUITheme& theme, TPushButtonKind kind, bool forceGenerate) {
  return QUENOR_CACHED("PushButton" + std::string(PushButtonKindName(kind)), CreateSkin_PushButton(theme, kind));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_PushButtonSeparator(IUITheme& theme, bool full, bool forceGenerate) {
  return QUENOR_CACHED("PushButtonSeparator" + std::string(BoolName(full)), CreateSkin_PushButtonSeparator(theme, full));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_Radio(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("Radio", CreateSkin_Radio(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_ScrollArrows(IUITheme& theme, bool small, bool forceGenerate) {
  return QUENOR_CACHED("ScrollArrows" + std::string(BoolName(small)), CreateSkin_ScrollArrows(theme, small));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_ScrollThumb(IUITheme& theme, bool small, bool forceGenerate) {
  return QUENOR_CACHED("ScrollThumb" + std::string(BoolName(small)), CreateSkin_ScrollThumb(theme, small));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_SearchCancelGlyph(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("SearchCancel", CreateSkin_SearchCancelGlyph(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_SideBarArrow(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("SideBarArrow", CreateSkin_SideBarArrow(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_SpinArrows(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("SpinArrows", CreateSkin_SpinArrows(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_Tab(IUITheme& theme, std::string_view baseElement, bool top,
                                                   bool forceGenerate) {
  // The name starts with the caller's own text and has no fixed prefix, so a baseElement must not
  // produce the name of another skin: "ScrollThumb" with top set would give "ScrollThumbTrue",
  // which GetSkin_ScrollThumb uses.
  return QUENOR_CACHED(std::string(baseElement) + std::string(BoolName(top)), CreateSkin_Tab(theme, baseElement, top));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_TextBox(IUITheme& theme, bool vertical, bool forceGenerate) {
  return QUENOR_CACHED("TextBox", CreateSkin_TextBox(theme, vertical));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_TrackBar(IUITheme& theme, bool forceGenerate) {
  return QUENOR_CACHED("TrackBar", CreateSkin_TrackBar(theme));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_TrackThumb(IUITheme& theme, bool vertical, bool forceGenerate) {
  return QUENOR_CACHED("TrackThumb" + std::string(BoolName(vertical)), CreateSkin_TrackThumb(theme, vertical));
}
TSkin TAbstractUIThemeLayoutGenerator::GetSkin_TriangleArrows(IUITheme& theme, int size, TSide side,
                                                              bool forceGenerate) {
  return QUENOR_CACHED("TriangleArrow" + std::to_string(size) + std::string(SideName(side)),
                       CreateSkin_TriangleArrows(theme, size, side));
}

#undef QUENOR_CACHED

// The vcl:: prefix matters: without it the name would resolve to this method, which would call
// itself without end.
int TAbstractUIThemeLayoutGenerator::GetSystemMetrics(int index) { return vcl::GetSystemMetrics(index); }

bool TAbstractUIThemeLayoutGenerator::PaintWindowCaption(vcl::TCanvas&, const vcl::TRect&, TWindowFrameFlags) {
  return false;
}
bool TAbstractUIThemeLayoutGenerator::PaintWindowFrame(vcl::TCanvas&, const vcl::TRect&, TWindowFrameFlags, TSide) {
  return false;
}
bool TAbstractUIThemeLayoutGenerator::PaintSystemMenuButton(vcl::TCanvas&, const vcl::TRect&) { return false; }
bool TAbstractUIThemeLayoutGenerator::PaintSystemButton(vcl::TCanvas&, const vcl::TRect&, TCaptionButtonKind,
                                                        TCaptionButtonState) {
  return false;
}

// Builds the strip on first use and keeps it while the theme's identifier stays the same, so a
// change of values under an unchanged identifier is not picked up. The returned reference is valid
// until a call with another identifier replaces the object.
TUIElementParts& TAbstractUIThemeLayoutGenerator::SimpleButtonParts(IUITheme& theme) {
  TThemeReads reads(theme);
  std::string hrid = reads.HRID();
  if (FSimpleButtonParts && win::SameText(hrid, FThemeHRID)) return *FSimpleButtonParts;
  FSimpleButtonParts = std::make_unique<TUIElementParts>();
  FThemeHRID = hrid;
  TSkin parts = CreateSkin_PushButton(theme, pbkSimple);
  int corner = reads.AttributeInt("Button", "corner", 0);
  TSkin separator = CreateSkin_PushButtonSeparator(theme, false);
  // Without a parts bitmap there is no part size to take: the strip stays empty.
  int partSize = parts ? parts->Height() : 0;
  // The height was read beforehand because the moves leave parts and separator null. A corner of 3
  // at scale 2 passes 2 * (3 + 1) = 8.
  FSimpleButtonParts->Initialize(std::move(parts), std::move(separator), partSize,
                                 rt::GetResourceScale() * (corner + 1), false);
  return *FSimpleButtonParts;
}

void RegisterLayoutGenerator(std::string_view name, TAbstractUIThemeLayoutGeneratorClass generatorClass) {
  auto& registry = Registry();
  auto found = registry.find(name);
  // The assignment below frees the old instance, so a remembered pointer to it has to go first;
  // the next GetCurrentLayoutGenerator call then looks the theme up again.
  if (found != registry.end() && currentGenerator == found->second.FInstance.get()) currentGenerator = nullptr;
  registry[std::string(name)] = TLayoutGeneratorInfo{std::move(generatorClass), nullptr};
}

TAbstractUIThemeLayoutGenerator* GetLayoutGenerator(std::string_view name) {
  EnsureBuiltInGenerators();
  auto& registry = Registry();
  auto found = registry.find(name);
  if (found == registry.end()) found = registry.find(std::string_view("Dark"));
  if (found == registry.end()) return nullptr;
  auto& info = found->second;
  // An entry with an empty factory yields null, and a factory that returned null is asked again at
  // the next lookup.
  if (!info.FInstance && info.FClass) info.FInstance = info.FClass();
  return info.FInstance.get();
}

TAbstractUIThemeLayoutGenerator* GetCurrentLayoutGenerator() {
  // Only a found generator is remembered: with no manager, no theme or no generator, the next call
  // tries again. Once set, a later change of the host's theme does not alter the choice.
  if (currentGenerator) return currentGenerator;
  auto manager = rt::GetUIThemeManager();
  if (!manager) return nullptr;
  rt::ComPtr<IUITheme> theme;
  OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return nullptr;
  currentGenerator = GetLayoutGenerator(TThemeReads(*theme).Name());
  return currentGenerator;
}

// Drops only the pointer; the registry keeps its entries and their instances.
void ResetCurrentLayoutGeneratorForTesting() { currentGenerator = nullptr; }

}  // namespace theming
