/*
 * Decides whether a SELECT reads one table's rows unchanged and, if so, rewrites it to carry the
 * table's record identity. The constructor tokenizes once, then checks in order: SELECT without
 * DISTINCT, the columns up to the first top-level FROM, the table and its alias, then what
 * follows; each refusal goes through Refuse. ParseSource leaves FTable, FQualifier and FSourceEnd,
 * and with FFrom these offsets are all that WithIdentity and Reread splice at.
 */
#include "framework/engine/live_statement.h"

#include <cctype>
#include <utility>

#include "framework/engine/engine_errors.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

bool WordChar(char Ch) {
  return std::isalnum(static_cast<unsigned char>(Ch)) || Ch == '_' || Ch == '$' ||
         static_cast<unsigned char>(Ch) > 127;
}

bool Quoting(char Ch) {
  return Ch == '"' || Ch == '`' || Ch == '[';
}

// A name as written, its quotes taken off.
std::string Unquoted(const std::string& Name) {
  // Inside the quotes a doubled closing quote stands for one, so "a""b" gives a"b.
  if (Name.size() < 2 || !Quoting(Name[0])) return Name;
  const char Close = Name[0] == '[' ? ']' : Name[0];
  std::string Plain;
  for (size_t I = 1; I + 1 < Name.size(); ++I)
    if (Name[I] != Close || Name[++I] == Close) Plain += Name[I];
  return Plain;
}

// Words that end a table's place in FROM rather than name its alias.
bool Keyword(const std::string& Word) {
  // Such a word after the table name stops it being read as an alias.
  for (const char* Known :
       {"WHERE",     "ORDER",  "LIMIT",  "GROUP",   "HAVING",  "JOIN",  "LEFT",
        "RIGHT",     "FULL",   "INNER",  "CROSS",   "NATURAL", "OUTER", "UNION",
        "INTERSECT", "EXCEPT", "WINDOW", "INDEXED", "NOT",     "ON",    "USING"})
    if (CompareText(Word, Known) == 0) return true;
  return false;
}

}  // namespace

TLiveStatement::TLiveStatement(std::string Sql) : FSql(std::move(Sql)) {
  Tokenize();
  if (!Is(0, "SELECT")) Refuse("it is no plain SELECT");
  if (Is(1, "DISTINCT")) Refuse("it selects distinct rows");
  const size_t From = Find("FROM");
  if (From == std::string::npos) Refuse("it reads no table");
  // The list runs from after SELECT or SELECT ALL up to FROM; a FROM inside brackets is not found,
  // as Find matches depth 0 only.
  CheckColumns(Is(1, "ALL") ? 2 : 1, From);
  FFrom = FTokens[From].Begin;
  CheckRest(ParseSource(From + 1));
}

std::string TLiveStatement::WithIdentity(const std::string& Identity) const {
  // For SELECT a FROM t with FFrom 9 and Identity rowid this gives SELECT a , t.rowid FROM t.
  return FSql.substr(0, FFrom) + ", " + FQualifier + "." + Identity + " " + FSql.substr(FFrom);
}

std::string TLiveStatement::Reread(const std::string& Identity) const {
  // Everything after the table and alias is dropped: SELECT a FROM t x WHERE a > 1 ORDER BY a
  // gives SELECT a , x.rowid FROM t x WHERE x.rowid = ?.
  const std::string Column = FQualifier + "." + Identity;
  return FSql.substr(0, FFrom) + ", " + Column + " " + FSql.substr(FFrom, FSourceEnd - FFrom) +
         " WHERE " + Column + " = ?";
}

// Comments count as spaces; an unclosed quote runs to the end.
void TLiveStatement::Tokenize() {
  int Depth = 0;
  size_t I = 0;
  while (I < FSql.size()) {
    const char Ch = FSql[I];
    const char Next = I + 1 < FSql.size() ? FSql[I + 1] : 0;
    size_t End = I + 1;
    if (std::isspace(static_cast<unsigned char>(Ch))) {
      ++I;
      continue;
    }
    if ((Ch == '-' && Next == '-') || (Ch == '/' && Next == '*')) {
      End = Ch == '-' ? FSql.find('\n', I) : FSql.find("*/", I + 2);
      I = End == std::string::npos ? FSql.size() : End + (Ch == '-' ? 1 : 2);
      continue;
    }
    if (Ch == '\'' || Quoting(Ch)) {
      const char Close = Ch == '[' ? ']' : Ch;
      End = FSql.find(Close, I + 1);
      // A doubled quote inside single or double quotes continues the token, so 'it''s' is one
      // token; brackets have no such escape.
      while (Close != ']' && End != std::string::npos && End + 1 < FSql.size() &&
             FSql[End + 1] == Close)
        End = FSql.find(Close, End + 2);
      End = End == std::string::npos ? FSql.size() : End + 1;
    } else if (WordChar(Ch)) {
      while (End < FSql.size() && WordChar(FSql[End])) ++End;
    }
    // Both brackets get the outer depth: ) is lowered before it is stored, ( raised after.
    if (Ch == ')') --Depth;
    FTokens.push_back({I, End, Depth});
    if (Ch == '(') ++Depth;
    I = End;
  }
}

std::string TLiveStatement::Text(size_t Index) const {
  if (Index >= FTokens.size()) return "";
  return FSql.substr(FTokens[Index].Begin, FTokens[Index].End - FTokens[Index].Begin);
}

bool TLiveStatement::Is(size_t Index, const char* Word) const {
  return Index < FTokens.size() && FTokens[Index].Depth == 0 && CompareText(Text(Index), Word) == 0;
}

bool TLiveStatement::IsName(size_t Index) const {
  const std::string Name = Text(Index);
  return !Name.empty() &&
         (Quoting(Name[0]) ||
          (WordChar(Name[0]) && !std::isdigit(static_cast<unsigned char>(Name[0]))));
}

size_t TLiveStatement::Find(const char* Word) const {
  for (size_t I = 0; I < FTokens.size(); ++I)
    if (Is(I, Word)) return I;
  return std::string::npos;
}

void TLiveStatement::CheckColumns(size_t First, size_t Last) const {
  size_t Begin = First;
  for (size_t I = First; I <= Last; ++I) {
    // A depth-0 comma, or reaching Last, closes the column from Begin up to I; an empty list or a
    // trailing comma gives an empty span, which CheckColumn refuses.
    if (I < Last && !(FTokens[I].Depth == 0 && Text(I) == ",")) continue;
    CheckColumn(Begin, I);
    Begin = I + 1;
  }
}

// A column is *, a name or either after the table's name and a dot, and keeps its name.
void TLiveStatement::CheckColumn(size_t First, size_t Last) const {
  if (First == Last) Refuse("a column is missing");
  size_t I = First;
  if (I + 2 < Last + 1 && Text(I + 1) == ".") I += 2;
  const std::string Column = Text(I);
  const bool Plain = I < Last && (Column == "*" || IsName(I)) && Text(I + 1) != "(";
  size_t Alias = I + 1 + (Is(I + 1, "AS") ? 1 : 0);
  // Accepted are the column alone or with an alias naming it again, as t.a AS a; a AS b names
  // another, a + 1 leaves a token past the alias, and * takes none.
  if (Plain && (Alias >= Last || (Alias + 1 == Last && Column != "*" &&
                                  CompareText(Unquoted(Text(Alias)), Unquoted(Column)) == 0)))
    return;
  Refuse("'" + FSql.substr(FTokens[First].Begin, FTokens[Last - 1].End - FTokens[First].Begin) +
         "' is no column of the table as it stands");
}

// The table and its alias.
size_t TLiveStatement::ParseSource(size_t Index) {
  // A qualified table or a subquery is refused; past the end Text is empty, so IsName fails and
  // FTokens[I - 1] below exists.
  if (!IsName(Index) || Text(Index + 1) == ".") Refuse("it reads no plain table");
  FTable = Unquoted(Text(Index));
  FQualifier = Text(Index);
  size_t I = Index + 1;
  if (Is(I, "AS") || (IsName(I) && !Keyword(Text(I)))) {
    I += Is(I, "AS") ? 1 : 0;
    if (!IsName(I)) Refuse("the table's alias is missing");
    FQualifier = Text(I++);
  }
  FSourceEnd = FTokens[I - 1].End;
  return I;
}

void TLiveStatement::CheckRest(size_t Index) const {
  for (size_t I = Index; I < FTokens.size(); ++I) {
    if (Is(I, "GROUP") || Is(I, "HAVING")) Refuse("it groups rows");
    if (Is(I, "UNION") || Is(I, "INTERSECT") || Is(I, "EXCEPT")) Refuse("it combines selects");
  }
  if (Text(Index) == ",") Refuse("it reads more than one table");
  // After the table only a condition, an order or a limit may follow; JOIN, LEFT and the like end
  // up here.
  if (Index < FTokens.size() && !Is(Index, "WHERE") && !Is(Index, "ORDER") && !Is(Index, "LIMIT"))
    Refuse("it joins tables");
}

void TLiveStatement::Refuse(const std::string& Why) const {
  RaiseEngineError(DBIERR_NOTSUPPORTED, "query '" + FSql + "' cannot be live: " + Why);
}

}  // namespace framework
