/*
 * Builds one fixed table of document types and writes it to, or removes it from, the classes root
 * of the registry; two URL protocols are written in a similar way. DocumentFileTypes assembles the
 * table once from row arrays and number ranges, and DescriptionFromProgID derives the readable
 * text unless an exception supplies it. Registration and removal walk the same table, so a row
 * dropped from it is no longer cleaned up. The public writers choose the registry view first and
 * end their changes with one Commit. Removal judges a type by the folder CommandProgramFolder
 * finds in its stored open command.
 */
#include "extension/Manage_FileTypes.h"

#include <set>

#include "platform/core/process/ShellExecute.h"
#include "platform/core/settings/RegistryBatch.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/host/RegistryUtils.h"

namespace quenor::extension {

namespace {

// Registration swaps the placeholder for the quoted program path, while %1 stays for the shell to
// fill with the document's path. The quotes around %1 keep a path with blanks one argument.
constexpr std::string_view kCommandTemplate = "%QZV% \"%1\"";
constexpr std::string_view kPlaceholder = "%QZV%";
// Capital runs kept as one word in a description. An unlisted run falls apart into single letters:
// XYData would read X Y Data. The first match wins, so an entry that begins with another entry
// must stand before it.
constexpr const char* kAbbreviations[] = {"CUPL", "PCB", "PLD", "SVN", "NC"};

struct Row {
  const char* extension;
  const char* progID;
  const char* icon;
};

// Rows as the table lists them; ranges ("G1" to "G30") are filled in by DocumentFileTypes.
constexpr Row kRowsBeforeGerber[] = {
    {"Apr", "SorvaneApertureData", "Sorvane.ico"},
    {"Apt", "SorvaneApertureData", "Sorvane.ico"},
    {"Bas", "QuenorScriptDocument", "Script.ico"},
    {"BomDoc", "BomDocument", "BOM.ico"},
    {"Cam", "QuenorSorvaneDocument", "Sorvane.ico"},
    {"Ckt", "SimulationSubCircuit", "SimSubcircuit.ico"},
    {"CmpLib", "QuenorComponentLibrary", "CmpLib.ico"},
    {"CmpSync", "ComponentSyncConfig", "CmpSync.ico"},
    {"DBLib", "QuenorDatabaseLibraryFile", "ICON_DatabaseLib.ico"},
    {"DBLink", "QuenorDatabaseLinkFile", "ICON_DatabaseLink.ico"},
    {"DesWrk", "QuenorWorkspace", "ProjectGroup.ico"},
    {"Dot", "QuenorSchematicTemplate", "SchTemplate.ico"},
    {"Drc", "DesignRuleCheckReport", "Text.ico"},
    {"Drl", "SorvaneNCDrillBinaryData", "Sorvane.ico"},
    {"Drr", "QuenorNCDrillReportFile", "Text.ico"},
    {"DsnWrk", "QuenorProjectGroup", "ProjectGroup.ico"},
    {"DwfDot", "QuenorTesslerDocumentTemplate", "TesslerTemplate.ico"},
    {"DwsDot", "QuenorTesslerSheetTemplate", "TesslerTemplate.ico"},
};

// Extensions may share a ProgID: GDG, GG1 and GGG all name the same type. Each has its own dot
// key, but the ProgID's keys exist once, which removal has to allow for.
constexpr Row kRowsBetweenGerberRanges[] = {
    {"GBL", "SorvaneBottomLayerGerberData", "Sorvane.ico"},
    {"GBO", "SorvaneBottomOverlayGerberData", "Sorvane.ico"},
    {"GBP", "SorvaneBottomPasteMaskGerberData", "Sorvane.ico"},
    {"GBR", "SorvaneLayerGerberData", "Sorvane.ico"},
    {"GBS", "SorvaneBottomSolderMaskGerberData", "Sorvane.ico"},
    {"GD1", "SorvaneDrillDrawingLayerPairGerberData", "Sorvane.ico"},
    {"GDD", "SorvaneDrillDrawingLayerPairGerberData", "Sorvane.ico"},
    {"GDG", "SorvaneDrillGuideLayerPairGerberData", "Sorvane.ico"},
    {"GG1", "SorvaneDrillGuideLayerPairGerberData", "Sorvane.ico"},
    {"GGG", "SorvaneDrillGuideLayerPairGerberData", "Sorvane.ico"},
    {"GKO", "SorvaneKeepoutLayerGerberData", "Sorvane.ico"},
};

// Rows that share a ProgID need the same icon, as Rep and Rpt have: both write the one DefaultIcon
// key, and the later row wins.
constexpr Row kRowsAfterGerber[] = {
    {"GPB", "SorvaneBottomPadMasterGerberData", "Sorvane.ico"},
    {"GPT", "SorvaneTopPadMasterGerberData", "Sorvane.ico"},
    {"GTL", "SorvaneTopLayerGerberData", "Sorvane.ico"},
    {"GTO", "SorvaneTopOverlayGerberData", "Sorvane.ico"},
    {"GTP", "SorvaneTopPasteMaskGerberData", "Sorvane.ico"},
    {"GTS", "SorvaneTopSolderMaskGerberData", "Sorvane.ico"},
    {"IntLib", "QuenorCompiledLibrary", "IntegratedLibrary.ico"},
    {"LaxAn", "LogicAnalyserAnalogFile", "LogicAnalyserAnalog.ico"},
    {"LaxDig", "LogicAnalyserDigitalFile", "LogicAnalyser.ico"},
    {"Lib", "QuenorLibrary", "Library.ico"},
    {"LibPkg", "QuenorIntegratedLibraryPackage", "IntegratedLibrary.ico"},
    {"MbaDoc", "QuenorSystemAssembly", "MultiBoardAssembly.ico"},
    {"MbsDoc", "QuenorSystemDesigner", "SystemDesigner.ico"},
    {"Mdl", "SimulationModel", "SimModel.ico"},
    {"Net", "QuenorNetlistFile", "Netlist.ico"},
    {"Nsx", "SimulationNetlistDocument", "SimNetlist.ico"},
    {"OutJob", "QuenorOutputJobFile", "ICON_JobManager.ico"},
    {"Pcb", "BrevikPCBDocument", "Pcb.ico"},
    {"Pcb3d", "BrevikPCB3DFile", "Pcb3D.ico"},
    {"Pcb3dLib", "BrevikPCB3DLibrary", "Pcb3DLib.ico"},
    {"PcbDoc", "QuenorPCBDocument", "Pcb.ico"},
    {"PcbDwf", "QuenorTesslerDocument", "Tessler.ico"},
    {"PcbLib", "QuenorPCBLibrary", "PcbLib.ico"},
    {"Pld", "CUPLPLDFile", "Pld.ico"},
    {"PrjGrp", "QuenorProjectGroup", "ProjectGroup.ico"},
    {"PrjMbd", "QuenorSystemDesign", "SystemDesign.ico"},
    {"PrjPcb", "QuenorPCBProject", "PcbProject.ico"},
    {"PrjScr", "QuenorScriptProject", "Script.ico"},
    {"PrjHar", "QuenorHarnessProject", "HarnessProject.ico"},
    {"PrtSync", "PartSyncConfig", "CmpSync.ico"},
    {"PvLib", "QuenorPadViaLibrary", "PvLib.ico"},
    {"Pwl", "SimulationPiecewiseLinearDescription", "Text.ico"},
    {"Rep", "ReportFile", "Text.ico"},
    {"Rpt", "ReportFile", "Text.ico"},
    {"Sch", "QuenorSchematicDocument", "Sch.ico"},
    {"SchDoc", "QuenorSchematicDocument", "Sch.ico"},
    {"SchDot", "QuenorSchematicTemplate", "SchTemplate.ico"},
    {"SchLib", "QuenorSchematicLibrary", "SchLib.ico"},
    {"WirDoc", "QuenorHarnessWiringDiagram", "HarnessWiring.ico"},
    {"LdrDoc", "QuenorHarnessLayoutDocument", "HarnessLayout.ico"},
    {"HarDwf", "QuenorHarnessTesslerDocument", "Tessler.ico"},
    {"Stackup", "QuenorLayerStackDocument", "Pcb.ico"},
    {"Sdf", "QuenorSimulationDataFile", "AdvSim.ico"},
    {"Si", "CUPLSimulationInputFile", "Text.ico"},
    {"So", "DigitalWaveformFile", "Wave.ico"},
    {"SrcDoc", "QuenorScriptDocument", "Script.ico"},
    {"SvnDBLib", "QuenorSVNDatabaseLibraryFile", "SVNDatabaseLib.ico"},
    {"Tcl", "QuenorScriptDocument", "Script.ico"},
    {"WirDot", "QuenorHarnessWiringDiagramTemplate", "HarWirTemplate.ico"},
    {"LdrDot", "QuenorHarnessLayoutDocumentTemplate", "HarLdrTemplate.ico"},
};

// Looked up by extension, yet the text is stored under the ProgID. For a ProgID with several
// extensions each would need an entry, or the last row's text would stand.
struct DescriptionException {
  const char* extension;
  const char* description;
};
constexpr DescriptionException kDescriptionExceptions[] = {
    {"Ckt", "Simulation Sub-Circuit"},
    {"CmpSync", "Components Synchronization Configuration File"},
    {"MbaDoc", "Quenor Multi-board Assembly"},
    {"MbsDoc", "Quenor Multi-board Schematic"},
    {"PrjMbd", "Quenor Multi-board Design Project"},
    {"PrtSync", "Custom Parts Provider Synchronization Configuration File"},
};

// Plain ASCII ranges: independent of the locale and defined for negative char values, unlike the C
// library's isupper family.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TDocumentFileType MakeType(std::string extension, std::string progID, std::string_view icon) {
  std::string description;
  // The match is case-sensitive, so an exception must spell the extension exactly as its row does.
  for (const auto& exception : kDescriptionExceptions)
    if (extension == exception.extension) description = exception.description;
  if (description.empty()) description = DescriptionFromProgID(progID);
  return {std::move(extension), std::move(progID), std::move(description),
          "System\\DocumentIcons\\" + std::string(icon), std::string(kCommandTemplate)};
}

template <std::size_t N>
void Append(std::vector<TDocumentFileType>& types, const Row (&rows)[N]) {
  for (const auto& row : rows) types.push_back(MakeType(row.extension, row.progID, row.icon));
}

// Numbers run from 1 to count inclusive, without leading zeros. Prefix G with MidLayer gives, at i
// = 2, extension G2 and ProgID SorvaneMidLayer2GerberData.
void AppendRange(std::vector<TDocumentFileType>& types, std::string_view prefix, int count,
                 std::string_view layerWord) {
  for (int i = 1; i <= count; ++i)
    types.push_back(MakeType(std::string(prefix) + std::to_string(i),
                             "Sorvane" + std::string(layerWord) + std::to_string(i) + "GerberData", "Sorvane.ico"));
}

// Must run before the first OpenKey, as the access mask with its view flag and the root key govern
// the keys opened afterwards.
win::TRegistry& OpenClassesRoot(win::TRegistry& registry, const engine::TQuenorProductInstallation& install) {
  registry.SetAccess(win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(install.IsWin64));
  registry.SetRootKey(win::HKEY_CLASSES_ROOT);
  return registry;
}

// The empty value name addresses the key's default value, where the shell looks for a ProgID,
// description, icon or command. Throwing on a failed open keeps the caller from reaching its
// Commit.
void WriteDefault(win::TRegistry& registry, const std::string& key, std::string_view value) {
  if (!registry.OpenKey("\\" + key, true)) throw win::ERegistryException("Failed to create key " + key);
  registry.WriteString("", value);
  registry.CloseKey();
}

// Opens without creating, so a lookup leaves no new key behind. A missing key and an empty default
// both give an empty string, which removal takes as no command.
std::string ReadDefault(win::TRegistry& registry, const std::string& key) {
  std::string value;
  if (registry.OpenKey("\\" + key, false)) {
    value = registry.ReadString("");
    registry.CloseKey();
  }
  return value;
}

// Finds the placeholder without regard to case. The inserted text is not scanned again, so a
// program path that happens to contain the placeholder stays intact.
std::string ReplacePlaceholder(std::string_view command, std::string_view replacement) {
  std::string result;
  for (std::size_t i = 0; i < command.size();) {
    if (i + kPlaceholder.size() <= command.size() && win::SameText(command.substr(i, kPlaceholder.size()), kPlaceholder)) {
      result += replacement;
      i += kPlaceholder.size();
    } else {
      result += command[i++];
    }
  }
  return result;
}

}  // namespace

// Cuts the name into words from left to right, taking at least one character per turn, so the loop
// ends for any input. BrevikPCB3DFile becomes Brevik, PCB, 3D and File; an empty ProgID gives an
// empty text.
std::string DescriptionFromProgID(std::string_view progID) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < progID.size();) {
    std::size_t end = i + 1;
    bool abbreviation = false;
    for (std::string_view known : kAbbreviations) {
      // A lower-case letter after the abbreviation means its last capital starts the next word: in
      // PCBoard the B belongs to Board, so PCB is not taken there.
      if (progID.substr(i).starts_with(known) && (i + known.size() == progID.size() || !IsLower(progID[i + known.size()]))) {
        end = i + known.size();
        abbreviation = true;
        break;
      }
    }
    if (!abbreviation) {
      if (IsDigit(progID[i])) {
        while (end < progID.size() && IsDigit(progID[end])) ++end;
        // A D joins the digits only at the end of the name or before a capital. 3DLibrary yields
        // 3D, whereas 3Data yields 3 and Data.
        if (end < progID.size() && progID[end] == 'D' && (end + 1 == progID.size() || IsUpper(progID[end + 1]))) ++end;
      } else {
        while (end < progID.size() && IsLower(progID[end])) ++end;
      }
    }
    words.emplace_back(progID.substr(i, end - i));
    i = end;
  }
  std::string description;
  for (const auto& word : words) description += (description.empty() ? "" : " ") + word;
  return description;
}

// Built on the first call, thread-safe as a local static, and kept until the program ends, so
// callers may hold the reference.
const std::vector<TDocumentFileType>& DocumentFileTypes() {
  static const std::vector<TDocumentFileType> types = [] {
    std::vector<TDocumentFileType> result;
    Append(result, kRowsBeforeGerber);
    AppendRange(result, "G", 30, "MidLayer");
    Append(result, kRowsBetweenGerberRanges);
    AppendRange(result, "GM", 16, "MechanicalLayer");
    AppendRange(result, "GP", 16, "InternalPlaneLayer");
    Append(result, kRowsAfterGerber);
    return result;
  }();
  return types;
}

// mainExe is a bare file name, joined to the programs folder. Each row points its extension at the
// ProgID, then fills in the ProgID's description, icon and open command.
void RegisterDocumentFileTypes(const engine::TQuenorProductInstallation& install, std::string_view mainExe) {
  win::TRegistry registry;
  OpenClassesRoot(registry, install);
  const std::string programs = rt::IncludeTrailingPathDelimiter(install.ProgramsInstallPath);
  // Quoted, so that a folder with a blank cannot start another program.
  const std::string program = "\"" + programs + std::string(mainExe) + "\"";
  // One commit for the whole table, and a failure part-way leaves no half-registered types.
  win::RegistryBatch batch;
  for (const auto& type : DocumentFileTypes()) {
    WriteDefault(registry, "." + type.Extension, type.ProgID);
    WriteDefault(registry, type.ProgID, type.Description);
    WriteDefault(registry, type.ProgID + "\\DefaultIcon", programs + type.Icon);
    if (!type.Command.empty())
      WriteDefault(registry, type.ProgID + "\\shell\\open\\command", ReplacePlaceholder(type.Command, program));
  }
  batch.Commit();
  // Sent after the commit, so that the shell rereads associations that are already in place.
  win::SHChangeNotify(win::SHCNE_ASSOCCHANGED, win::SHCNF_IDLIST);
}

std::string CommandProgramFolder(std::string_view command) {
  std::string_view program;
  if (command.starts_with('"')) {
    const auto close = command.find('"', 1);
    // The text starts at index 1, hence the length close - 1: in "C:\Q\X.exe" the closing quote is
    // at 11, leaving ten characters. Without a closing quote the rest of the command is taken.
    program = command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  } else {
    // Unquoted: the program ends where its quoted argument begins, else at the first blank.
    auto end = command.find(" \"");
    // C:\My Apps\X.exe "%1" is cut before the quote, which keeps the blank in the folder;
    // C:\Q\X.exe %1 is cut at its blank. With no blank the whole command is the program.
    if (end == std::string_view::npos) end = command.find(' ');
    program = command.substr(0, end);
  }
  return rt::ExtractFilePath(program);
}

// The stored command decides, not the table alone: if another build has since registered a type
// for itself, the command names that build's folder and the ProgID's tree stays.
void UnregisterDocumentFileTypes(const engine::TQuenorProductInstallation& install) {
  win::TRegistry registry;
  OpenClassesRoot(registry, install);
  // One call per tree: the class library's key-by-key deletion costs a transaction per key.
  win::HKEY classesRoot = nullptr;
  // RegDeleteTree takes no access mask, so the registry view has to come in through this handle,
  // opened with the mask the TRegistry object uses. If the open fails, nothing is removed.
  if (win::RegOpenKeyEx(win::HKEY_CLASSES_ROOT, "", 0, registry.Access(), &classesRoot) != win::ERROR_SUCCESS) return;
  const win::UniqueHKEY classes(classesRoot);
  auto deleteTree = [&](const std::string& key) { win::RegDeleteTree(classes.get(), key); };
  const std::string programs = rt::IncludeTrailingPathDelimiter(install.ProgramsInstallPath);
  std::set<std::string, win::TextLessNoCase> removed;
  win::RegistryBatch batch;
  for (const auto& type : DocumentFileTypes()) {
    const std::string extensionKey = "." + type.Extension;
    // Read before this row's deletions, since deleting the ProgID's tree takes the command with
    // it.
    const std::string command = ReadDefault(registry, type.ProgID + "\\shell\\open\\command");
    // Whole folders are compared, both with a trailing delimiter, so a program in a subfolder of
    // the programs folder does not match.
    if (!command.empty() && win::SameText(CommandProgramFolder(command), programs)) {
      deleteTree(extensionKey);
      deleteTree(type.ProgID);
      // Apr and Apt share SorvaneApertureData. The Apr row deletes the type and records it here;
      // at Apt the command is gone, and this record lets the branch below clear .Apt.
      removed.insert(type.ProgID);
    } else if (removed.contains(type.ProgID) && win::SameText(ReadDefault(registry, extensionKey), type.ProgID)) {
      // A later row of a type this pass removed: its extension still names the removed type.
      deleteTree(extensionKey);
    }
  }
  batch.Commit();
  win::SHChangeNotify(win::SHCNE_ASSOCCHANGED, win::SHCNF_IDLIST);
}

// exePath is the program's path as given, not a name to be joined to the programs folder. Both
// protocols start this program and pass it the URL as one argument.
void RegisterURLProtocols(const engine::TQuenorProductInstallation& install, std::string_view exePath) {
  struct Protocol {
    const char* key;
    const char* text;
  };
  constexpr Protocol kProtocols[] = {{"QZVProcess", "URL:QZV Process Protocol"}, {"QZV", "URL:QZV Protocol"}};
  win::TRegistry registry;
  OpenClassesRoot(registry, install);
  const std::string quoted = "\"" + std::string(exePath) + "\"";
  win::RegistryBatch batch;
  for (const auto& protocol : kProtocols) {
    const std::string key = protocol.key;
    if (!registry.OpenKey("\\" + key, true)) throw win::ERegistryException("Failed to create key " + key);
    registry.WriteString("", protocol.text);
    // Windows takes a class key for a URL scheme when a value of this name is present; the value
    // itself may be empty.
    registry.WriteString("URL Protocol", "");
    registry.CloseKey();
    // The number after the comma is a zero-based icon index, so this picks the program's second
    // icon.
    WriteDefault(registry, key + "\\DefaultIcon", quoted + ",1");
    WriteDefault(registry, key + "\\shell\\open\\command", quoted + " \"%1\"");
  }
  batch.Commit();
}

}  // namespace quenor::extension
