#pragma once
// Sample objects of every portal wire class: a reply filling each scalar of a class's table (and its
// parents') with a value other than its default, and the text form of an object.
#include <map>
#include <string>
#include <type_traits>

#include "platform/core/text/DateTime.h"
#include "portal/EpmResults.h"
#include "portal/FinClasses.h"
#include "portal/PrtResults.h"
#include "webservices/xml/XMLElement.h"

namespace quenor::portal::test {

inline std::string XmlOf(const ws::TSerializable& object) {
  ws::TXMLElement root("R");
  object.Serialize(root);
  return root.Value();
}

inline void ReadInto(ws::TSerializable& object, const std::string& xml) {
  ws::TXMLElement parsed;
  parsed.SetValue(xml);
  object.DeSerialize(parsed);
}

// A non-default text for a scalar of the given wire type; empty for members (objects, lists).
inline std::string SampleOf(const std::string& type, std::size_t row) {
  if (type == "xsd:string") return "s" + std::to_string(row);
  if (type == "xsd:boolean") return "true";
  if (type == "xsd:int") return std::to_string(100 + row);
  if (type == "xsd:double") return std::to_string(row) + ".5";
  if (type == "xsd:dateTime") return "2024-03-05T14:07:" + std::to_string(10 + row % 40);
  return {};
}

// A reply filling every scalar of T's table and of its parents' tables.
template <class T>
void FillRows(std::string& xml) {
  if constexpr (!std::is_same_v<typename T::inherited, ws::TWireObject>) FillRows<typename T::inherited>(xml);
  std::size_t row = xml.size();
  for (const auto& field : T::Fields()) {
    const std::string element = field.Name.substr(0, field.Name.find(' '));
    const std::size_t open = field.Name.find('"');
    const std::string type = field.Name.substr(open + 1, field.Name.rfind('"') - open - 1);
    const std::string sample = SampleOf(type, ++row);
    if (!sample.empty()) xml += "<" + element + ">" + sample + "</" + element + ">";
  }
}

template <class T>
std::string FilledReply() {
  std::string xml;
  FillRows<T>(xml);
  return "<R>" + xml + "</R>";
}

template <class... T>
struct TypeList {};

using Classes =
    TypeList<TFIN_ExchangeRate, TFIN_ClassInfo, TResult_GetFIN_ExchangeRates, TPRT_Account, TPRT_Contact,
               TPRT_ContactDetailsBrief, TPRT_ContactGroup, TPRT_ContactGroupMembership, TPRT_User,
               TPRT_SelfServiceUser, TPRT_Session, TPRT_Event, TPRT_EventKind, TPRT_Case, TPRT_Opportunity,
               TPRT_Attachment, TPRT_Country, TPRT_Currency, TPRT_DefaultSalesRegionAccount,
               TPRT_DeployedApplication, TResult_GetPRT_Attachments, TResult_GetPRT_Cases,
             TResult_GetPRT_ContactGroupMemberships, TResult_GetPRT_ContactGroups, TResult_GetPRT_Contacts,
             TResult_GetPRT_EventKinds, TResult_GetPRT_Events, TResult_GetPRT_Sessions, TResult_AccountDetails,
             TResult_ContactDetails, TResult_CurrencyDetails, TResult_OpportunityDetails, TResult_QueryAppInstances,
             TResult_GetAttachmentBody, TResult_AppOwnerAccountId, TResult_DuplicateContact, TResult_ContactReferral,
             TResult_CreateAccountContact, TResult_CreateAccountContactAuthenticatedUser,
             TResult_CreateAccountContactSSUser, TPRT_ClassInfo,
             TEPM_Board, TEPM_BoardKind, TEPM_OwnershipCertificate, TEPM_ProductionSite, TEPM_ProductionStation,
             TEPM_StationConfiguration, TEPM_ConfigurationInstruction, TEPM_TestEquipmentClass,
             TEPM_TestEquipmentUsage, TEPM_AssemblyBatch, TEPM_Test, TEPM_TestStage, TEPM_TestElement,
             TEPM_TestInstruction, TEPM_TestResult, TResult_GetEPM_AssemblyBatches, TResult_GetEPM_BoardKinds,
             TResult_GetEPM_Boards, TResult_GetEPM_ConfigurationInstructions, TResult_GetEPM_OwnershipCertificates,
             TResult_GetEPM_ProductionSites, TResult_GetEPM_ProductionStations, TResult_GetEPM_StationConfigurations,
             TResult_GetEPM_TestElements, TResult_GetEPM_TestEquipmentClasses, TResult_GetEPM_TestEquipmentUsages,
             TResult_GetEPM_TestInstructions, TResult_GetEPM_TestResults, TResult_GetEPM_Tests,
             TResult_GetEPM_TestStages, TEPM_BoardDetails, TEPM_ClassInfo>;

// The text without line breaks and the indentation after them.
inline std::string Compact(const std::string& xml) {
  std::string text;
  bool lineStart = false;
  for (char c : xml) {
    if (c == '\n' || c == '\r')
      lineStart = true;
    else if (!(lineStart && c == ' ')) {
      lineStart = false;
      text += c;
    }
  }
  return text;
}

// A date of the samples and its wire form.
inline const TDateTime SampleDate = win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
inline constexpr const char* SampleDateText = "2024-03-05T14:07:09.000Z";

template <class T>
std::string FilledFieldsOf() {
  const std::string reply = FilledReply<T>();
  return reply.substr(3, reply.size() - 7);
}

template <class... T>
std::map<ws::TSerializableClass, std::string (*)()> FillersOf(TypeList<T...>) {
  return {{ws::ClassOf<T>(), &FilledFieldsOf<T>}...};
}

// The filled elements of a class of the lists above or a generic result, without their parent element.
inline std::string FilledFields(ws::TSerializableClass Class) {
  static const auto fillers = [] {
    auto fillers = FillersOf(Classes{});
    fillers.merge(FillersOf(
        TypeList<TResult_AddUpdateList, TResult_AddUpdate, TResult_DeleteRecords, TPRT_ResetPasswordResult>{}));
    fillers[ws::ClassOf<TPRT_Result>()] = &FilledFieldsOf<TPRT_ResultData>;
    return fillers;
  }();
  return fillers.at(Class)();
}

}  // namespace quenor::portal::test
