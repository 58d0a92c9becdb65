#include <gtest/gtest.h>

#include <string>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/controls/edit.h"
#include "framework/db/data_classes.h"
#include "framework/db/db_check_box.h"
#include "framework/db/db_ctrl_grid.h"
#include "framework/db/db_ctrl_panel.h"
#include "framework/db/db_edit.h"
#include "framework/graphics/bitmap.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace framework::test {
namespace {

// A form that owns a customer table, its source, a note edit and a control grid of three panels
// 40 pixels high, whose panel holds a data edit on the name and a data check box on the VIP
// flag: written to its text form, then read back into a new form.
class StoredDBCtrlGridTest : public DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Vip BOOLEAN); "
        "INSERT INTO Customer (Name, Vip) VALUES ('Ann', 1), ('Bob', 0), ('Cid', 1)");
    RegisterDataClasses();
    for (const TClass* Class :
         {&TForm::StaticClass(), &TEdit::StaticClass(), &TDBCtrlGrid::StaticClass(),
          &TDBEdit::StaticClass(), &TDBCheckBox::StaticClass()})
      RegisterClass(*Class);
  }

  std::string WrittenForm() {
    Form->SetName("Cards");
    auto* Customers = new TTable(Form);
    Customers->SetName("Customers");
    Customers->SetDatabaseName(PathOf("shop.db"));
    Customers->SetTableName("Customer");
    auto* Source = new TDataSource(Form);
    Source->SetName("CustomerSource");
    Source->SetDataSet(Customers);
    auto* Grid = Place<TDBCtrlGrid>(10, 10, 200, 0);
    Grid->SetName("Grid");
    Grid->SetPanelHeight(40);
    Grid->SetDataSource(Source);
    auto* Edit = new TDBEdit(Form);
    Edit->SetName("NameEdit");
    Edit->SetParent(Grid->Panel());
    Edit->SetBounds(10, 8, 100, 21);
    Edit->SetDataField("Name");
    auto* Box = new TDBCheckBox(Form);
    Box->SetName("VipBox");
    Box->SetParent(Grid->Panel());
    Box->SetBounds(120, 8, 60, 21);
    Box->SetCaption("VIP");
    Box->SetDataField("Vip");
    Place<TEdit>(250, 10, 100, 21)->SetName("Note");
    return WriteComponentText(Form);
  }

  template <class T>
  T* Read(const std::string& Name) const {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }
  TDBCtrlGrid* Grid() const { return Read<TDBCtrlGrid>("Grid"); }

  // Live gets the pixels of Control as it paints itself, live.
  static void PaintLive(TControl& Control, TBitmap& Live) {
    Live.SetSize(Control.ClientWidth(), Control.ClientHeight());
    Control.Perform(WM_ERASEBKGND, WPARAM(Live.Canvas().Handle()));
    Control.Perform(WM_PAINT, WPARAM(Live.Canvas().Handle()));
  }
  // Where the copy of Control on panel Index stands among the copies the grid paints.
  TPoint CopyAt(const TControl& Control, int Index) const {
    const TPoint Place = Grid()->Panel()->ScreenToClient(Control.ClientOrigin());
    return {Place.X, Index * Grid()->PanelHeight() + Place.Y};
  }
  // Whether the client area of Control has the same pixels at A in one picture as at B in another.
  static bool Alike(const TControl& Control, const TBitmap& One, TPoint A, const TBitmap& Other,
                    TPoint B) {
    for (int Y = 0; Y < Control.ClientHeight(); ++Y)
      for (int X = 0; X < Control.ClientWidth(); ++X)
        if (One.Surface().Pixel(A.X + X, A.Y + Y) != Other.Surface().Pixel(B.X + X, B.Y + Y))
          return false;
    return true;
  }
};

TEST_F(StoredDBCtrlGridTest, AControlGridsDataControlsStreamAsItsChildrenAndWorkAfterReading) {
  const std::string Text = WrittenForm();
  EXPECT_NE(Text.find("\n    object NameEdit: TDBEdit\n"), std::string::npos)
      << "the panel's controls are written inside the grid\n"
      << Text;
  delete Form;
  Form = static_cast<TForm*>(ReadComponentText(Text, nullptr, Application));

  auto* Edit = Read<TDBEdit>("NameEdit");
  auto* Box = Read<TDBCheckBox>("VipBox");
  ASSERT_TRUE(Grid() && Edit && Box);
  EXPECT_EQ(Edit->Parent(), Grid()->Panel());
  EXPECT_EQ(Box->Parent(), Grid()->Panel());
  EXPECT_EQ(Box->BoundsRect(), Bounds(120, 8, 60, 21));
  EXPECT_EQ(Box->Caption(), "VIP");
  EXPECT_EQ(Grid()->PanelCount(), 3);
  EXPECT_EQ(Grid()->PanelHeight(), 40);
  EXPECT_EQ(Edit->DataSource(), Read<TDataSource>("CustomerSource"));
  EXPECT_EQ(Box->DataField(), "Vip");

  Form->Show();
  auto* Customers = Read<TTable>("Customers");
  Customers->Open();
  Read<TEdit>("Note")->SetFocus();
  TBitmap Copies, LiveEdit;
  Copies.SetSize(Grid()->ClientWidth(), Grid()->ClientHeight());
  const auto PaintCopies = [&] { Grid()->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle())); };
  PaintCopies();
  EXPECT_FALSE(Alike(*Box, Copies, CopyAt(*Box, 1), Copies, CopyAt(*Box, 2)))
      << "Bob is no VIP, Cid is";
  for (const int Record : {1, 2}) {
    Customers->Next();
    PaintLive(*Edit, LiveEdit);
    EXPECT_TRUE(Alike(*Edit, LiveEdit, {0, 0}, Copies, CopyAt(*Edit, Record))) << Record;
    EXPECT_FALSE(Alike(*Edit, LiveEdit, {0, 0}, Copies, CopyAt(*Edit, 3 - Record))) << Record;
  }
  Customers->Prior();
  PaintCopies();
  EXPECT_TRUE(Alike(*Box, Copies, CopyAt(*Box, 0), Copies, CopyAt(*Box, 2)))
      << "Ann and Cid are VIPs; Bob's panel is the live one";

  Customers->First();
  Edit->SetFocus();
  input::PressKey(VK_END);
  input::TypeText("ie");
  Box->SetFocus();
  input::PressKey(VK_SPACE);
  Customers->Post();
  EXPECT_EQ(Stored("SELECT Name || ',' || Vip FROM Customer WHERE Id = 1"), "Annie,0");
}

// The height a grid's panels take by default is written all the same: read after the height of
// the grid, it alone tells how high two panels are.
TEST_F(StoredDBCtrlGridTest, AGridOfTwoPanelsOfTheDefaultHeightReadsBackThatHeight) {
  Form->SetName("Cards");
  auto* Grid = new TDBCtrlGrid(Form);
  Grid->SetParent(Form);
  Grid->SetName("Grid");
  const int Height = Grid->PanelHeight();
  Grid->SetPanelCount(2);
  const std::string Text = WriteComponentText(Form);
  delete Form;
  Form = static_cast<TForm*>(ReadComponentText(Text, nullptr, Application));
  EXPECT_EQ(this->Grid()->PanelCount(), 2);
  EXPECT_EQ(this->Grid()->PanelHeight(), Height);
}

}  // namespace
}  // namespace framework::test
