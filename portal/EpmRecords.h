/*
 * Declares the data classes for board-production records, each a C++ class of public fields paired
 * with an interface that adds only a GUID. ws::TWireClass gives a record its wire side on top of
 * TPRT_ObjectData, and TPortalRecord gives it the interface side. Both take the record class
 * itself as a template argument. Records point to each other through GUID strings, not pointers,
 * so following a link means finding the other record in a list. A caller holding only an interface
 * gets to the fields through PortalObjectOf, which yields null when the object is of another
 * class.
 */
#pragma once
// The board-production records: boards and their kinds, ownership certificates, sites, stations and their
// configurations, test equipment, assembly batches, tests with their stages, elements and instructions,
// and test results. One field table each; enumerations travel as their value names.
#include <cstdint>
#include <string>
#include <string_view>

#include "portal/PortalIdentities.h"

namespace quenor::portal {

// Each line defines a class derived from IPRT_Object whose Iid is built at compile time from the
// GUID text. A query tells interfaces apart by that GUID alone, so a new record needs a fresh one,
// and changing an existing one breaks callers that ask for the old value.
QUENOR_PORTAL_IDENTITY(IEPM_Board, IPRT_Object, "{870691F3-904B-406F-9325-BD4E28E740F1}");
QUENOR_PORTAL_IDENTITY(IEPM_BoardKind, IPRT_Object, "{C8960E14-D2C4-42A9-849F-04C33BE8FD64}");
QUENOR_PORTAL_IDENTITY(IEPM_OwnershipCertificate, IPRT_Object, "{3511C28D-05CA-41B1-A793-1E0A5B62E488}");
QUENOR_PORTAL_IDENTITY(IEPM_ProductionSite, IPRT_Object, "{B3D00237-4567-44B6-8A79-253425D1881F}");
QUENOR_PORTAL_IDENTITY(IEPM_ProductionStation, IPRT_Object, "{9C17135A-5D1D-45C6-8349-EF6627C58E14}");
QUENOR_PORTAL_IDENTITY(IEPM_StationConfiguration, IPRT_Object, "{7CC09BD9-A1ED-4676-A732-CD62236D2902}");
QUENOR_PORTAL_IDENTITY(IEPM_ConfigurationInstruction, IPRT_Object, "{A237A47A-00B9-4B98-B95C-3990DCE42975}");
QUENOR_PORTAL_IDENTITY(IEPM_TestEquipmentClass, IPRT_Object, "{754F9FA5-CFD0-4DC4-BB39-92E468A50381}");
QUENOR_PORTAL_IDENTITY(IEPM_TestEquipmentUsage, IPRT_Object, "{0C56F1A2-F92F-4757-B94B-DB4325579EEB}");
QUENOR_PORTAL_IDENTITY(IEPM_AssemblyBatch, IPRT_Object, "{5D5E0EBD-F95D-4432-B66A-05E06AA77817}");
QUENOR_PORTAL_IDENTITY(IEPM_Test, IPRT_Object, "{FC4FCAED-2498-4719-BE89-964A24000EC8}");
QUENOR_PORTAL_IDENTITY(IEPM_TestStage, IPRT_Object, "{E008C362-6974-4B76-89C2-E203A5778937}");
QUENOR_PORTAL_IDENTITY(IEPM_TestElement, IPRT_Object, "{F24B9A80-DBE4-42E4-AB9D-0141879275B4}");
QUENOR_PORTAL_IDENTITY(IEPM_TestInstruction, IPRT_Object, "{863BCCDB-DDAE-40B5-81B8-128ACF0B2EAD}");
QUENOR_PORTAL_IDENTITY(IEPM_TestResult, IPRT_Object, "{56918517-00BD-4DA6-BA06-63CF510C4C89}");

// Values count up from 0 in the order written, so eTestElement_OneWireProg is 2 and its name is
// the third in TestElementKindNames. Insert, move or remove a value in both places together. There
// is no unknown value here, unlike in the two enumerations below.
enum class TTestElementKind : std::uint8_t {
  eTestElement_Download,
  eTestElement_ManualTest,
  eTestElement_OneWireProg,
  eTestElement_BoardRegistration,
  eTestElement_TestInitiation,
  eTestElement_RecordTestResults,
  eTestElement_RunTestScript,
};
// The compiler joins the two literals into one string, so the bar that ends the first one is
// needed. Without it the fourth and fifth names would fuse into
// eTestElement_BoardRegistrationeTestElement_TestInitiation, leaving six names for seven values.
inline constexpr std::string_view TestElementKindNames =
    "eTestElement_Download|eTestElement_ManualTest|eTestElement_OneWireProg|eTestElement_BoardRegistration|"
    "eTestElement_TestInitiation|eTestElement_RecordTestResults|eTestElement_RunTestScript";

// Zero is the unknown status, so a batch whose status was never filled in is not mistaken for an
// open or a closed one.
enum class TAssemblyBatchStatus : std::uint8_t {
  eAssemblyBatch_Unknown,
  eAssemblyBatch_Open,
  eAssemblyBatch_Closed,
};
// Holds one name per status, in the order of the values: position 0 is Unknown, 1 is Open and 2 is
// Closed.
inline constexpr std::string_view AssemblyBatchStatusNames =
    "eAssemblyBatch_Unknown|eAssemblyBatch_Open|eAssemblyBatch_Closed";

// Zero again means unknown, which is the value a new TEPM_BoardKind starts with.
enum class TBoardIdentificationMethod : std::uint8_t {
  eIdBy_Unknown,
  eIdBy_OneWire,
  eIdBy_Barcode,
  eIdBy_FTDI_EEPROM,
  eIdBy_UNIO_EEPROM,
};
// The five names follow the order of the enumeration and must match its spelling, because the name
// is what travels.
inline constexpr std::string_view BoardIdentificationMethodNames =
    "eIdBy_Unknown|eIdBy_OneWire|eIdBy_Barcode|eIdBy_FTDI_EEPROM|eIdBy_UNIO_EEPROM";

// Where and by whom a board was registered or tested: boards and test results carry these twelve
// fields in the same order after their own.
struct TEPM_StationFields {
  // This struct has no interface or field table of its own. Its members become direct members of
  // TEPM_Board and TEPM_TestResult, so a field added here appears in both classes, and both of
  // their tables have to be considered. Station, session and operator each pair a GUID with a
  // name, so a record can be shown without looking up the other one.
  std::string fStationGUID;
  std::string fStationName;
  std::string fSessionGUID;
  std::string fSessionName;
  std::string fOperatorGUID;
  std::string fOperatorName;
  std::string fAddress_HDD;
  std::string fAddress_MAC;
  std::string fAddress_IP;
  std::string fComputerName;
  std::string fComputerUserName;
  std::string fComputerDomainName;
};

// Joins three bases: the wire side, the interface side, and the station fields as plain data. The
// station fields say where the board was handled, while the members below describe the board
// itself.
class TEPM_Board : public ws::TWireClass<TEPM_Board, TPRT_ObjectData>,
    public TPortalRecord<TEPM_Board, IEPM_Board>,
    public TEPM_StationFields {
 public:
  // Repeats the class name as text, since C++ offers no portable way to get it from the type.
  // Renaming the class means changing this string as well.
  static constexpr std::string_view ClassName = "TEPM_Board";
  TEPM_Board();
  ~TEPM_Board() override;
  static const ws::TWireFields<TEPM_Board>& Fields();
  std::string fBoardInstanceName;
  // Links the board to its kind. The name beside it is a separate copy of what TEPM_BoardKind
  // holds, so changing the kind's name does not alter boards already in memory.
  std::string fBoardKindGUID;
  std::string fBoardKindName;
  std::string fBoardBatchGUID;
  std::string fBoardBatchName;
  std::string fUniqueID;
};

// Describes a type of board rather than one item. Boards, assembly batches and test stages all
// refer to a kind through their own fBoardKindGUID.
class TEPM_BoardKind : public ws::TWireClass<TEPM_BoardKind, TPRT_ObjectData>,
    public TPortalRecord<TEPM_BoardKind, IEPM_BoardKind> {
 public:
  static constexpr std::string_view ClassName = "TEPM_BoardKind";
  TEPM_BoardKind();
  ~TEPM_BoardKind() override;
  static const ws::TWireFields<TEPM_BoardKind>& Fields();
  std::string fBoardKindName;
  std::string fDesignItemID;
  std::string fDescription;
  // A number, unlike the GUID strings used for the other references, and 0 until it is set.
  std::int32_t fVendorID = 0;
  std::string fPictureGUID;
  // Set per kind, not per board, so boards sharing a kind share the way they are identified.
  TBoardIdentificationMethod fIdMethod = TBoardIdentificationMethod::eIdBy_Unknown;
};

// Ties one board to one owner account by holding the GUIDs of both. The board record has no field
// for its owner, so finding one means searching the certificates for the board's GUID.
class TEPM_OwnershipCertificate : public ws::TWireClass<TEPM_OwnershipCertificate, TPRT_ObjectData>,
    public TPortalRecord<TEPM_OwnershipCertificate, IEPM_OwnershipCertificate> {
 public:
  static constexpr std::string_view ClassName = "TEPM_OwnershipCertificate";
  TEPM_OwnershipCertificate();
  ~TEPM_OwnershipCertificate() override;
  static const ws::TWireFields<TEPM_OwnershipCertificate>& Fields();
  std::string fOwnershipCertificateName;
  std::string fOwnerAccountGUID;
  std::string fBoardGUID;
  // Starts at 0, so a certificate whose date was not filled in reads as 0 and not as the current
  // time.
  TDateTime fCreatedDate = 0;
};

class TEPM_ProductionSite : public ws::TWireClass<TEPM_ProductionSite, TPRT_ObjectData>,
    public TPortalRecord<TEPM_ProductionSite, IEPM_ProductionSite> {
 public:
  static constexpr std::string_view ClassName = "TEPM_ProductionSite";
  TEPM_ProductionSite();
  ~TEPM_ProductionSite() override;
  static const ws::TWireFields<TEPM_ProductionSite>& Fields();
  std::string fSiteName;
  std::string fSiteAccountGUID;
};

// Belongs to a site through fSiteGUID. The site holds no list of its stations, so they are found
// by comparing this field.
class TEPM_ProductionStation : public ws::TWireClass<TEPM_ProductionStation, TPRT_ObjectData>,
    public TPortalRecord<TEPM_ProductionStation, IEPM_ProductionStation> {
 public:
  static constexpr std::string_view ClassName = "TEPM_ProductionStation";
  TEPM_ProductionStation();
  ~TEPM_ProductionStation() override;
  static const ws::TWireFields<TEPM_ProductionStation>& Fields();
  std::string fStationName;
  std::string fSiteGUID;
  std::string fComputerName;
};

// Unlike the other records here, this one carries lists of objects as well as plain values.
class TEPM_StationConfiguration : public ws::TWireClass<TEPM_StationConfiguration, TPRT_ObjectData>,
    public TPortalRecord<TEPM_StationConfiguration, IEPM_StationConfiguration> {
 public:
  static constexpr std::string_view ClassName = "TEPM_StationConfiguration";
  TEPM_StationConfiguration();
  ~TEPM_StationConfiguration() override;
  static const ws::TWireFields<TEPM_StationConfiguration>& Fields();
  std::string fConfigurationName;
  // Both lists accept any portal object, so the compiler does not catch an item of the wrong
  // class. Such an item is simply left out when the list is written.
  TPortalObjectList fInstructions;
  TPortalObjectList fEquipment;
};

// One step of a station configuration, pointing back to it through fConfigurationGUID. That link
// lets a step be matched to its configuration even when it arrives in a flat list.
class TEPM_ConfigurationInstruction : public ws::TWireClass<TEPM_ConfigurationInstruction, TPRT_ObjectData>,
    public TPortalRecord<TEPM_ConfigurationInstruction, IEPM_ConfigurationInstruction> {
 public:
  static constexpr std::string_view ClassName = "TEPM_ConfigurationInstruction";
  TEPM_ConfigurationInstruction();
  ~TEPM_ConfigurationInstruction() override;
  static const ws::TWireFields<TEPM_ConfigurationInstruction>& Fields();
  std::string fInstructionNo;
  std::string fConfigurationGUID;
  std::string fDetail;
  // The index is text, so comparing it directly puts "10" before "2". Convert it to a number first
  // where numeric order matters.
  std::string fIndex;
};

class TEPM_TestEquipmentClass : public ws::TWireClass<TEPM_TestEquipmentClass, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestEquipmentClass, IEPM_TestEquipmentClass> {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestEquipmentClass";
  TEPM_TestEquipmentClass();
  ~TEPM_TestEquipmentClass() override;
  static const ws::TWireFields<TEPM_TestEquipmentClass>& Fields();
  std::string fTestEquipmentClassName;
  std::string fDescription;
  std::string fPictureGUID;
};

// Joins a station configuration to a piece of test equipment by GUID, so one configuration can
// have several usages.
class TEPM_TestEquipmentUsage : public ws::TWireClass<TEPM_TestEquipmentUsage, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestEquipmentUsage, IEPM_TestEquipmentUsage> {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestEquipmentUsage";
  TEPM_TestEquipmentUsage();
  ~TEPM_TestEquipmentUsage() override;
  static const ws::TWireFields<TEPM_TestEquipmentUsage>& Fields();
  std::string fInstanceName;
  std::string fStationConfigurationGUID;
  std::string fTestEquipmentGUID;
};

class TEPM_AssemblyBatch : public ws::TWireClass<TEPM_AssemblyBatch, TPRT_ObjectData>,
    public TPortalRecord<TEPM_AssemblyBatch, IEPM_AssemblyBatch> {
 public:
  static constexpr std::string_view ClassName = "TEPM_AssemblyBatch";
  TEPM_AssemblyBatch();
  ~TEPM_AssemblyBatch() override;
  static const ws::TWireFields<TEPM_AssemblyBatch>& Fields();
  std::string fInstanceName;
  std::string fSiteGUID;
  std::string fBoardKindGUID;
  // Stays unknown until a value is assigned, so code that looks for open batches should compare
  // with eAssemblyBatch_Open and not merely rule out the closed ones.
  TAssemblyBatchStatus fBatchStatus = TAssemblyBatchStatus::eAssemblyBatch_Unknown;
};

// Defines a test on its own, without naming a stage or a board. TEPM_TestElement places it in a
// stage, and TEPM_TestResult records an outcome for a board.
class TEPM_Test : public ws::TWireClass<TEPM_Test, TPRT_ObjectData>,
    public TPortalRecord<TEPM_Test, IEPM_Test> {
 public:
  static constexpr std::string_view ClassName = "TEPM_Test";
  TEPM_Test();
  ~TEPM_Test() override;
  static const ws::TWireFields<TEPM_Test>& Fields();
  std::string fTestClassName;
  std::string fDescription;
  std::string fTestFunction;
  // Status and pass conditions are free strings, not enumerations, so the type does not limit what
  // they may contain.
  std::string fTestStatus;
  std::string fPassConditions;
  std::string fStationConfigurationGUID;
};

// Groups test elements for one board kind. Its fIndex is text too, with the same ordering trap as
// the instruction index.
class TEPM_TestStage : public ws::TWireClass<TEPM_TestStage, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestStage, IEPM_TestStage> {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestStage";
  TEPM_TestStage();
  ~TEPM_TestStage() override;
  static const ws::TWireFields<TEPM_TestStage>& Fields();
  std::string fStageName;
  std::string fBoardKindGUID;
  std::string fIndex;
};

// Connects a test to a stage by holding both GUIDs, so the same test can be used in several stages
// through separate elements. One class serves all element kinds, so the download and script fields
// exist whatever fKind says.
class TEPM_TestElement : public ws::TWireClass<TEPM_TestElement, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestElement, IEPM_TestElement> {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestElement";
  TEPM_TestElement();
  ~TEPM_TestElement() override;
  static const ws::TWireFields<TEPM_TestElement>& Fields();
  std::string fInstanceName;
  std::string fTestStageGUID;
  std::string fTestGUID;
  std::string fDescription;
  std::string fIndex;
  // Download settings come in Board, Hard and Soft variants, but not evenly: device and file name
  // have all three, address has only Board and Soft, and location has only Board.
  std::string fDownloadDevice_Board;
  std::string fDownloadDevice_Hard;
  std::string fDownloadDevice_Soft;
  std::string fDownloadFilename_Board;
  std::string fDownloadFilename_Hard;
  std::string fDownloadFilename_Soft;
  std::string fDownloadAddress_Board;
  std::string fDownloadAddress_Soft;
  std::string fDownloadLocation_Board;
  ws::BooleanByte fDownloadFlashWrite = 0;
  ws::BooleanByte fDownloadReset = 0;
  // Download is the value 0 and also the default, so an element whose kind was never set cannot be
  // told from a real download element.
  TTestElementKind fKind = TTestElementKind::eTestElement_Download;
  std::int32_t fTestIdentifier = 0;
  std::string fScriptFileName;
  std::string fScriptParameters;
};

// Has the same four fields as TEPM_ConfigurationInstruction, except that its parent is a test,
// through fTestGUID.
class TEPM_TestInstruction : public ws::TWireClass<TEPM_TestInstruction, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestInstruction, IEPM_TestInstruction> {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestInstruction";
  TEPM_TestInstruction();
  ~TEPM_TestInstruction() override;
  static const ws::TWireFields<TEPM_TestInstruction>& Fields();
  std::string fInstructionNo;
  std::string fTestGUID;
  std::string fDetail;
  std::string fIndex;
};

// Records one outcome by linking a test and a board through their GUIDs. The inherited station
// fields say where and by whom the test was run, which may differ from those of the board's own
// record.
class TEPM_TestResult : public ws::TWireClass<TEPM_TestResult, TPRT_ObjectData>,
    public TPortalRecord<TEPM_TestResult, IEPM_TestResult>,
    public TEPM_StationFields {
 public:
  static constexpr std::string_view ClassName = "TEPM_TestResult";
  TEPM_TestResult();
  ~TEPM_TestResult() override;
  static const ws::TWireFields<TEPM_TestResult>& Fields();
  std::string fInstanceName;
  std::string fTestGUID;
  std::string fBoardGUID;
  // The outcome is plain text, so comparing it depends on exact spelling and case.
  std::string fTestResult;
};

}  // namespace quenor::portal
