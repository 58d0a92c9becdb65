#include "tests/incsearch/quiklist_fixture.h"

namespace tarvex::test {

TEST_F(QuiklistTest, TypedPrefixCompletesToTheFirstEntry) {
  Combo->SetFocus();
  Keys("a");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Combo->SelText(), "pple");
  Keys("pr");
  EXPECT_EQ(Combo->Text(), "Apricot");
  Keys("<DN><DN><CR>");
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_FALSE(ListOpen());
}

}  // namespace tarvex::test
