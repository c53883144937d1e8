/*
 * Supplies the field tables of the two results that hold several lists, and the constructors and
 * destructors of all the results declared in the header. Each table ties a list member to its
 * element name, its item type name and the record class accepted in it. The single-list query
 * results have no table here because they inherit one from TPortalListResult.
 */
#include "portal/EpmResults.h"

namespace quenor::portal {

using ws::TWireFields;
using ws::WireKindList;

// Pairs boards with test results as two separate lists. Nothing nests a result under its board, so
// a reader matches them through the result's fBoardGUID.
const TWireFields<TEPM_BoardDetails>& TEPM_BoardDetails::Fields() {
  using C = TEPM_BoardDetails;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. C++ makes this initialisation happen once even when several threads call at the same
  // time.
  static const TWireFields<C> fields{
      WireKindList<TEPM_Board>(&C::fBoards, "Boards", "EPM_Board"),
      WireKindList<TEPM_TestResult>(&C::fTestResults, "TestResults", "EPM_TestResult"),
  };
  return fields;
}

// Lists every record kind of this group, plus attachments. A new kind needs a member in the class
// and an entry here, otherwise its list is not carried.
const TWireFields<TEPM_ClassInfo>& TEPM_ClassInfo::Fields() {
  using C = TEPM_ClassInfo;
  // All the members have the same list type, so the compiler cannot tell when an entry names the
  // wrong record class. Pairing fTests with TEPM_TestStage would compile, yet the tests in that
  // list would be left out on writing. The item type name is the class name without its leading T,
  // so TEPM_Board becomes EPM_Board.
  static const TWireFields<C> fields{
      WireKindList<TEPM_Board>(&C::fBoards, "Boards", "EPM_Board"),
      WireKindList<TEPM_BoardKind>(&C::fBoardKinds, "BoardKinds", "EPM_BoardKind"),
      WireKindList<TEPM_ProductionSite>(&C::fProductionSites, "ProductionSites", "EPM_ProductionSite"),
      WireKindList<TEPM_ProductionStation>(&C::fProductionStations, "ProductionStations", "EPM_ProductionStation"),
      WireKindList<TEPM_TestEquipmentClass>(&C::fTestEquipmentClasses, "TestEquipmentClasses",
                   "EPM_TestEquipmentClass"),
      WireKindList<TEPM_TestEquipmentUsage>(&C::fTestEquipmentUsages, "TestEquipmentUsages", "EPM_TestEquipmentUsage"),
      WireKindList<TEPM_StationConfiguration>(&C::fStationConfigurations, "StationConfigurations",
                   "EPM_StationConfiguration"),
      WireKindList<TEPM_ConfigurationInstruction>(&C::fConfigurationInstructions, "ConfigurationInstructions",
                   "EPM_ConfigurationInstruction"),
      WireKindList<TEPM_AssemblyBatch>(&C::fAssemblyBatches, "AssemblyBatches", "EPM_AssemblyBatch"),
      WireKindList<TEPM_TestStage>(&C::fTestStages, "TestStages", "EPM_TestStage"),
      WireKindList<TEPM_TestElement>(&C::fTestElements, "TestElements", "EPM_TestElement"),
      WireKindList<TEPM_Test>(&C::fTests, "Tests", "EPM_Test"),
      WireKindList<TEPM_TestResult>(&C::fTestResults, "TestResults", "EPM_TestResult"),
      WireKindList<TEPM_TestInstruction>(&C::fTestInstructions, "TestInstructions", "EPM_TestInstruction"),
      WireKindList<TEPM_OwnershipCertificate>(&C::fOwnershipCertificates, "OwnershipCertificates",
                   "EPM_OwnershipCertificate"),
      WireKindList<TPRT_Attachment>(&C::fAttachments, "Attachments", "PRT_Attachment"),
  };
  return fields;
}

// Defaulted here and not in the header, so the code that builds and destroys these objects is
// generated in this file instead of in each file that includes the header. A new result class
// needs its pair here too, or the program fails to link.
TResult_GetEPM_AssemblyBatches::TResult_GetEPM_AssemblyBatches() = default;
TResult_GetEPM_AssemblyBatches::~TResult_GetEPM_AssemblyBatches() = default;
TResult_GetEPM_BoardKinds::TResult_GetEPM_BoardKinds() = default;
TResult_GetEPM_BoardKinds::~TResult_GetEPM_BoardKinds() = default;
TResult_GetEPM_Boards::TResult_GetEPM_Boards() = default;
TResult_GetEPM_Boards::~TResult_GetEPM_Boards() = default;
TResult_GetEPM_ConfigurationInstructions::TResult_GetEPM_ConfigurationInstructions() = default;
TResult_GetEPM_ConfigurationInstructions::~TResult_GetEPM_ConfigurationInstructions() = default;
TResult_GetEPM_OwnershipCertificates::TResult_GetEPM_OwnershipCertificates() = default;
TResult_GetEPM_OwnershipCertificates::~TResult_GetEPM_OwnershipCertificates() = default;
TResult_GetEPM_ProductionSites::TResult_GetEPM_ProductionSites() = default;
TResult_GetEPM_ProductionSites::~TResult_GetEPM_ProductionSites() = default;
TResult_GetEPM_ProductionStations::TResult_GetEPM_ProductionStations() = default;
TResult_GetEPM_ProductionStations::~TResult_GetEPM_ProductionStations() = default;
TResult_GetEPM_StationConfigurations::TResult_GetEPM_StationConfigurations() = default;
TResult_GetEPM_StationConfigurations::~TResult_GetEPM_StationConfigurations() = default;
TResult_GetEPM_TestElements::TResult_GetEPM_TestElements() = default;
TResult_GetEPM_TestElements::~TResult_GetEPM_TestElements() = default;
TResult_GetEPM_TestEquipmentClasses::TResult_GetEPM_TestEquipmentClasses() = default;
TResult_GetEPM_TestEquipmentClasses::~TResult_GetEPM_TestEquipmentClasses() = default;
TResult_GetEPM_TestEquipmentUsages::TResult_GetEPM_TestEquipmentUsages() = default;
TResult_GetEPM_TestEquipmentUsages::~TResult_GetEPM_TestEquipmentUsages() = default;
TResult_GetEPM_TestInstructions::TResult_GetEPM_TestInstructions() = default;
TResult_GetEPM_TestInstructions::~TResult_GetEPM_TestInstructions() = default;
TResult_GetEPM_TestResults::TResult_GetEPM_TestResults() = default;
TResult_GetEPM_TestResults::~TResult_GetEPM_TestResults() = default;
TResult_GetEPM_TestStages::TResult_GetEPM_TestStages() = default;
TResult_GetEPM_TestStages::~TResult_GetEPM_TestStages() = default;
TResult_GetEPM_Tests::TResult_GetEPM_Tests() = default;
TResult_GetEPM_Tests::~TResult_GetEPM_Tests() = default;
// These two have no execution date to initialise, only their lists, which their own default
// constructors set up.
TEPM_BoardDetails::TEPM_BoardDetails() = default;
TEPM_BoardDetails::~TEPM_BoardDetails() = default;
TEPM_ClassInfo::TEPM_ClassInfo() = default;
TEPM_ClassInfo::~TEPM_ClassInfo() = default;

}  // namespace quenor::portal
