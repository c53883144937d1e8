/*
 * Turns the XML reply into a result tree, working from the script down to its groups and their
 * commands. The script and each group read their outcome the same way, while a command's outcome
 * comes from its decoded edit result list. A command may therefore yield several results, one per
 * entry.
 */
#include "vault/client/ScriptReply.h"

#include "platform/core/text/Text.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultResults.h"
#include "webservices/xml/XMLDocument.h"

namespace quenor::vault {

namespace wire = ::vault::proxy;

namespace {

void ReadOutcome(const ws::TXMLElement& Element, IEDM_Result& Result) {
  // Only the text "true", in any case, counts as success.
  Result.SetSuccess(win::SameText(Element.ChildData("Success"), "true"));
  Result.SetMessage(Element.ChildData("Message"));
}

void ReadCommand(ws::TXMLElement& Command, IEDM_ScriptAtomicGroupResult& Group) {
  const std::string operation = Command.ChildData("Operation");
  ws::TXMLElement* methodResult = Command.Children("MethodResult");
  // A command without this element adds no result to the group.
  if (!methodResult) return;
  wire::TVQZ_EditResultList list;
  list.DeSerialize(*methodResult);
  auto add = [&] {
    auto result = rt::CreateInterfaced<TEDM_ScriptCommandResult>();
    result->SetOperation(operation);
    Group.AddCommand(result);
    return result;
  };
  // With no entries the list's own outcome becomes the single result, so the command still shows
  // up.
  if (list.fResults.empty()) {
    AssignFromVQZ_Result(*add(), list);
    return;
  }
  for (const auto& entry : list.fResults) {
    auto result = add();
    // A null entry leaves a result carrying just the operation, which keeps results and entries in
    // step.
    if (!entry) continue;
    AssignFromVQZ_EditResult(*result, wire::WireOf<wire::TVQZ_EditResult>(entry));
    // A failed entry without a message borrows the one given for the whole list.
    if (!result->GetSuccess() && result->GetMessage().empty()) result->SetMessage(list.fMessage);
  }
}

}  // namespace

rt::ComPtr<IEDM_ScriptResult> ParseScriptReply(std::string_view Reply) {
  ws::TXMLDocument document;
  document.SetValue(Reply);
  auto result = rt::CreateInterfaced<TEDM_ScriptResult>();
  ReadOutcome(document, *result);
  result->SetTaskGUID(document.ChildData("TaskGUID"));
  if (ws::TXMLElement* groups = document.Children("AtomicGroups"))
    for (int i = 0; i < groups->ChildCount(); ++i) {
      ws::TXMLElement& child = groups->ChildrenByIndex(i);
      auto group = rt::CreateInterfaced<TEDM_ScriptAtomicGroupResult>();
      ReadOutcome(child, *group);
      group->SetHRID(child.ChildData("HRID"));
      if (ws::TXMLElement* commands = child.Children("Commands"))
        for (int j = 0; j < commands->ChildCount(); ++j) ReadCommand(commands->ChildrenByIndex(j), *group);
      result->AddAtomicGroup(group);
    }
  return result;
}

}  // namespace quenor::vault
