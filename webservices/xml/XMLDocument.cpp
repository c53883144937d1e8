/*
 * Reads and writes a whole document by handling what stands before the root and leaving the root
 * itself to TXMLElement. Reading goes in a fixed order: instructions, then comments, then the root
 * element. Clear drops the leading comments along with the tree but keeps Charset.
 */
#include "webservices/xml/XMLDocument.h"

#include "runtime/text/Format.h"
#include "webservices/xml/XMLTextSerializer.h"

namespace ws {

TXMLDocument::TXMLDocument(std::string_view RootName) : Serializable(RootName) {
  fDocument = this;
  AddAttribute("xmlns:xsd", XMLSchemaNamespace);
  AddAttribute("xmlns:xsi", XMLSchemaInstanceNamespace);
}

void TXMLDocument::Clear() {
  FComments.clear();
  TXMLElement::Clear();
}

void TXMLDocument::Serialize(TSerializer& W) const {
  W.PutLn(rt::Format("<?xml version=\"1.0\" encoding=\"%s\"?>", {Charset}));
  for (const auto& comment : FComments) comment->Serialize(W);
  TXMLElement::Serialize(W);
}

void TXMLDocument::DeSerialize(TSerializer& R) {
  std::string token = R.Peek();
  while (token == "<?") {
    std::string previous[2];
    do {
      // Slides a window over the last two tokens, so that after encoding and = the current token
      // is the value: encoding="utf-8" sets Charset to utf-8.
      previous[0] = previous[1];
      previous[1] = token;
      R.Get(token);
      if (previous[0] == "encoding" && previous[1] == "=") {
        std::string_view value = token;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Charset = value;
      }
    } while (token != "?>" && !token.empty() && token[0] != XMLEndMarker);
    R.Get(token);
  }
  while (token == "<!--") {
    R.Get(token);
    auto comment = std::make_unique<TXmlCommentSection>(DedentSectionText(token), this);
    FComments.push_back(std::move(comment));
    R.Get(token);
  }
  TXMLElement::DeSerialize(R);
}

}  // namespace ws
