#pragma once

#include <string>
#include <vector>

namespace framework {

// A SELECT whose rows are records of one table as the table stores them: plain columns of that
// table (or *), no join, grouping, DISTINCT or compound select. Its rows can be written back and
// read again by the table's record identity.
class TLiveStatement {
 public:
  // Raises EDBEngineError DBIERR_NOTSUPPORTED naming why Sql is not of that kind.
  explicit TLiveStatement(std::string Sql);

  // The table, unquoted.
  const std::string& Table() const { return FTable; }
  // The statement with the record identity (spelt Identity: rowid, or an alias of it that no
  // column takes) added as its last column.
  std::string WithIdentity(const std::string& Identity) const;
  // The same columns and identity of the one record whose identity is the only parameter.
  std::string Reread(const std::string& Identity) const;

 private:
  // A word, a quoted name or text, a number or one character of punctuation, outside brackets
  // (depth 0) or inside them.
  struct TToken {
    size_t Begin, End;
    int Depth;
  };

  void Tokenize();
  bool Is(size_t Index, const char* Word) const;
  bool IsName(size_t Index) const;
  std::string Text(size_t Index) const;
  size_t Find(const char* Word) const;
  void CheckColumns(size_t First, size_t Last) const;
  void CheckColumn(size_t First, size_t Last) const;
  size_t ParseSource(size_t Index);
  void CheckRest(size_t Index) const;
  [[noreturn]] void Refuse(const std::string& Why) const;

  std::string FSql;
  std::vector<TToken> FTokens;
  std::string FTable;
  // How the statement names the table's rows: the alias or the table, as written.
  std::string FQualifier;
  // Where FROM starts, and where the table (with its alias) ends.
  size_t FFrom = 0;
  size_t FSourceEnd = 0;
};

}  // namespace framework
