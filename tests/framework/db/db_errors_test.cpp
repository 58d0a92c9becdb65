/*
 * Checks two database error helpers: an error message gains a prefix naming the component it
 * concerns, and a semicolon-separated field list is taken apart one name at a time.
 */
#include "framework/db/db_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/classes/component.h"
#include "framework/db/field_list.h"

namespace framework::test {
namespace {

std::string MessageOf(const TComponent* Component) {
  try {
    // DatabaseErrorFmt is expected to raise; reaching the return below gives "<nothing raised>" so
    // the comparison fails visibly.
    DatabaseErrorFmt(SFieldNotFound, "City", Component);
  } catch (const EDatabaseError& Error) {
    return Error.Message();
  }
  return "<nothing raised>";
}

TEST(DbErrorsTest, ANamedComponentPrefixesTheMessageAndAnUnnamedOneDoesNot) {
  TComponent Named(nullptr), Unnamed(nullptr);
  Named.SetName("Customers");
  EXPECT_EQ(MessageOf(&Named), "Customers: Field 'City' not found");
  EXPECT_EQ(MessageOf(&Unnamed), "Field 'City' not found");
  EXPECT_EQ(MessageOf(nullptr), "Field 'City' not found");
}

TEST(DbErrorsTest, AFieldListSplitsAtSemicolonsWithBlanksDropped) {
  struct TCase {
    std::string List;
    std::vector<std::string> Names;
  };
  for (const TCase& Case :
       {TCase{"Name", {"Name"}}, TCase{"Name; City ;Zip", {"Name", "City", "Zip"}}, TCase{"", {}},
        TCase{"A;;B", {"A", "", "B"}}, TCase{"A;", {"A"}}}) {
    std::vector<std::string> Names;
    int Pos = 0;
    while (Pos < int(Case.List.size())) Names.push_back(ExtractFieldName(Case.List, Pos));
    EXPECT_EQ(Names, Case.Names) << Case.List;
  }
}

}  // namespace
}  // namespace framework::test
