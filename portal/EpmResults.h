/*
 * Declares what the board-production queries return. Most results are thin classes over
 * TPortalListResult, which supplies the record list, the execution date and the field table, so
 * each adds only a name, an identity and its constructor and destructor. TEPM_BoardDetails and
 * TEPM_ClassInfo hold several lists and therefore build on TWireClass and TPortalResult directly,
 * with tables of their own. In all of them the items are held as portal interfaces, and
 * PortalObjectOf turns one back into its record class.
 */
#pragma once
// The results of the board-production queries: a list of one record kind per query, the board details
// (boards with their test results) and the class information (every kind at once, and attachments).
#include <string_view>

#include "portal/EpmRecords.h"
#include "portal/PrtRecords.h"

namespace quenor::portal {

// These derive from IPRT_Result, while the record identities derive from IPRT_Object, so a result
// and the records inside it answer to different interfaces. Each GUID must stay unique.
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_AssemblyBatches, IPRT_Result, "{B5B06B50-1AFB-43B1-ABB8-171BE5061CE1}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_BoardKinds, IPRT_Result, "{C7EC4813-DF09-4FED-839A-B7F97BA79F66}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_Boards, IPRT_Result, "{BEA331A6-5AD7-489B-8929-44897A0539D5}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_ConfigurationInstructions, IPRT_Result, "{F7B4EA5B-A188-4BA1-8EF3-7E91BE36B575}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_OwnershipCertificates, IPRT_Result, "{2A8AA66D-D0A8-4A69-B377-A07FA14A2538}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_ProductionSites, IPRT_Result, "{B17AD6E9-FF29-4941-A774-761A41D62922}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_ProductionStations, IPRT_Result, "{2F95FC7C-2434-4B99-8092-631960F228A8}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_StationConfigurations, IPRT_Result, "{B5C6D455-4E2B-4610-8DA3-E45E88015C22}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestElements, IPRT_Result, "{2DD75377-DE1C-46CA-8687-59E83E484843}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestEquipmentClasses, IPRT_Result, "{E35CA0A8-9F52-44F5-B24D-0B99A413C582}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestEquipmentUsages, IPRT_Result, "{B3BD01DE-80C2-4CD4-9EF8-B1F6C5DAC315}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestInstructions, IPRT_Result, "{2910266A-C350-4F57-861E-03AD994CF3FE}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestResults, IPRT_Result, "{E9980F87-D55F-47A7-8D1A-AE3EF5366D0F}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_TestStages, IPRT_Result, "{FB3F9ED0-383A-4831-A8AC-226E50B651CA}");
QUENOR_PORTAL_IDENTITY(IResult_GetEPM_Tests, IPRT_Result, "{F4AAA67E-1804-4F0B-AB87-D1B88C834BA6}");
// The identities of the two combined results, which follow the same pattern though their names
// lack the IResult prefix.
QUENOR_PORTAL_IDENTITY(IEPM_BoardDetails, IPRT_Result, "{DADE5FE1-988A-4855-8838-9744415784A4}");
QUENOR_PORTAL_IDENTITY(IEPM_ClassInfo, IPRT_Result, "{6B74B1B4-F907-47D3-80B9-A4524344FB46}");

// The three template arguments are the class itself, its identity and the record class of its
// items. The last one decides which items are written and, through WireTypeOf, the type name they
// are given, so it must match the query.
class TResult_GetEPM_AssemblyBatches
    : public TPortalListResult<TResult_GetEPM_AssemblyBatches, IResult_GetEPM_AssemblyBatches, TEPM_AssemblyBatch> {
 public:
  // The base template is shared by all the list results, so the text that names this particular
  // one has to come from the class itself.
  static constexpr std::string_view ClassName = "TResult_GetEPM_AssemblyBatches";
  // The constructor is declared here and defaulted in the source file, as for the other results
  // below.
  TResult_GetEPM_AssemblyBatches();
  ~TResult_GetEPM_AssemblyBatches() override;
};

class TResult_GetEPM_BoardKinds
    : public TPortalListResult<TResult_GetEPM_BoardKinds, IResult_GetEPM_BoardKinds, TEPM_BoardKind> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_BoardKinds";
  TResult_GetEPM_BoardKinds();
  ~TResult_GetEPM_BoardKinds() override;
};

// Returns boards alone. When their test results are wanted alongside, TEPM_BoardDetails holds both
// lists.
class TResult_GetEPM_Boards : public TPortalListResult<TResult_GetEPM_Boards, IResult_GetEPM_Boards, TEPM_Board> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_Boards";
  TResult_GetEPM_Boards();
  ~TResult_GetEPM_Boards() override;
};

// Returns the steps as a flat list, so steps of different configurations can stand side by side.
// Group them by fConfigurationGUID and order them by fIndex, read as a number.
class TResult_GetEPM_ConfigurationInstructions
    : public TPortalListResult<TResult_GetEPM_ConfigurationInstructions, IResult_GetEPM_ConfigurationInstructions,
                               TEPM_ConfigurationInstruction> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_ConfigurationInstructions";
  TResult_GetEPM_ConfigurationInstructions();
  ~TResult_GetEPM_ConfigurationInstructions() override;
};

// Each item names a board and an owner account by GUID only, so showing either by name takes a
// further lookup.
class TResult_GetEPM_OwnershipCertificates
    : public TPortalListResult<TResult_GetEPM_OwnershipCertificates, IResult_GetEPM_OwnershipCertificates,
                               TEPM_OwnershipCertificate> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_OwnershipCertificates";
  TResult_GetEPM_OwnershipCertificates();
  ~TResult_GetEPM_OwnershipCertificates() override;
};

class TResult_GetEPM_ProductionSites
    : public TPortalListResult<TResult_GetEPM_ProductionSites, IResult_GetEPM_ProductionSites, TEPM_ProductionSite> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_ProductionSites";
  TResult_GetEPM_ProductionSites();
  ~TResult_GetEPM_ProductionSites() override;
};

// Stations refer to their site by GUID, so the sites have to be obtained separately, for example
// through TResult_GetEPM_ProductionSites.
class TResult_GetEPM_ProductionStations
    : public TPortalListResult<TResult_GetEPM_ProductionStations, IResult_GetEPM_ProductionStations,
                               TEPM_ProductionStation> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_ProductionStations";
  TResult_GetEPM_ProductionStations();
  ~TResult_GetEPM_ProductionStations() override;
};

// Items here have lists of their own for instructions and equipment, so this result can be two
// levels deep, unlike its neighbours.
class TResult_GetEPM_StationConfigurations
    : public TPortalListResult<TResult_GetEPM_StationConfigurations, IResult_GetEPM_StationConfigurations,
                               TEPM_StationConfiguration> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_StationConfigurations";
  TResult_GetEPM_StationConfigurations();
  ~TResult_GetEPM_StationConfigurations() override;
};

// Each element points to a stage and to a test, so the full picture needs the stages and the tests
// as well.
class TResult_GetEPM_TestElements
    : public TPortalListResult<TResult_GetEPM_TestElements, IResult_GetEPM_TestElements, TEPM_TestElement> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestElements";
  TResult_GetEPM_TestElements();
  ~TResult_GetEPM_TestElements() override;
};

class TResult_GetEPM_TestEquipmentClasses
    : public TPortalListResult<TResult_GetEPM_TestEquipmentClasses, IResult_GetEPM_TestEquipmentClasses,
                               TEPM_TestEquipmentClass> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestEquipmentClasses";
  TResult_GetEPM_TestEquipmentClasses();
  ~TResult_GetEPM_TestEquipmentClasses() override;
};

// Usages are the links between configurations and equipment, distinct from the equipment classes
// returned by the result above.
class TResult_GetEPM_TestEquipmentUsages
    : public TPortalListResult<TResult_GetEPM_TestEquipmentUsages, IResult_GetEPM_TestEquipmentUsages,
                               TEPM_TestEquipmentUsage> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestEquipmentUsages";
  TResult_GetEPM_TestEquipmentUsages();
  ~TResult_GetEPM_TestEquipmentUsages() override;
};

// Like the configuration steps, these arrive flat and are grouped by their parent, here fTestGUID.
class TResult_GetEPM_TestInstructions
    : public TPortalListResult<TResult_GetEPM_TestInstructions, IResult_GetEPM_TestInstructions, TEPM_TestInstruction> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestInstructions";
  TResult_GetEPM_TestInstructions();
  ~TResult_GetEPM_TestInstructions() override;
};

// Each item carries the GUIDs of its test and board, and the station fields of the run.
class TResult_GetEPM_TestResults
    : public TPortalListResult<TResult_GetEPM_TestResults, IResult_GetEPM_TestResults, TEPM_TestResult> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestResults";
  TResult_GetEPM_TestResults();
  ~TResult_GetEPM_TestResults() override;
};

// Stages of different board kinds can share the list, so filter by fBoardKindGUID before ordering
// by index.
class TResult_GetEPM_TestStages
    : public TPortalListResult<TResult_GetEPM_TestStages, IResult_GetEPM_TestStages, TEPM_TestStage> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_TestStages";
  TResult_GetEPM_TestStages();
  ~TResult_GetEPM_TestStages() override;
};

class TResult_GetEPM_Tests : public TPortalListResult<TResult_GetEPM_Tests, IResult_GetEPM_Tests, TEPM_Test> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetEPM_Tests";
  TResult_GetEPM_Tests();
  ~TResult_GetEPM_Tests() override;
};

// Has no execution date, since it does not go through TPortalListResult and declares only its two
// lists.
class TEPM_BoardDetails : public ws::TWireClass<TEPM_BoardDetails, TPRT_ResultData>,
                          public TPortalResult<TEPM_BoardDetails, IEPM_BoardDetails> {
 public:
  static constexpr std::string_view ClassName = "TEPM_BoardDetails";
  TEPM_BoardDetails();
  ~TEPM_BoardDetails() override;
  // Must be declared here because no base template supplies a table for a result with more than
  // one list.
  static const ws::TWireFields<TEPM_BoardDetails>& Fields();
  TPortalObjectList fBoards;
  TPortalObjectList fTestResults;
};

// Gathers the record kinds in flat lists that refer to each other by GUID. For example, a test
// element is resolved by finding its fTestStageGUID among fTestStages and its fTestGUID among
// fTests.
class TEPM_ClassInfo : public ws::TWireClass<TEPM_ClassInfo, TPRT_ResultData>,
                       public TPortalResult<TEPM_ClassInfo, IEPM_ClassInfo> {
 public:
  static constexpr std::string_view ClassName = "TEPM_ClassInfo";
  TEPM_ClassInfo();
  ~TEPM_ClassInfo() override;
  static const ws::TWireFields<TEPM_ClassInfo>& Fields();
  // The members share one type, so only their names and the table in Fields() tell them apart.
  // Keep the two in step when adding or renaming a list.
  TPortalObjectList fBoards;
  TPortalObjectList fBoardKinds;
  TPortalObjectList fProductionSites;
  TPortalObjectList fProductionStations;
  TPortalObjectList fTestEquipmentClasses;
  TPortalObjectList fTestEquipmentUsages;
  TPortalObjectList fStationConfigurations;
  TPortalObjectList fConfigurationInstructions;
  TPortalObjectList fAssemblyBatches;
  TPortalObjectList fTestStages;
  TPortalObjectList fTestElements;
  TPortalObjectList fTests;
  TPortalObjectList fTestResults;
  TPortalObjectList fTestInstructions;
  TPortalObjectList fOwnershipCertificates;
  // The one list whose items are not board-production records: its class, TPRT_Attachment, is not
  // declared in EpmRecords.h.
  TPortalObjectList fAttachments;
};

}  // namespace quenor::portal
