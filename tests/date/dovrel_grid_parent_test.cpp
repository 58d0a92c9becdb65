/*
 * Checks that a date edit's link to a draw grid survives being written to component text and read
 * back into a new form. SetUp registers the three classes so the reader can create them by class
 * name. ReadStored builds a named grid and edit, links them, writes the form, deletes it and reads
 * the text into a fresh form. The tests then find the read-back objects by name and check the
 * grid, the field, the attachment and what happens when the grid is deleted.
 */
#include <gtest/gtest.h>

#include <string>

#include "date/dovrel_grid_parent.h"
#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "tests/date/dovrel_fixture.h"

namespace tarvex::test {
namespace {

// A stored form of a draw grid and a date edit whose grid parent names the grid, read back into a
// new form at run time.
class DovrelGridParentTest : public DovrelTest {
 protected:
  void SetUp() override {
    DovrelTest::SetUp();
    // The reader can only create classes that were registered before ReadComponentText runs.
    RegisterClass(TForm::StaticClass());
    RegisterClass(TDrawGrid::StaticClass());
    RegisterClass(TDovrel::StaticClass());
  }

  // Field is stored as given; an empty Field is used to check that a grid alone does not attach
  // the edit.
  TForm* ReadStored(const std::string& Field) {
    auto* Stored = new TForm(Application);
    Stored->SetName("Stored");
    auto* Grid = new TDrawGrid(Stored);
    Grid->SetName("Lines");
    Grid->SetParent(Stored);
    auto* Date = new TDovrel(Stored);
    Date->SetName("Shipped");
    Date->SetParent(Stored);
    Date->GridParent()->SetGrid(Grid);
    Date->GridParent()->SetField(Field);
    const std::string Text = WriteComponentText(Stored);
    // After this delete, every name lookup can only find the objects in the form that was read
    // back.
    delete Stored;
    auto* Read = new TForm(Application);
    ReadComponentText(Text, Read);
    return Read;
  }
};

TEST_F(DovrelGridParentTest, AStoredFormBringsTheGridAndFieldBackAndAttaches) {
  TForm* Read = ReadStored("2");
  auto* Date = dynamic_cast<TDovrel*>(Read->FindComponent("Shipped"));
  ASSERT_TRUE(Date);
  auto* Grid = Read->FindComponent("Lines");
  EXPECT_EQ(Date->GridParent()->Grid(), Grid);
  EXPECT_EQ(Date->GridParent()->Field(), "2");
  EXPECT_TRUE(Date->GridParent()->GetAttached());
  EXPECT_EQ(Date->Parent(), Grid) << "floats in the grid";
  EXPECT_FALSE(Date->Visible()) << "hidden until the grid asks for it";
}

TEST_F(DovrelGridParentTest, AGridWithoutAFieldIsNotAttached) {
  // The grid reference comes back, but the empty field leaves the edit unattached.
  auto* Date = dynamic_cast<TDovrel*>(ReadStored("")->FindComponent("Shipped"));
  ASSERT_TRUE(Date);
  EXPECT_TRUE(Date->GridParent()->Grid());
  EXPECT_FALSE(Date->GridParent()->GetAttached());
}

TEST_F(DovrelGridParentTest, RemovingTheGridClearsIt) {
  TForm* Read = ReadStored("2");
  auto* Date = dynamic_cast<TDovrel*>(Read->FindComponent("Shipped"));
  ASSERT_TRUE(Date);
  Read->Show();
  // Deleting the grid must clear the edit's reference to it and return the edit to the form.
  delete Read->FindComponent("Lines");
  EXPECT_EQ(Date->Parent(), Read) << "the edit stays on the form";
  EXPECT_EQ(Date->GridParent()->Grid(), nullptr);
  EXPECT_FALSE(Date->GridParent()->GetAttached());
}

}  // namespace
}  // namespace tarvex::test
