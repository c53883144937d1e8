// The client's board-production operations, each handing its arguments to the row of its name.
#include "portal/QuenorPortalServiceSoapIntf.h"

namespace quenor::portal {

using Proxy = TQuenorPortalServiceSoapIntf;

// Each method here passes its call on under the operation's own name without checking, converting
// or retrying anything first. The method returns void and never assigns Message or WebResult
// itself, so whatever a call leaves in them was put there by Run. There is no try block either, so
// an exception leaving Run reaches the caller unchanged.
void Proxy::AddEPM_AssemblyBatches(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                   rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  // The braces hold values without their parameter names, so position is what ties each one to its
  // meaning: Handle first, then the operation's own arguments in signature order. Nothing in this
  // body links the string literal to the method's name, so when an operation is renamed both must
  // change together.
  Run("AddEPM_AssemblyBatches", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_BoardKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                              rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_BoardKinds", {Handle, Records}, Message, {}, WebResult);
}

// Takes a list and reports through IResult_AddUpdateList, where RegisterBoard takes a single
// IEPM_Board and reports through IResult_AddUpdate. Code that switches between the two has to
// change the type of its result pointer as well as the argument.
void Proxy::AddEPM_Boards(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                          rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_Boards", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_ConfigurationInstructions(std::string_view Handle, const TPortalObjectList& Records,
                                             std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_ConfigurationInstructions", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_OwnershipCertificates(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_OwnershipCertificates", {Handle, Records}, Message, {}, WebResult);
}

// TPortalObjectList is the parameter type of each Add and Update operation, so the compiler
// accepts a list meant for another record kind. Pairing the list with the right method is up to
// the caller.
void Proxy::AddEPM_ProductionSites(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                   rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_ProductionSites", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_ProductionStations(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_ProductionStations", {Handle, Records}, Message, {}, WebResult);
}

// The wire fields of a station configuration include nested lists of instructions and equipment
// usages, so one entry in Records can bring several child records with it. The operations for
// configuration instructions and equipment usages take those same kinds as lists of their own.
void Proxy::AddEPM_StationConfigurations(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_StationConfigurations", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_TestElements(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestElements", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_TestEquipmentClasses(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                        rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestEquipmentClasses", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_TestEquipmentUsages(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestEquipmentUsages", {Handle, Records}, Message, {}, WebResult);
}

// These instructions belong to a test, through TestGUID. The records for
// AddEPM_ConfigurationInstructions have the same wire fields except that ConfigurationGUID stands
// in that place, so the two lists are easy to mix up.
void Proxy::AddEPM_TestInstructions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestInstructions", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddEPM_TestResults(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                               rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestResults", {Handle, Records}, Message, {}, WebResult);
}

// A test refers to a station configuration through StationConfigurationGUID, while test elements,
// instructions and results refer to the test through TestGUID. When a whole new set is prepared,
// the GUIDs are therefore needed in the order configuration, test, then the records that hang on
// the test.
void Proxy::AddEPM_Tests(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                         rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_Tests", {Handle, Records}, Message, {}, WebResult);
}

// A stage names its board kind through BoardKindGUID and is itself named by test elements through
// TestStageGUID, so the board kind's GUID must be known before the stage can be filled in, and the
// stage's before its elements.
void Proxy::AddEPM_TestStages(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                              rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddEPM_TestStages", {Handle, Records}, Message, {}, WebResult);
}

// BoardGUID and ContactGUID are neighbouring string views, so a call with the two swapped still
// compiles. For board B1 and contact C7 the arguments after Handle must be B1 and then C7, and the
// braces below keep that order.
void Proxy::CreateOwnershipCertificateForBoard(std::string_view Handle, std::string_view BoardGUID,
                                               std::string_view ContactGUID, std::string& Message,
                                               rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("CreateOwnershipCertificateForBoard", {Handle, BoardGUID, ContactGUID}, Message, {}, MethodResult);
}

// GUIDs is a single string even though its name is plural. It is handed on whole: nothing here
// splits, trims or counts it, and an empty string is passed on like any other value instead of
// ending the call early.
void Proxy::DeleteEPM_AssemblyBatches(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                      rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_AssemblyBatches", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_BoardKinds(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                 rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_BoardKinds", {Handle, GUIDs}, Message, {}, MethodResult);
}

// Takes GUIDs, not the UniqueIds text that GetEPM_BoardDetails expects. Both are string views, so
// the compiler cannot tell one from the other.
void Proxy::DeleteEPM_Boards(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                             rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_Boards", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_ConfigurationInstructions(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                                rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_ConfigurationInstructions", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_OwnershipCertificates(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                            rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_OwnershipCertificates", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_ProductionSites(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                      rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_ProductionSites", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_ProductionStations(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                         rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_ProductionStations", {Handle, GUIDs}, Message, {}, MethodResult);
}

// The call names only the configurations. Their instructions and equipment usages have delete
// operations of their own, DeleteEPM_ConfigurationInstructions and DeleteEPM_TestEquipmentUsages,
// and this method does not call them.
void Proxy::DeleteEPM_StationConfigurations(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                            rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_StationConfigurations", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_TestElements(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                   rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestElements", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_TestEquipmentClasses(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                           rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestEquipmentClasses", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_TestEquipmentUsages(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                          rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestEquipmentUsages", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_TestInstructions(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                       rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestInstructions", {Handle, GUIDs}, Message, {}, MethodResult);
}

// The string views refer to the caller's memory, so the text behind Handle and GUIDs has to stay
// valid until the method returns.
void Proxy::DeleteEPM_TestResults(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                  rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestResults", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_Tests(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                            rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_Tests", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeleteEPM_TestStages(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                 rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteEPM_TestStages", {Handle, GUIDs}, Message, {}, MethodResult);
}

// LastExecuted and Filter are passed on exactly as received, with no range check, time conversion
// or trimming, so the caller must already have both in the form the operation takes.
void Proxy::GetEPM_AssemblyBatches(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                   std::string& Message, rt::ComPtr<IResult_GetEPM_AssemblyBatches>& WebResult) {
  // Each query that takes LastExecuted and Filter has a result interface of its own, here
  // IResult_GetEPM_AssemblyBatches. The method, the operation name and the result type have to
  // agree, so adding a record kind means adding all three.
  Run("GetEPM_AssemblyBatches", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Selects by UniqueIds instead of by LastExecuted and Filter, and gives back an IEPM_BoardDetails
// object, not one of the IResult_ types. The plural argument is still one string and is passed on
// unsplit.
void Proxy::GetEPM_BoardDetails(std::string_view Handle, std::string_view UniqueIds, std::string& Message,
                                rt::ComPtr<IEPM_BoardDetails>& BoardDetails) {
  Run("GetEPM_BoardDetails", {Handle, UniqueIds}, Message, {}, BoardDetails);
}

void Proxy::GetEPM_BoardKinds(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                              std::string& Message, rt::ComPtr<IResult_GetEPM_BoardKinds>& WebResult) {
  Run("GetEPM_BoardKinds", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Nothing is remembered between calls: this method does not store the time of the request, so a
// caller that polls must keep its own LastExecuted value and pass it the next time.
void Proxy::GetEPM_Boards(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                          std::string& Message, rt::ComPtr<IResult_GetEPM_Boards>& WebResult) {
  Run("GetEPM_Boards", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// ObjectsTypesFilter is the only selection argument, and there is no LastExecuted to go with it.
// It is a separate parameter from the Filter of the record queries, so text written for one should
// not be assumed to fit the other.
void Proxy::GetEPM_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                             rt::ComPtr<IEPM_ClassInfo>& ClassInfo) {
  Run("GetEPM_ClassInfo", {Handle, ObjectsTypesFilter}, Message, {}, ClassInfo);
}

void Proxy::GetEPM_ConfigurationInstructions(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                             std::string& Message,
                                             rt::ComPtr<IResult_GetEPM_ConfigurationInstructions>& WebResult) {
  Run("GetEPM_ConfigurationInstructions", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_OwnershipCertificates(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                         std::string& Message,
                                         rt::ComPtr<IResult_GetEPM_OwnershipCertificates>& WebResult) {
  Run("GetEPM_OwnershipCertificates", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_ProductionSites(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                   std::string& Message, rt::ComPtr<IResult_GetEPM_ProductionSites>& WebResult) {
  Run("GetEPM_ProductionSites", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_ProductionStations(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                      std::string& Message, rt::ComPtr<IResult_GetEPM_ProductionStations>& WebResult) {
  Run("GetEPM_ProductionStations", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_StationConfigurations(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                         std::string& Message,
                                         rt::ComPtr<IResult_GetEPM_StationConfigurations>& WebResult) {
  Run("GetEPM_StationConfigurations", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Element records identify their stage and their test by GUID only. Showing the names of those
// takes GetEPM_TestStages and GetEPM_Tests as well.
void Proxy::GetEPM_TestElements(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                std::string& Message, rt::ComPtr<IResult_GetEPM_TestElements>& WebResult) {
  Run("GetEPM_TestElements", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_TestEquipmentClasses(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                        std::string& Message,
                                        rt::ComPtr<IResult_GetEPM_TestEquipmentClasses>& WebResult) {
  Run("GetEPM_TestEquipmentClasses", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_TestEquipmentUsages(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                       std::string& Message,
                                       rt::ComPtr<IResult_GetEPM_TestEquipmentUsages>& WebResult) {
  Run("GetEPM_TestEquipmentUsages", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_TestInstructions(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                    std::string& Message, rt::ComPtr<IResult_GetEPM_TestInstructions>& WebResult) {
  Run("GetEPM_TestInstructions", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Test result records have station, session and operator fields beside the test and board GUIDs,
// so where a result came from can be read without asking for the station records.
void Proxy::GetEPM_TestResults(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                               std::string& Message, rt::ComPtr<IResult_GetEPM_TestResults>& WebResult) {
  Run("GetEPM_TestResults", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_Tests(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter, std::string& Message,
                         rt::ComPtr<IResult_GetEPM_Tests>& WebResult) {
  Run("GetEPM_Tests", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetEPM_TestStages(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                              std::string& Message, rt::ComPtr<IResult_GetEPM_TestStages>& WebResult) {
  Run("GetEPM_TestStages", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// The reference to the smart pointer is constant, so this method cannot make it point elsewhere,
// but that does not make the board object itself constant. A null pointer is handed on like any
// other value and is not turned away here.
void Proxy::RegisterBoard(std::string_view Handle, const rt::ComPtr<IEPM_Board>& Board, std::string& Message,
                          rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("RegisterBoard", {Handle, Board}, Message, {}, MethodResult);
}

// The TestResult parameter is the whole record, not the text field of the same name inside it. The
// single-record IResult_AddUpdate comes back here, where AddEPM_TestResults fills the list type.
void Proxy::RegisterTestResult(std::string_view Handle, const rt::ComPtr<IEPM_TestResult>& TestResult,
                               std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("RegisterTestResult", {Handle, TestResult}, Message, {}, MethodResult);
}

// The Update methods take the same arguments and the same result type as their Add counterparts.
// Calling one in place of the other compiles, and the literal given to Run is all that sets the
// two requests apart.
void Proxy::UpdateEPM_AssemblyBatches(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_AssemblyBatches", {Handle, Records}, Message, {}, WebResult);
}

// No GUIDs argument goes beside Records, so whatever identifies the rows to change has to be in
// the records themselves.
void Proxy::UpdateEPM_BoardKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_BoardKinds", {Handle, Records}, Message, {}, WebResult);
}

// IResult_AddUpdateList does not show by its type whether it came from an add or an update. A
// caller that handles both in one place has to remember which operation it called.
void Proxy::UpdateEPM_Boards(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                             rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_Boards", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_ConfigurationInstructions(std::string_view Handle, const TPortalObjectList& Records,
                                                std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_ConfigurationInstructions", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_OwnershipCertificates(std::string_view Handle, const TPortalObjectList& Records,
                                            std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_OwnershipCertificates", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_ProductionSites(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_ProductionSites", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_ProductionStations(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_ProductionStations", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_StationConfigurations(std::string_view Handle, const TPortalObjectList& Records,
                                            std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_StationConfigurations", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_TestElements(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                   rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestElements", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_TestEquipmentClasses(std::string_view Handle, const TPortalObjectList& Records,
                                           std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestEquipmentClasses", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_TestEquipmentUsages(std::string_view Handle, const TPortalObjectList& Records,
                                          std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestEquipmentUsages", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_TestInstructions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestInstructions", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdateEPM_TestResults(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestResults", {Handle, Records}, Message, {}, WebResult);
}

// TestStatus and PassConditions are ordinary fields of the test record, so a change to either goes
// through this call like any other; none of the methods here sets them on their own.
void Proxy::UpdateEPM_Tests(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                            rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_Tests", {Handle, Records}, Message, {}, WebResult);
}

// The position of an entry in Records is not turned into an Index here. Each stage record has an
// Index field of its own, which the caller must set before the call.
void Proxy::UpdateEPM_TestStages(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateEPM_TestStages", {Handle, Records}, Message, {}, WebResult);
}

}  // namespace quenor::portal
