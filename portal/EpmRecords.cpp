/*
 * Describes how each board-production record is laid out on the wire, as a table that binds a C++
 * member to an element name and a value type. A record's Fields() builds its table on the first
 * call and afterwards returns a reference to that same table, so the tables are shared and never
 * change once built. Boards and test results first list their own fields and then take a common
 * block of station fields from one helper. A station configuration also refers to two other record
 * kinds as the items of its nested lists.
 */
#include "portal/EpmRecords.h"

#include <utility>

namespace quenor::portal {

using ws::TWireFields;
using ws::WireBoolean;
using ws::WireDateTime;
using ws::WireEnum;
using ws::WireInteger;
using ws::WireKindList;
using ws::WireString;

namespace {

// C must derive from TEPM_StationFields, because the block holds pointers to members of that base
// and they have to convert to pointers into C. Any other record type fails to compile here.
template <class C>
void AppendStationFields(TWireFields<C>& Fields) {
  using S = TEPM_StationFields;
  // The array lives only for this call, but its element names are string literals, so the string
  // views copied out of it stay valid for the whole run of the program.
  const std::pair<std::string S::*, std::string_view> block[] = {
      {&S::fStationGUID, "StationGUID"},
      {&S::fStationName, "StationName"},
      {&S::fSessionGUID, "SessionGUID"},
      {&S::fSessionName, "SessionName"},
      {&S::fOperatorGUID, "OperatorGUID"},
      {&S::fOperatorName, "OperatorName"},
      {&S::fAddress_HDD, "Address_HDD"},
      {&S::fAddress_MAC, "Address_MAC"},
      {&S::fAddress_IP, "Address_IP"},
      {&S::fComputerName, "ComputerName"},
      {&S::fComputerUserName, "ComputerUserName"},
      {&S::fComputerDomainName, "ComputerDomainName"},
  };
  // C is named explicitly because the compiler would otherwise deduce TEPM_StationFields from the
  // member pointer and make a field for the base, which does not belong in a table for C.
  for (const auto& [member, element] : block) Fields.push_back(WireString<C>(member, element));
}

}  // namespace

const TWireFields<TEPM_Board>& TEPM_Board::Fields() {
  using C = TEPM_Board;
  // The table is const, so the station fields have to be added while it is still the local
  // variable inside the lambda. The language runs this initialiser once, even when several threads
  // make the first call together.
  static const TWireFields<C> fields = [] {
    TWireFields<C> own{
        WireString(&C::fBoardInstanceName, "BoardInstanceName"),
        WireString(&C::fBoardKindGUID, "BoardKindGUID"),
        WireString(&C::fBoardKindName, "BoardKindName"),
        WireString(&C::fBoardBatchGUID, "BoardBatchGUID"),
        WireString(&C::fBoardBatchName, "BoardBatchName"),
        WireString(&C::fUniqueID, "UniqueID"),
    };
    // Appending after the braces puts the station block last: the board's 6 own fields come first,
    // StationGUID is the 7th entry and ComputerDomainName the 18th.
    AppendStationFields(own);
    return own;
  }();
  return fields;
}

// IdMethod needs more than an element name: WireEnum also takes the enum's type name and its table
// of value names, so a change to the enum has to be carried into that table.
const TWireFields<TEPM_BoardKind>& TEPM_BoardKind::Fields() {
  using C = TEPM_BoardKind;
  static const TWireFields<C> fields{
      WireString(&C::fBoardKindName, "BoardKindName"),
      WireString(&C::fDesignItemID, "DesignItemID"),
      WireString(&C::fDescription, "Description"),
      WireInteger(&C::fVendorID, "VendorID"),
      WireString(&C::fPictureGUID, "PictureGUID"),
      WireEnum(&C::fIdMethod, "IdMethod", "BoardIdentificationMethod", BoardIdentificationMethodNames),
  };
  return fields;
}

const TWireFields<TEPM_OwnershipCertificate>& TEPM_OwnershipCertificate::Fields() {
  using C = TEPM_OwnershipCertificate;
  static const TWireFields<C> fields{
      WireString(&C::fOwnershipCertificateName, "OwnershipCertificateName"),
      WireString(&C::fOwnerAccountGUID, "OwnerAccountGUID"),
      WireString(&C::fBoardGUID, "BoardGUID"),
      WireDateTime(&C::fCreatedDate, "CreatedDate"),
  };
  return fields;
}

const TWireFields<TEPM_ProductionSite>& TEPM_ProductionSite::Fields() {
  using C = TEPM_ProductionSite;
  static const TWireFields<C> fields{
      WireString(&C::fSiteName, "SiteName"),
      WireString(&C::fSiteAccountGUID, "SiteAccountGUID"),
  };
  return fields;
}

// StationName and ComputerName are listed directly, because a production station takes just these
// and not the whole block that AppendStationFields adds.
const TWireFields<TEPM_ProductionStation>& TEPM_ProductionStation::Fields() {
  using C = TEPM_ProductionStation;
  static const TWireFields<C> fields{
      WireString(&C::fStationName, "StationName"),
      WireString(&C::fSiteGUID, "SiteGUID"),
      WireString(&C::fComputerName, "ComputerName"),
  };
  return fields;
}

// In each WireKindList the template argument gives the C++ type of the items and the last string
// gives their name on the wire. The two describe the same kind and must be changed together.
const TWireFields<TEPM_StationConfiguration>& TEPM_StationConfiguration::Fields() {
  using C = TEPM_StationConfiguration;
  static const TWireFields<C> fields{
      WireString(&C::fConfigurationName, "ConfigurationName"),
      WireKindList<TEPM_ConfigurationInstruction>(&C::fInstructions, "Instructions", "EPM_ConfigurationInstruction"),
      WireKindList<TEPM_TestEquipmentUsage>(&C::fEquipment, "Equipment", "EPM_TestEquipmentUsage"),
  };
  return fields;
}

// Index is bound as text, not as an integer. Compared as strings, 10 comes before 2, so code that
// sorts by it has to convert it first.
const TWireFields<TEPM_ConfigurationInstruction>& TEPM_ConfigurationInstruction::Fields() {
  using C = TEPM_ConfigurationInstruction;
  static const TWireFields<C> fields{
      WireString(&C::fInstructionNo, "InstructionNo"),
      WireString(&C::fConfigurationGUID, "ConfigurationGUID"),
      WireString(&C::fDetail, "Detail"),
      WireString(&C::fIndex, "Index"),
  };
  return fields;
}

const TWireFields<TEPM_TestEquipmentClass>& TEPM_TestEquipmentClass::Fields() {
  using C = TEPM_TestEquipmentClass;
  static const TWireFields<C> fields{
      WireString(&C::fTestEquipmentClassName, "TestEquipmentClassName"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fPictureGUID, "PictureGUID"),
  };
  return fields;
}

const TWireFields<TEPM_TestEquipmentUsage>& TEPM_TestEquipmentUsage::Fields() {
  using C = TEPM_TestEquipmentUsage;
  static const TWireFields<C> fields{
      WireString(&C::fInstanceName, "InstanceName"),
      WireString(&C::fStationConfigurationGUID, "StationConfigurationGUID"),
      WireString(&C::fTestEquipmentGUID, "TestEquipmentGUID"),
  };
  return fields;
}

const TWireFields<TEPM_AssemblyBatch>& TEPM_AssemblyBatch::Fields() {
  using C = TEPM_AssemblyBatch;
  static const TWireFields<C> fields{
      WireString(&C::fInstanceName, "InstanceName"),
      WireString(&C::fSiteGUID, "SiteGUID"),
      WireString(&C::fBoardKindGUID, "BoardKindGUID"),
      WireEnum(&C::fBatchStatus, "BatchStatus", "AssemblyBatchStatus", AssemblyBatchStatusNames),
  };
  return fields;
}

// TestStatus is free text here, unlike BatchStatus in TEPM_AssemblyBatch, which goes through an
// enum and its name table.
const TWireFields<TEPM_Test>& TEPM_Test::Fields() {
  using C = TEPM_Test;
  static const TWireFields<C> fields{
      WireString(&C::fTestClassName, "TestClassName"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fTestFunction, "TestFunction"),
      WireString(&C::fTestStatus, "TestStatus"),
      WireString(&C::fPassConditions, "PassConditions"),
      WireString(&C::fStationConfigurationGUID, "StationConfigurationGUID"),
  };
  return fields;
}

const TWireFields<TEPM_TestStage>& TEPM_TestStage::Fields() {
  using C = TEPM_TestStage;
  static const TWireFields<C> fields{
      WireString(&C::fStageName, "StageName"),
      WireString(&C::fBoardKindGUID, "BoardKindGUID"),
      WireString(&C::fIndex, "Index"),
  };
  return fields;
}

// The Board, Hard and Soft variants are not symmetrical: device and filename exist for all three,
// address only for Board and Soft, and location only for Board. Code that loops over the variants
// cannot assume a full set.
const TWireFields<TEPM_TestElement>& TEPM_TestElement::Fields() {
  using C = TEPM_TestElement;
  static const TWireFields<C> fields{
      WireString(&C::fInstanceName, "InstanceName"),
      WireString(&C::fTestStageGUID, "TestStageGUID"),
      WireString(&C::fTestGUID, "TestGUID"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fIndex, "Index"),
      WireString(&C::fDownloadDevice_Board, "DownloadDevice_Board"),
      WireString(&C::fDownloadDevice_Hard, "DownloadDevice_Hard"),
      WireString(&C::fDownloadDevice_Soft, "DownloadDevice_Soft"),
      WireString(&C::fDownloadFilename_Board, "DownloadFilename_Board"),
      WireString(&C::fDownloadFilename_Hard, "DownloadFilename_Hard"),
      WireString(&C::fDownloadFilename_Soft, "DownloadFilename_Soft"),
      WireString(&C::fDownloadAddress_Board, "DownloadAddress_Board"),
      WireString(&C::fDownloadAddress_Soft, "DownloadAddress_Soft"),
      WireString(&C::fDownloadLocation_Board, "DownloadLocation_Board"),
      WireBoolean(&C::fDownloadFlashWrite, "DownloadFlashWrite"),
      WireBoolean(&C::fDownloadReset, "DownloadReset"),
      WireEnum(&C::fKind, "Kind", "TestElementKind", TestElementKindNames),
      WireInteger(&C::fTestIdentifier, "TestIdentifier"),
      WireString(&C::fScriptFileName, "ScriptFileName"),
      WireString(&C::fScriptParameters, "ScriptParameters"),
  };
  return fields;
}

const TWireFields<TEPM_TestInstruction>& TEPM_TestInstruction::Fields() {
  using C = TEPM_TestInstruction;
  static const TWireFields<C> fields{
      WireString(&C::fInstructionNo, "InstructionNo"),
      WireString(&C::fTestGUID, "TestGUID"),
      WireString(&C::fDetail, "Detail"),
      WireString(&C::fIndex, "Index"),
  };
  return fields;
}

// Built like the board table: 4 own fields, then the 12 station fields, so 16 entries with
// StationGUID as the 5th.
const TWireFields<TEPM_TestResult>& TEPM_TestResult::Fields() {
  using C = TEPM_TestResult;
  static const TWireFields<C> fields = [] {
    TWireFields<C> own{
        WireString(&C::fInstanceName, "InstanceName"),
        WireString(&C::fTestGUID, "TestGUID"),
        WireString(&C::fBoardGUID, "BoardGUID"),
        WireString(&C::fTestResult, "TestResult"),
    };
    AppendStationFields(own);
    return own;
  }();
  return fields;
}
TEPM_Board::TEPM_Board() = default;
TEPM_Board::~TEPM_Board() = default;
// Because the constructor is defaulted here and not in the class, writing TEPM_BoardKind{} does
// not zero the members first. A plain number or enum member such as fVendorID or fIdMethod starts
// with a known value only if the class gives it an initialiser.
TEPM_BoardKind::TEPM_BoardKind() = default;
TEPM_BoardKind::~TEPM_BoardKind() = default;
TEPM_OwnershipCertificate::TEPM_OwnershipCertificate() = default;
TEPM_OwnershipCertificate::~TEPM_OwnershipCertificate() = default;
TEPM_ProductionSite::TEPM_ProductionSite() = default;
TEPM_ProductionSite::~TEPM_ProductionSite() = default;
TEPM_ProductionStation::TEPM_ProductionStation() = default;
TEPM_ProductionStation::~TEPM_ProductionStation() = default;
TEPM_StationConfiguration::TEPM_StationConfiguration() = default;
TEPM_StationConfiguration::~TEPM_StationConfiguration() = default;
TEPM_ConfigurationInstruction::TEPM_ConfigurationInstruction() = default;
TEPM_ConfigurationInstruction::~TEPM_ConfigurationInstruction() = default;
TEPM_TestEquipmentClass::TEPM_TestEquipmentClass() = default;
TEPM_TestEquipmentClass::~TEPM_TestEquipmentClass() = default;
TEPM_TestEquipmentUsage::TEPM_TestEquipmentUsage() = default;
TEPM_TestEquipmentUsage::~TEPM_TestEquipmentUsage() = default;
TEPM_AssemblyBatch::TEPM_AssemblyBatch() = default;
TEPM_AssemblyBatch::~TEPM_AssemblyBatch() = default;
TEPM_Test::TEPM_Test() = default;
TEPM_Test::~TEPM_Test() = default;
TEPM_TestStage::TEPM_TestStage() = default;
TEPM_TestStage::~TEPM_TestStage() = default;
TEPM_TestElement::TEPM_TestElement() = default;
TEPM_TestElement::~TEPM_TestElement() = default;
TEPM_TestInstruction::TEPM_TestInstruction() = default;
TEPM_TestInstruction::~TEPM_TestInstruction() = default;
TEPM_TestResult::TEPM_TestResult() = default;
TEPM_TestResult::~TEPM_TestResult() = default;

}  // namespace quenor::portal
