#pragma once
// The vault's XML answer to a script: the outcome, the task of an asynchronous run, and per atomic
// group the outcome of each command, one per record the command touched.
#include <string_view>

#include "vault/model/EDMScript.h"

namespace quenor::vault {

// Raises when the text is no XML.
rt::ComPtr<IEDM_ScriptResult> ParseScriptReply(std::string_view Reply);

}  // namespace quenor::vault
