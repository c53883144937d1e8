/*
 * Writes elements as indented lines and reads them back through a tokenizer that looks one
 * character ahead. Output gathers in OutBuf until PutLn or Flush passes it to the derived class,
 * and input lines come from GetLine through NextChar. The InMarkup, InCDAta and InComment flags
 * decide how the next token is cut. Readers check the current token and then advance, so fields
 * must be read in document order: elements passed over are not revisited.
 */
#include "webservices/xml/XMLTextSerializer.h"

#include "runtime/text/Format.h"
#include "webservices/soap/PortalServiceError.h"
#include "webservices/xml/XMLEscape.h"

namespace ws {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

}  // namespace

void TXMLTextSerializer::Put(std::string_view S) { OutBuf += S; }

void TXMLTextSerializer::PutLn(std::string_view S) {
  OutBuf += S;
  PutLine(OutBuf);
  OutBuf.clear();
}

void TXMLTextSerializer::Flush() {
  if (OutBuf.empty()) return;
  Write(OutBuf);
  OutBuf.clear();
}

// Moves on unconditionally, so after Peek has shown one token, Get returns the one after it.
void TXMLTextSerializer::Get(std::string& S) {
  NextToken();
  S = Token;
}

void TXMLTextSerializer::GetLn(std::string& S) {
  if (Bufp >= InBuf.size()) {
    GetLine(InBuf);
    Bufp = 0;
  }
  S = InBuf.substr(Bufp);
  Bufp = InBuf.size();
}

std::string TXMLTextSerializer::Peek() {
  if (Token.empty()) NextToken();
  return Token;
}

void TXMLTextSerializer::ParseError(std::string_view Msg) {
  const std::string text =
      rt::Format("XML Parse error ( %s ) in line : %d:", {Msg, FIndex}) + "\r\n<<" + InBuf + ">>";
  throw EPortalServiceError(text, text, "", 0);
}

// Loading a line yields a line feed, not the line's first character, so names on separate lines do
// not join. At the end the marker becomes the line itself and is delivered by the following call.
void TXMLTextSerializer::NextChar() {
  if (Bufp >= InBuf.size()) {
    const bool atEnd = GetLine(InBuf);
    if (atEnd && InBuf.empty()) InBuf = std::string(1, XMLEndMarker);
    Bufp = 0;
    BufCh = '\n';
    return;
  }
  BufCh = InBuf[Bufp++];
}

void TXMLTextSerializer::CollectChar() {
  Token += BufCh;
  NextChar();
}

// The marker is cut off once matched, so "ab]]>" leaves "ab"; if the input ends first, the token
// keeps what was gathered.
void TXMLTextSerializer::CollectUntil(std::string_view Marker) {
  while (BufCh != XMLEndMarker) {
    CollectChar();
    if (Token.ends_with(Marker)) {
      Token.resize(Token.size() - Marker.size());
      return;
    }
  }
}

void TXMLTextSerializer::NextToken() {
  Token.clear();
  if (InCDAta || InComment) {
    CollectUntil(InCDAta ? "]]>" : "-->");
    InCDAta = false;
    InComment = false;
    InMarkup = true;
    return;
  }
  // Element text is one token with its leading white space and raw entities, which ReadString
  // decodes later. White space alone before "<" is dropped, because the "<" case clears Token.
  if (InMarkup) {
    while (IsWhiteSpace(BufCh)) CollectChar();
    if (BufCh != '<' && BufCh != XMLEndMarker) {
      while (BufCh != '<' && BufCh != XMLEndMarker) CollectChar();
      return;
    }
  } else {
    while (IsWhiteSpace(BufCh)) NextChar();
  }
  switch (BufCh) {
    case XMLEndMarker:
      // The end marker is never consumed, so every later token is the end marker too.
      if (Token.empty()) Token = std::string(1, XMLEndMarker);
      return;
    case '"':
    case '\'': {
      // The quotes stay in the token, and a ">" between them cannot end the tag for readers that
      // skip attributes.
      const char quote = BufCh;
      CollectChar();
      while (BufCh != quote && BufCh != XMLEndMarker) CollectChar();
      if (BufCh == quote) CollectChar();
      return;
    }
    case '&':
      CollectChar();
      while (BufCh != ';' && !IsWhiteSpace(BufCh) && BufCh != XMLEndMarker) CollectChar();
      if (BufCh == ';') CollectChar();
      return;
    case '-':
      CollectChar();
      if (BufCh == '-') {
        CollectChar();
        if (BufCh == '>') {
          CollectChar();
          InMarkup = true;
        }
      }
      return;
    case '/':
    case '?':
      CollectChar();
      if (BufCh == '>') {
        CollectChar();
        InMarkup = true;
      }
      return;
    case '<': {
      Token.clear();
      CollectChar();
      bool sectionBegan = false;
      if (BufCh == '!') {
        // BufCh holds the "!" and Bufp already points past it, so the rest of the opening is
        // compared in the line itself.
        if (InBuf.compare(Bufp, 7, "[CDATA[") == 0) {
          Bufp += 7;
          Token = "<![CDATA[";
          NextChar();
          InCDAta = true;
          sectionBegan = true;
        } else {
          CollectChar();
          for (int dash = 0; dash < 2 && BufCh == '-'; ++dash) CollectChar();
          if (Token == "<!--") {
            InComment = true;
            sectionBegan = true;
          }
        }
        if (sectionBegan && BufCh == '\n') NextChar();
      } else if (BufCh == '/' || BufCh == '?') {
        CollectChar();
      }
      // After an ordinary "<" the names, "=" and quoted values must come out as separate tokens
      // until ">" sets the flag again.
      InMarkup = sectionBegan;
      return;
    }
    case '=':
      CollectChar();
      return;
    case '>':
      CollectChar();
      InMarkup = true;
      return;
    default:
      if (IsLetter(BufCh) || BufCh == '_') {
        while (IsNameChar(BufCh)) CollectChar();
        return;
      }
      CollectChar();
  }
}

void TXMLTextSerializer::SkipInstructionsAndComments() {
  for (;;) {
    const std::string token = Peek();
    if (token == "<?") {
      do NextToken();
      while (Token != "?>" && Token[0] != XMLEndMarker);
      NextToken();
    } else if (token == "<!--") {
      NextToken();  // the comment's content
      NextToken();
    } else {
      return;
    }
  }
}

// On success Token is the token after the expected one, which is how ReadString finds the tag name
// right after "<".
void TXMLTextSerializer::ExpectToken(std::string_view Expected) {
  if (Peek() != Expected) ParseError("Expected : " + std::string(Expected));
  NextToken();
}

void TXMLTextSerializer::WriteString(std::string_view Name, std::string_view S) {
  if (S.empty())
    PutLn(Indentation() + "<" + StartTag(Name) + " />");
  else
    PutLn(Indentation() + "<" + StartTag(Name) + ">" + EscapeXMLText(S) + "</" + EndTag(Name) + ">");
}

// For "<City>Rome</City>" the tokens are "<", "City", ">", "Rome", "</", "City" and ">". Elements
// with another name are read through and dropped until the wanted one comes; S changes only on a
// match, and reaching the end raises.
void TXMLTextSerializer::ReadString(std::string_view Name, std::string& S) {
  const std::string wanted = EndTag(Name);
  for (;;) {
    SkipInstructionsAndComments();
    if (Peek()[0] == XMLEndMarker) ParseError("Reached EOF - Unable to find string tag name \"" + wanted + "\"");
    ExpectToken("<");
    const std::string tag = Token;
    NextToken();
    while (Token != ">" && Token != "/>" && Token[0] != XMLEndMarker) NextToken();
    std::string text;
    if (Token == "/>") {
      NextToken();
    } else {
      ExpectToken(">");
      while (Token != "</" && Token[0] != XMLEndMarker) {
        text += Token;
        NextToken();
      }
      ExpectToken("</");
      ExpectToken(tag);
      ExpectToken(">");
    }
    if (tag == wanted) {
      S = UnescapeXML(text);
      return;
    }
  }
}

void TXMLTextSerializer::BeginWriteObject(std::string_view Name) {
  PutLn(Indentation() + "<" + StartTag(Name) + ">");
  ++Indent;
}

void TXMLTextSerializer::EndWriteObject(std::string_view Name) {
  --Indent;
  PutLn(Indentation() + "</" + EndTag(Name) + ">");
}

// Scans past whatever precedes the wanted opening tag, at any depth, and skips its attributes;
// Token is then the first token of the content.
void TXMLTextSerializer::BeginReadObject(std::string_view Name) {
  const std::string wanted = EndTag(Name);
  for (;;) {
    const std::string token = Peek();
    if (token[0] == XMLEndMarker) ParseError("Reached EOF - Unable to find object tag name \"" + wanted + "\"");
    NextToken();
    if (token == "<" && Token == wanted) {
      while (Token != ">" && Token[0] != XMLEndMarker) NextToken();
      ExpectToken(">");
      return;
    }
  }
}

// The object must have read its content up to the closing tag: an element left over gives "<"
// where "</" is expected and raises.
void TXMLTextSerializer::EndReadObject(std::string_view Name) {
  ExpectToken("</");
  ExpectToken(EndTag(Name));
  ExpectToken(">");
}

void TXMLTextSerializer::WriteObject(std::string_view Name, const TSerializable* O) {
  if (!O) return;
  BeginWriteObject(Name);
  O->Serialize(*this);
  EndWriteObject(Name);
}

void TXMLTextSerializer::ReadObject(std::string_view Name, TSerializable& O) {
  BeginReadObject(Name);
  O.DeSerialize(*this);
  EndReadObject(Name);
}

// Each item gets the same tag as the list around it, and an empty list still gives the opening and
// closing tags.
void TXMLTextSerializer::WriteList(std::string_view Name, const TSerializableList& A) {
  BeginWriteObject(Name);
  for (int i = 0; i < A.Count(); ++i) WriteObject(Name, &A.Items(i));
  EndWriteObject(Name);
}

void TXMLTextSerializer::WriteStrings(std::string_view Name, const std::vector<std::string>& S) {
  for (const auto& text : S) WriteString(Name, text);
}

}  // namespace ws
