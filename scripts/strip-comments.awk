# Prints C and C++ source with its comments and the contents of its string and character literals blanked,
# line for line, so that a search of the code finds only code: a call named in a comment or a message is no
# call. Each output line is "<file>:<line>: <code>". Raw strings (R"x(...)x") are blanked to their end.
function flush() {
  print FILENAME ":" FNR ": " out
  out = ""
}
FNR == 1 { state = "code" }
{
  line = $0
  n = length(line)
  out = ""
  i = 1
  while (i <= n) {
    c = substr(line, i, 1)
    if (state == "block") {
      if (c == "*" && substr(line, i + 1, 1) == "/") { state = "code"; out = out "  "; i += 2; continue }
      out = out " "; i++; continue
    }
    if (state == "raw") {
      if (substr(line, i, length(rawEnd)) == rawEnd) { state = "code"; out = out "\""; i += length(rawEnd); continue }
      out = out " "; i++; continue
    }
    if (state == "string" || state == "char") {
      quote = state == "string" ? "\"" : "'"
      if (c == "\\") { out = out "  "; i += 2; continue }
      if (c == quote) { state = "code"; out = out c; i++; continue }
      out = out " "; i++; continue
    }
    # code
    if (c == "/" && substr(line, i + 1, 1) == "/") break
    if (c == "/" && substr(line, i + 1, 1) == "*") { state = "block"; out = out "  "; i += 2; continue }
    if (c == "R" && substr(line, i + 1, 1) == "\"" && (i == 1 || substr(line, i - 1, 1) !~ /[A-Za-z0-9_]/ || substr(line, i - 2, 3) ~ /u8R|[uUL]R/)) {
      paren = index(substr(line, i + 2), "(")
      if (paren > 0) {
        rawEnd = ")" substr(line, i + 2, paren - 1) "\""
        state = "raw"; out = out "R\""; i += 2 + paren; continue
      }
    }
    if (c == "\"") { state = "string"; out = out c; i++; continue }
    # A digit separator (1'000) is no character literal.
    if (c == "'" && !(i > 1 && substr(line, i - 1, 1) ~ /[0-9A-Fa-f]/ && substr(line, i + 1, 1) ~ /[0-9A-Fa-f]/)) {
      state = "char"; out = out c; i++; continue
    }
    out = out c; i++
  }
  # A string or character literal ends with its line (only a raw string or a comment goes on).
  if (state == "string" || state == "char") state = "code"
  flush()
}
