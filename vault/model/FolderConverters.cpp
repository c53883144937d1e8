/*
 * Converts folders, operations, data folders and their related records between wire records and
 * model objects. Simple fields travel through static tables that pair a setter, a getter and a
 * wire member, or are set by hand; child records are then converted one by one and added to their
 * parent. Folders and folder parameters go both ways, the other kinds are only read from the wire.
 * Lists of content types and folder types are also filtered against fixed GUID lists, which are
 * built once on first use and only read afterwards.
 */
#include "vault/model/FolderConverters.h"

#include <algorithm>
#include <span>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/text/Text.h"
#include "vault/model/ConverterTable.h"

namespace quenor::vault {

using namespace converter;
namespace wire = ::vault::proxy;

namespace {

// A content type missing here is dropped by ConvertToULB_ContentTypeList, so a new type must be
// added before it can reach the model. Order and letter case of the entries don't matter, as the
// lookup list is upper-cased and sorted when it is built.
constexpr std::string_view KnownContentTypes[] = {
    "CB3C11C4-E317-11DF-B822-12313F0024A2", "4CA36109-6D59-4C66-8F48-F874769D26CE",
    "0D12F8DC-E60C-11DF-B822-12313F0024A2", "0C520D2A-E60C-11DF-B822-12313F0024A2",
    "CB09A478-E317-11DF-B822-12313F0024A2", "CB6F2064-E317-11DF-B822-12313F0024A2",
    "CB55DA5A-E317-11DF-B822-12313F0024A2", "CB22DA24-E317-11DF-B822-12313F0024A2",
    "CB8A2ED6-E317-11DF-B822-12313F0024A2", "864DA83E-1A67-4025-B131-2693EB12AAC6",
    "DBFEA7B9-79E6-49F3-9107-9C259A6B26DE", "777CFFF9-196A-4223-8E9D-5ADC4DAEDD79",
    "5BD1A559-DFAC-47AA-8F8F-3BCD7B78C628", "B953ABBB-897D-493B-96D2-85DABE1896C4",
    "D26647D6-2546-4945-852E-CDE06B7E55AD", "36B32E15-6A40-4361-A520-530F8F88E4D8",
    "0502BBD3-F70C-4433-9350-5399DA61301F", "CF332978-0B52-4C68-96D3-C08953FA6EEE",
    "E7A7EE4E-DBDC-4997-A540-238752C22516", "AF3131C3-D4E7-446B-9AB4-E602454698AC",
    "BE8AD047-6E27-492B-A6D4-89F83F75E362", "FC1A77C8-015E-41BE-8C61-DDB93FE93299",
    "16C6919C-C9B4-49F1-B756-7133C0A6963D", "5DBCBABD-C8B7-4158-850A-F7E10F815E3C",
    "19E39963-FD10-4768-ACBD-9D56DCD17ECC", "563CF1D7-BC13-4252-B278-28F6135636BC",
};

// Plays the same part for ConvertToULB_FolderTypeList. The two lists are separate: a GUID listed
// only as a content type is not accepted as a folder type.
constexpr std::string_view KnownFolderTypes[] = {
    "14F7EA81-A709-46CE-A26B-750842B63CF0", "28E8A24F-56A4-4384-93B1-BEC0FB2687AD",
    "53BD8448-E207-438A-9662-5EEB050EBDA9", "89B6B381-D64E-456E-BF2A-E08CBB186A84",
    "9CE1FFE6-E60A-11DF-B822-12313F0024A2", "CA868FAC-E317-11DF-B822-12313F0024A2",
    "CA9FB298-E317-11DF-B822-12313F0024A2", "CAEF4CC2-E317-11DF-B822-12313F0024A2",
    "CAD5ABFA-E317-11DF-B822-12313F0024A2", "6F88FE8D-EA44-4A12-AA14-209931C6EBA9",
    "2543D354-6DAF-4B5C-9FB9-4641B18D5AD9", "7617B559-57AF-408F-B3CD-C79971E45EFF",
    "D401A12E-572D-4E10-B9BA-1032379166F1", "861DF1C7-58E5-4615-802A-9BAEDDA38FAA",
    "84554CF2-0163-42A3-8BDF-8DEB5A952913", "EF23E378-FE60-467B-B44C-59B0416A2059",
    "6882944C-14E2-4567-9632-CA496E0F46C6", "F4AAB530-FDFE-4327-B7CD-2D8532F81E8D",
    "FE0B1914-B24C-48AD-B1E4-959F05D93254", "3893BDB4-A89C-477A-B5BB-D4D52E424DF1",
    "AF814A4D-BFB7-4C2E-ABD5-479EF0A03DDC", "F1BC5252-E4AD-481A-81D8-18F3169E9C4A",
    "7676A6A2-E325-4EA2-A627-200B29ED7DB5", "9A7DAAEA-CA99-43D5-B8B4-FCAB074F82AD",
    "CB449B31-5EA7-460D-BA8D-03E27DE04F84",
};

// Sorted upper-case texts: a lookup upper-cases its GUID and searches.
struct TKnownTypeLists {
  std::vector<std::string> ContentTypes;
  std::vector<std::string> FolderTypes;
};

std::vector<std::string> SortedUpper(std::span<const std::string_view> Entries) {
  std::vector<std::string> list;
  // Upper-casing has to come before the sort. Sorting mixed-case text first could leave the result
  // out of order for the binary search, because lower-case letters sort after upper-case ones in
  // ASCII.
  for (auto entry : Entries) list.push_back(win::AsciiUpperCase(entry));
  std::sort(list.begin(), list.end());
  return list;
}

// Guards the one-time fill of KnownTypes. Callers that arrive during the fill wait for it to end,
// and if the fill throws, the flag stays unset and the next call tries again.
std::once_flag KnownTypesBuilt;
TKnownTypeLists KnownTypes;

const TKnownTypeLists& KnownTypeLists() {
  // Every lookup passes through here, so no caller has to run InitKnownTypeLists beforehand; an
  // early call only moves the cost of building the lists. After it returns, the lists can be read
  // without a lock because nothing changes them again.
  InitKnownTypeLists();
  return KnownTypes;
}

bool Contains(const std::vector<std::string>& List, std::string_view GUID) {
  // The searched text gets the same upper-casing as the list, so
  // "cb3c11c4-e317-11df-b822-12313f0024a2" finds the first content type. Apart from case the match
  // is exact: the same GUID inside braces is not found.
  return std::binary_search(List.begin(), List.end(), win::AsciiUpperCase(GUID));
}

}  // namespace

void InitKnownTypeLists() {
  std::call_once(KnownTypesBuilt, [] {
    KnownTypes.ContentTypes = SortedUpper(KnownContentTypes);
    KnownTypes.FolderTypes = SortedUpper(KnownFolderTypes);
  });
}

bool IsKnownContentType(std::string_view GUID) { return Contains(KnownTypeLists().ContentTypes, GUID); }
bool IsKnownFolderType(std::string_view GUID) { return Contains(KnownTypeLists().FolderTypes, GUID); }

namespace {

template <class M, class W>
const TConverterTable<M, W>& FolderTable() {
  // Built once for each pair of model and wire types, on the first call, and shared by both
  // directions. IsShared is listed twice, once per direction, so it is still handled once each
  // way: ahead of Attributes when reading and after Weight when writing. IsActive is marked for
  // reading only, so a change to it in the model is not sent back by this table.
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetParentFolderGUID, &M::GetParentFolderGUID, &W::fParentFolderGUID),
      Text<M, W>(&M::SetFolderTypeGUID, &M::GetFolderTypeGUID, &W::fFolderTypeGUID),
      Text<M, W>(&M::SetDescription, &M::GetDescription, &W::fDescription),
      Flag<M, W>(&M::SetIsShared, &M::GetIsShared, &W::fIsShared, TTravel::FromWire),
      Integer<M, W>(&M::SetAttributes, &M::GetAttributes, &W::fAttributes),
      Integer<M, W>(&M::SetWeight, &M::GetWeight, &W::fWeight),
      Flag<M, W>(&M::SetIsShared, &M::GetIsShared, &W::fIsShared, TTravel::ToWire),
      Text<M, W>(&M::SetSharedName, &M::GetSharedName, &W::fSharedName),
      Integer<M, W>(&M::SetSharingControl, &M::GetSharingControl, &W::fSharingControl),
      Flag<M, W>(&M::SetIsActive, &M::GetIsActive, &W::fIsActive, TTravel::FromWire),
  };
  return table;
}

template <class M, class W>
const TConverterTable<M, W>& FolderParameterTable() {
  // Serves both directions, so a field added here is read and written alike.
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetFolderGUID, &M::GetFolderGUID, &W::fFolderGUID),
      Text<M, W>(&M::SetDefaultValue, &M::GetDefaultValue, &W::fDefaultValue),
  };
  return table;
}

template <class M, class W>
const TConverterTable<M, W>& OperationTable() {
  // IsShared needs a single entry here, unlike in the folder table, since it carries no direction
  // mark.
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetParentOperationGUID, &M::GetParentOperationGUID, &W::fParentOperationGUID),
      Text<M, W>(&M::SetDescription, &M::GetDescription, &W::fDescription),
      Flag<M, W>(&M::SetIsShared, &M::GetIsShared, &W::fIsShared),
      Integer<M, W>(&M::SetAttributes, &M::GetAttributes, &W::fAttributes),
      Text<M, W>(&M::SetSharedName, &M::GetSharedName, &W::fSharedName),
      Integer<M, W>(&M::SetSharingControl, &M::GetSharingControl, &W::fSharingControl),
  };
  return table;
}

template <class M, class W>
const TConverterTable<M, W>& DataFileTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetOwnerGUID, &M::GetOwnerGUID, &W::fOwnerGUID),
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Text<M, W>(&M::SetDataFolderGUID, &M::GetDataFolderGUID, &W::fDataFolderGUID),
      Text<M, W>(&M::SetHash, &M::GetHash, &W::fHash),
      Text<M, W>(&M::SetLocation, &M::GetLocation, &W::fLocation),
  };
  return table;
}

// Folder types, content types and languages: the record, its HRID again and its description.
template <class M, class W>
void AssignDescribed(M& Dest, const W& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetDescription(Source.fDescription);
}

// Only the types the system knows are converted.
template <class W, class Convert>
void AppendKnownTypes(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source, bool (*IsKnown)(std::string_view),
                      Convert convert) {
  // A null list adds nothing and leaves Dest as it was. Results are appended, so entries already
  // in Dest stay in front.
  if (!Source) return;
  for (const auto& item : *Source) {
    const auto& record = wire::WireOf<W>(item);
    // The GUID is tested before converting, so no object is created for an unknown type. Skipped
    // records are not reported: three records with an unknown one in the middle add two objects,
    // the first and the third, in that order.
    if (IsKnown(record.fGUID)) Dest.push_back(AsObject(convert(record)));
  }
}

}  // namespace

// Sub-folders are not sent: a folder tree travels one folder at a time.
void AssignToVQZ_Folder(IULB_Folder& Source, wire::TVQZ_Folder& Dest) {
  To(FolderTable<IULB_Folder, wire::TVQZ_Folder>(), Source, Dest);
  // Parameters are fetched by index from the model, as the interface offers a count and a getter.
  // Access rights are not written here, though the reading side takes them.
  EachToWire([&] { return Source.GetParameterCount(); }, [&](int i) { return Source.GetParameter(i); },
             Dest.fFolderParameters, ConvertToVQZ_FolderParameter);
}

void AssignFromVQZ_Folder(IULB_Folder& Dest, const wire::TVQZ_Folder& Source) {
  From(FolderTable<IULB_Folder, wire::TVQZ_Folder>(), Dest, Source);
  // Access rights are separate from the field table and are applied only when reading, so they
  // need their own call.
  AssignAccessRights(Dest, Source.fAccessRights);
  EachFromWire<wire::TVQZ_FolderParameter>(
      Source.fFolderParameters, [&](rt::ComPtr<IULB_FolderParameter> parameter) { Dest.AddParameter(parameter); },
      ConvertToULB_FolderParameter);
  // Sub-folders use the same converter as the folder itself, so a nested record yields a nested
  // model tree. This differs from sending: a folder read with two sub-folders and then written
  // back carries its parameters but not those two.
  EachFromWire<wire::TVQZ_Folder>(
      Source.fSubFolders, [&](rt::ComPtr<IULB_Folder> folder) { Dest.AddSubFolder(folder); }, ConvertToULB_Folder);
}

void AssignToVQZ_FolderParameter(IULB_FolderParameter& Source, wire::TVQZ_FolderParameter& Dest) {
  To(FolderParameterTable<IULB_FolderParameter, wire::TVQZ_FolderParameter>(), Source, Dest);
}

void AssignFromVQZ_FolderParameter(IULB_FolderParameter& Dest, const wire::TVQZ_FolderParameter& Source) {
  From(FolderParameterTable<IULB_FolderParameter, wire::TVQZ_FolderParameter>(), Dest, Source);
}

void AssignFromVQZ_FolderType(IULB_FolderType& Dest, const wire::TVQZ_FolderType& Source) {
  // Folder types, content types and languages share one helper, so a change to AssignDescribed
  // affects all three.
  AssignDescribed(Dest, Source);
}
void AssignFromVQZ_ContentType(IULB_ContentType& Dest, const wire::TVQZ_ContentType& Source) {
  AssignDescribed(Dest, Source);
}
void AssignFromVQZ_Language(IULB_Language& Dest, const wire::TVQZ_Language& Source) { AssignDescribed(Dest, Source); }

void AssignFromVQZ_Operation(IULB_Operation& Dest, const wire::TVQZ_Operation& Source) {
  From(OperationTable<IULB_Operation, wire::TVQZ_Operation>(), Dest, Source);
  AssignAccessRights(Dest, Source.fAccessRights);
  // Parameters are added before sub-operations. Nothing here clears Dest first, so children are
  // added to an object that is expected to be new.
  EachFromWire<wire::TVQZ_OperationParameter>(
      Source.fOperationParameters,
      [&](rt::ComPtr<IULB_OperationParameter> parameter) { Dest.AddParameter(parameter); },
      ConvertToULB_OperationParameter);
  EachFromWire<wire::TVQZ_Operation>(
      Source.fSubOperations, [&](rt::ComPtr<IULB_Operation> operation) { Dest.AddSubOperation(operation); },
      ConvertToULB_Operation);
}

void AssignFromVQZ_OperationParameter(IULB_OperationParameter& Dest, const wire::TVQZ_OperationParameter& Source) {
  // No table is used for this record: the common object part is taken over first, then its three
  // own fields.
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetHRID(Source.fHRID);
  Dest.SetOperationGUID(Source.fOperationGUID);
  Dest.SetParameterValue(Source.fParameterValue);
}

void AssignFromVQZ_DataFolder(IULB_DataFolder& Dest, const wire::TVQZ_DataFolder& Source) {
  AssignFromVQZ_Object(Dest, Source);
  Dest.SetParentDataFolderGUID(Source.fParentDataFolderGUID);
  Dest.SetOwnerGUID(Source.fOwnerGUID);
  // Files and nested folders are kept in separate wire lists and go to separate add methods. Each
  // nested folder passes through the data folder converter again, bringing its own files with it.
  EachFromWire<wire::TVQZ_DataFile>(
      Source.fDataFiles, [&](rt::ComPtr<IULB_DataFile> file) { Dest.AddFile(file); }, ConvertToULB_DataFile);
  EachFromWire<wire::TVQZ_DataFolder>(
      Source.fDataFolders, [&](rt::ComPtr<IULB_DataFolder> folder) { Dest.AddFolder(folder); },
      ConvertToULB_DataFolder);
}

void AssignFromVQZ_DataFile(IULB_DataFile& Dest, const wire::TVQZ_DataFile& Source) {
  From(DataFileTable<IULB_DataFile, wire::TVQZ_DataFile>(), Dest, Source);
}

// Folder and FolderParameter use the macro for both directions because both have an assign
// function each way; the rest have only a reading one. FolderType and ContentType get no list
// macro, as their list functions below are written by hand to apply the filter.
QUENOR_VAULT_CREATORS(Folder, IULB_Folder, TULB_Folder)
QUENOR_VAULT_LISTS(Folder, IULB_Folder)
QUENOR_VAULT_CREATORS(FolderParameter, IULB_FolderParameter, TULB_FolderParameter)
QUENOR_VAULT_FROM_WIRE_CREATOR(FolderType, IULB_FolderType, TULB_FolderType)
QUENOR_VAULT_FROM_WIRE_CREATOR(ContentType, IULB_ContentType, TULB_ContentTypeObject)
QUENOR_VAULT_FROM_WIRE_CREATOR(Language, IULB_Language, TULB_Language)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(Language)
QUENOR_VAULT_FROM_WIRE_CREATOR(Operation, IULB_Operation, TULB_Operation)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(Operation)
QUENOR_VAULT_FROM_WIRE_CREATOR(OperationParameter, IULB_OperationParameter, TULB_OperationParameter)
QUENOR_VAULT_FROM_WIRE_CREATOR(DataFolder, IULB_DataFolder, TULB_DataFolder)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(DataFolder)
QUENOR_VAULT_FROM_WIRE_CREATOR(DataFile, IULB_DataFile, TULB_DataFile)
QUENOR_VAULT_FROM_WIRE_LIST_DEFINITION(DataFile)

void ConvertToULB_ContentTypeList(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source) {
  // The predicate and the record type must belong together: passing the folder type check here
  // would drop content types whose GUIDs are not in that other list.
  AppendKnownTypes<wire::TVQZ_ContentType>(Dest, Source, IsKnownContentType,
                                           [](const wire::TVQZ_ContentType& record) { return ConvertToULB_ContentType(record); });
}

void ConvertToULB_FolderTypeList(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source) {
  // Dest may grow by fewer entries than Source holds, so positions in the two lists need not
  // match.
  AppendKnownTypes<wire::TVQZ_FolderType>(Dest, Source, IsKnownFolderType,
                                          [](const wire::TVQZ_FolderType& record) { return ConvertToULB_FolderType(record); });
}

}  // namespace quenor::vault
