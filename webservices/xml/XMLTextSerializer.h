#pragma once
// XML as text: the writer that element trees and objects write themselves through, and the tokenizer
// that they parse themselves from. Input comes line by line from GetLine; in the character stream
// every line begins with a line feed.
#include <string>
#include <string_view>

#include "webservices/serialization/Serializer.h"

namespace ws {

// The token and character that stand for the end of the input.
inline constexpr char XMLEndMarker = '\x1A';
// Whether a token that starts with the character may be a name.
inline bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

class TXMLTextSerializer : public Serializable<TXMLTextSerializer, TSerializer> {
 public:
  static constexpr std::string_view ClassName = "TXMLTextSerializer";

  void Put(std::string_view S) override;
  void PutLn(std::string_view S) override;
  void Flush() override;
  // The next token.
  void Get(std::string& S) override;
  // The rest of the current line.
  void GetLn(std::string& S) override;
  // The current token, reading one first when there is none.
  std::string Peek() override;
  // Raises EPortalServiceError naming the line and showing it.
  [[noreturn]] void ParseError(std::string_view Msg) override;

  // Objects written and read field by field, without a tree.
  void WriteString(std::string_view Name, std::string_view S) override;
  void ReadString(std::string_view Name, std::string& S) override;
  void WriteObject(std::string_view Name, const TSerializable* O) override;
  void ReadObject(std::string_view Name, TSerializable& O) override;
  void WriteList(std::string_view Name, const TSerializableList& A) override;
  void WriteStrings(std::string_view Name, const std::vector<std::string>& S) override;
  void BeginWriteObject(std::string_view Name);
  void EndWriteObject(std::string_view Name);
  void BeginReadObject(std::string_view Name);
  void EndReadObject(std::string_view Name);

  // The output line being built.
  std::string OutBuf;
  // The current input line and the position of the next character in it.
  std::string InBuf;
  std::size_t Bufp = 0;
  char BufCh = ' ';
  std::string Token;
  // Between a ">" and the next "<": the next token is element text.
  bool InMarkup = false;
  // The next token is the raw content of a CDATA section or comment.
  bool InCDAta = false;
  bool InComment = false;
  // Input lines read so far.
  int FIndex = 0;

 protected:
  std::string Indentation() const { return std::string(static_cast<std::size_t>(Indent) * 4, ' '); }

 private:
  void NextChar();
  void NextToken();
  void CollectChar();
  // The raw text up to the closing marker, which is consumed.
  void CollectUntil(std::string_view Marker);
  void SkipInstructionsAndComments();
  void ExpectToken(std::string_view Expected);
};

}  // namespace ws
