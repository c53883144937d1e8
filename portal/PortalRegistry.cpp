/*
 * Fills the web services registry with the portal's wire classes, so that a reply naming an XML
 * type can be turned into an object of the matching C++ class. A table pairs type names with class
 * descriptors, and one walk over it hands each pair to the registry. The only state kept here is a
 * once flag, which guards the whole walk. What an object of a class then reads and writes is
 * decided by that class's own field table, not here.
 */
#include "portal/PortalRegistry.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "portal/EpmResults.h"
#include "portal/FinClasses.h"
#include "portal/PrtResults.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace quenor::portal {
namespace {

// Each class goes under its name less the leading "T"; the 79 names in the protocol's order.
template <class T>
std::pair<std::string_view, ws::TSerializableClass> Row() {
  // Row<TPRT_Contact>() gives the name PRT_Contact, the spelling the field tables use for a nested
  // contact. A string_view does not own its characters, so WireTypeOf must return a name whose
  // storage outlives the row.
  return {ws::WireTypeOf<T>(), ws::ClassOf<T>()};
}

}  // namespace

void RegisterPortalSerializableClasses() {
  static std::once_flag once;
  // A caller that arrives while another thread is inside waits here, so on return the classes are
  // registered whichever thread did the work. If a registration throws, the exception reaches the
  // caller and the flag stays unset, so the next call starts again from the first row.
  std::call_once(once, [] {
    // A new wire class that replies name by type needs a row here. Both halves of the pair come
    // from the one template argument, so a name cannot end up beside the wrong class.
    const std::pair<std::string_view, ws::TSerializableClass> rows[] = {
        Row<TPortalProfilePicture>(),
        Row<TResult_Login>(),
        Row<TPRT_ResetPasswordResult>(),
        Row<TResult_AddUpdateList>(),
        Row<TResult_AddUpdate>(),
        Row<TResult_DeleteRecords>(),
        Row<TResult_DeleteRecord>(),
        Row<TFIN_ClassInfo>(),
        Row<TResult_GetFIN_ExchangeRates>(),
        Row<TFIN_ExchangeRate>(),
        Row<TPRT_ContactGroup>(),
        Row<TPRT_Attachment>(),
        Row<TPRT_Session>(),
        Row<TPRT_Account>(),
        Row<TPRT_Contact>(),
        Row<TResult_CreateAccountContact>(),
        Row<TResult_CreateAccountContactAuthenticatedUser>(),
        Row<TResult_CreateAccountContactSSUser>(),
        Row<TResult_AccountDetails>(),
        Row<TResult_GetAttachmentBody>(),
        Row<TPRT_User>(),
        Row<TResult_ContactReferral>(),
        Row<TResult_CurrencyDetails>(),
        Row<TResult_OpportunityDetails>(),
        Row<TResult_GetPRT_Attachments>(),
        Row<TResult_GetPRT_Cases>(),
        Row<TPRT_ClassInfo>(),
        Row<TResult_ContactDetails>(),
        Row<TResult_GetPRT_ContactGroupMemberships>(),
        Row<TResult_GetPRT_ContactGroups>(),
        Row<TResult_GetPRT_Contacts>(),
        Row<TResult_GetPRT_EventKinds>(),
        Row<TResult_GetPRT_Events>(),
        Row<TResult_GetPRT_Sessions>(),
        Row<TPRT_SelfServiceUser>(),
        Row<TResult_AppOwnerAccountId>(),
        Row<TResult_QueryAppInstances>(),
        Row<TPRT_Case>(),
        Row<TPRT_ContactGroupMembership>(),
        Row<TPRT_Country>(),
        Row<TPRT_Currency>(),
        Row<TPRT_DefaultSalesRegionAccount>(),
        Row<TPRT_DeployedApplication>(),
        Row<TPRT_Event>(),
        Row<TPRT_EventKind>(),
        Row<TPRT_Opportunity>(),
        Row<TResult_DuplicateContact>(),
        Row<TResult_GetEPM_AssemblyBatches>(),
        Row<TEPM_BoardDetails>(),
        Row<TResult_GetEPM_BoardKinds>(),
        Row<TResult_GetEPM_Boards>(),
        Row<TEPM_ClassInfo>(),
        Row<TResult_GetEPM_ConfigurationInstructions>(),
        Row<TResult_GetEPM_OwnershipCertificates>(),
        Row<TResult_GetEPM_ProductionSites>(),
        Row<TResult_GetEPM_ProductionStations>(),
        Row<TResult_GetEPM_StationConfigurations>(),
        Row<TResult_GetEPM_TestElements>(),
        Row<TResult_GetEPM_TestEquipmentClasses>(),
        Row<TResult_GetEPM_TestEquipmentUsages>(),
        Row<TResult_GetEPM_TestInstructions>(),
        Row<TResult_GetEPM_TestResults>(),
        Row<TResult_GetEPM_Tests>(),
        Row<TResult_GetEPM_TestStages>(),
        Row<TEPM_Board>(),
        Row<TEPM_TestResult>(),
        Row<TEPM_AssemblyBatch>(),
        Row<TEPM_BoardKind>(),
        Row<TEPM_ConfigurationInstruction>(),
        Row<TEPM_OwnershipCertificate>(),
        Row<TEPM_ProductionSite>(),
        Row<TEPM_ProductionStation>(),
        Row<TEPM_StationConfiguration>(),
        Row<TEPM_Test>(),
        Row<TEPM_TestElement>(),
        Row<TEPM_TestEquipmentClass>(),
        Row<TEPM_TestEquipmentUsage>(),
        Row<TEPM_TestInstruction>(),
        Row<TEPM_TestStage>(),
    };
    for (const auto& [name, cls] : rows) ws::RegisterSerializableClass(name, cls);
  });
}

}  // namespace quenor::portal
