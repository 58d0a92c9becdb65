/*
 * Streams data components through their text form and back. BuildForm makes a TShopForm that owns
 * an open customer table, a source and three persistent fields. WriteComponentText writes only the
 * properties that differ from their defaults. ReadComponentText builds a new form, resolves the
 * DataSet references by component name, and opens the table on the persistent fields. The
 * parameterized test shows that a persistent field with no fitting column keeps the table closed,
 * and that reading a form which would open such a table raises and leaves the owner empty. SetUp
 * registers the classes the reader looks up by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/db/data_classes.h"
#include "framework/db/data_source.h"
#include "framework/db/date_time_fields.h"
#include "framework/db/db_errors.h"
#include "framework/db/field_data_link.h"
#include "framework/db/numeric_fields.h"
#include "framework/db/string_field.h"
#include "framework/db/table.h"
#include "tests/framework/db/shop_database.h"

namespace framework::test {
namespace {

// The root of the stored forms here: a component that holds the data components.
class TShopForm : public TComponent {
  // StaticClass, defined below, describes the class under the name "TShopForm", which the written
  // text names and which reading looks up.
  DECLARE_CLASS(TShopForm, TComponent)

 public:
  using TComponent::TComponent;
};

const TClass& TShopForm::StaticClass() {
  return TClass::Describe<TShopForm>("TShopForm");
}

class StoredFormTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Registration must come before any reading, and FindClass in the unfit-field test depends on
    // it as well.
    RegisterDataClasses();
    RegisterClass(TShopForm::StaticClass());
  }

  // A form with the customer table open on three persistent fields, the first two with display
  // properties of their own, and a source on the table.
  std::unique_ptr<TShopForm> BuildForm() const {
    // Every component is owned by the form and not by the table. SetDataSet attaches each field to
    // the table, and that order gives the field order Name, Points, Since checked after reading.
    auto Form = std::make_unique<TShopForm>(nullptr);
    Form->SetName("Shop");
    auto* Table = new TTable(Form.get());
    Table->SetName("Customers");
    Table->SetDatabaseName(ShopPath());
    Table->SetTableName("Customer");
    auto* Source = new TDataSource(Form.get());
    Source->SetName("CustomerSource");
    Source->SetDataSet(Table);
    // AutoEdit is turned off so that a non-default source property shows up in the text.
    Source->SetAutoEdit(false);
    auto* Name = new TStringField(Form.get());
    Name->SetName("CustomerName");
    Name->SetFieldName("Name");
    Name->SetSize(10);
    Name->SetDisplayLabel("Customer");
    Name->SetDisplayWidth(24);
    Name->SetAlignment(taCenter);
    Name->SetVisible(false);
    Name->SetDataSet(Table);
    auto* Points = new TIntegerField(Form.get());
    Points->SetName("CustomerPoints");
    Points->SetFieldName("Points");
    Points->SetDataSet(Table);
    auto* Since = new TDateField(Form.get());
    Since->SetName("CustomerSince");
    Since->SetFieldName("Since");
    Since->SetDisplayFormat("yyyy-mm-dd");
    Since->SetDisplayWidth(12);
    Since->SetDataSet(Table);
    // Opened after the persistent fields are attached, so no default fields are made. Active =
    // True is then written.
    Table->Open();
    return Form;
  }

  std::string ExpectedText() const {
    // Points has no property of its own beyond DataSet and FieldName. Each of the other two fields
    // lists only the display properties set in BuildForm.
    return "object Shop: TShopForm\n"
           "  object Customers: TTable\n"
           "    Active = True\n"
           "    DatabaseName = '" +
           ShopPath() +
           "'\n"
           "    TableName = 'Customer'\n"
           "  end\n"
           "  object CustomerSource: TDataSource\n"
           "    AutoEdit = False\n"
           "    DataSet = Customers\n"
           "  end\n"
           "  object CustomerName: TStringField\n"
           "    Alignment = taCenter\n"
           "    DataSet = Customers\n"
           "    DisplayLabel = 'Customer'\n"
           "    DisplayWidth = 24\n"
           "    FieldName = 'Name'\n"
           "    Size = 10\n"
           "    Visible = False\n"
           "  end\n"
           "  object CustomerPoints: TIntegerField\n"
           "    DataSet = Customers\n"
           "    FieldName = 'Points'\n"
           "  end\n"
           "  object CustomerSince: TDateField\n"
           "    DataSet = Customers\n"
           "    DisplayWidth = 12\n"
           "    FieldName = 'Since'\n"
           "    DisplayFormat = 'yyyy-mm-dd'\n"
           "  end\n"
           "end\n";
  }

  template <class T>
  static T* Find(TComponent* Form, const char* Name) {
    auto* Found = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
  }
};

// A form with an open table, a source and persistent fields is written without defaults and
// read back with its references resolved, the table opened on the persistent fields alone.
TEST_F(StoredFormTest, AFormOfTableSourceAndFieldsReadsBackOpenWithItsFields) {
  const std::string Text = WriteComponentText(BuildForm().get());
  EXPECT_EQ(Text, ExpectedText());

  // Called with the text alone, reading creates the root, and the unique_ptr here owns it.
  std::unique_ptr<TComponent> Form(ReadComponentText(Text));
  auto* Table = Find<TTable>(Form.get(), "Customers");
  auto* Source = Find<TDataSource>(Form.get(), "CustomerSource");
  auto* Name = Find<TStringField>(Form.get(), "CustomerName");
  auto* Points = Find<TIntegerField>(Form.get(), "CustomerPoints");
  auto* Since = Find<TDateField>(Form.get(), "CustomerSince");
  ASSERT_TRUE(Table && Source && Name && Points && Since);
  EXPECT_TRUE(Table->Active());
  EXPECT_EQ(Source->DataSet(), Table);
  EXPECT_EQ(Source->State(), dsBrowse);
  EXPECT_FALSE(Source->AutoEdit());
  // The field list holds the three persistent fields in the order they were attached.
  ASSERT_EQ(Table->FieldCount(), 3) << "no default fields beside the persistent ones";
  EXPECT_EQ(Table->Fields(0), Name);
  EXPECT_EQ(Table->Fields(1), Points);
  EXPECT_EQ(Table->Fields(2), Since);
  EXPECT_EQ(Table->FieldByName("Name"), Name);

  EXPECT_EQ(Name->DataSet(), Table);
  EXPECT_EQ(Name->DisplayLabel(), "Customer");
  EXPECT_EQ(Name->DisplayWidth(), 24);
  EXPECT_EQ(Name->Alignment(), taCenter);
  EXPECT_FALSE(Name->Visible());
  EXPECT_EQ(Name->Size(), 10);
  // Defaults that were never stored: an integer field aligns right, and its label is its field
  // name.
  EXPECT_EQ(Points->Alignment(), taRightJustify);
  EXPECT_EQ(Points->DisplayLabel(), "Points");
  EXPECT_EQ(Since->DisplayWidth(), 12) << "a stored width stays beside a stored format";

  EXPECT_EQ(Name->AsString(), "Ann");
  EXPECT_EQ(Points->AsInteger(), 7);
  // The stored display format is applied to Ann's date.
  EXPECT_EQ(Since->DisplayText(), "2020-05-17");
  Table->Next();
  EXPECT_EQ(Name->AsString(), "Bob");
  // Bob's Since is NULL in the table, so the field reads as null.
  EXPECT_TRUE(Since->IsNull());

  EXPECT_EQ(WriteComponentText(Form.get()), Text) << "what was read writes the same form";

  // The link is not owned by the form, so destroying the form has to detach it rather than delete
  // it.
  TFieldDataLink Outside;
  Outside.SetFieldName("Name");
  Outside.SetDataSource(Source);
  EXPECT_EQ(Outside.Field(), Name);
  Form.reset();
  EXPECT_EQ(Outside.DataSource(), nullptr) << "a link outside the form lets go of its source";
  EXPECT_FALSE(Outside.Active());
}

// Case names the test instance; Message is the exact text expected from both the open and the
// read.
struct TUnfitField {
  const char* Case;
  const char* ClassName;
  const char* FieldName;
  const char* Message;
};

class UnfitFieldTest : public StoredFormTest, public ::testing::WithParamInterface<TUnfitField> {};

// A persistent data field needs a column of its name, of a type its class serves: otherwise the
// table does not open, and a form that would open it is not read.
TEST_P(UnfitFieldTest, APersistentFieldWithoutItsColumnKeepsTheTableClosed) {
  const TUnfitField& Case = GetParam();
  TTable Table(nullptr);
  Table.SetName("Customers");
  Table.SetDatabaseName(ShopPath());
  Table.SetTableName("Customer");
  // The field is made through the class registry and is unowned. The static_cast relies on every
  // case naming a TField class.
  std::unique_ptr<TComponent> Field(FindClass(Case.ClassName).Create(nullptr));
  auto* Persistent = static_cast<TField*>(Field.get());
  Persistent->SetFieldName(Case.FieldName);
  Persistent->SetDataSet(&Table);
  try {
    Table.Open();
    ADD_FAILURE() << "opened";
  } catch (const EDatabaseError& Error) {
    EXPECT_EQ(Error.Message(), Case.Message);
  }
  // After the failed open the table stays closed but still lists the persistent field. FieldNo 0
  // shows it was never bound to a column.
  EXPECT_FALSE(Table.Active());
  EXPECT_EQ(Table.FieldCount(), 1);
  EXPECT_EQ(Persistent->FieldNo(), 0);

  // The same table and field as text. Active = True makes reading open the table, so the read
  // raises the same message.
  const std::string Text =
      "object Shop: TShopForm\n"
      "  object Customers: TTable\n"
      "    Active = True\n"
      "    DatabaseName = '" +
      ShopPath() +
      "'\n"
      "    TableName = 'Customer'\n"
      "  end\n"
      "  object CustomerField: " +
      Case.ClassName +
      "\n"
      "    DataSet = Customers\n"
      "    FieldName = '" +
      Case.FieldName +
      "'\n"
      "  end\n"
      "end\n";
  // Reading into Owner raises, and Owner ends with no components, so the partly read form does not
  // survive.
  TComponent Owner(nullptr);
  try {
    ReadComponentText(Text, nullptr, &Owner);
    ADD_FAILURE() << "read";
  } catch (const EDatabaseError& Error) {
    EXPECT_EQ(Error.Message(), Case.Message);
  }
  EXPECT_EQ(Owner.ComponentCount(), 0) << "nothing of the form is left";
}

// Three unfit pairings: a column that is missing, an integer field on a text column, and a string
// field on an integer column. The last argument names each instance by its Case.
INSTANTIATE_TEST_SUITE_P(
    Fields, UnfitFieldTest,
    ::testing::Values(
        TUnfitField{"MissingColumn", "TStringField", "Missing",
                    "Customers: Field 'Missing' not found"},
        TUnfitField{"IntegerOnText", "TIntegerField", "Name",
                    "Customers: Type mismatch for field 'Name': the column needs a TStringField"},
        TUnfitField{"TextOnInteger", "TStringField", "Points",
                    "Customers: Type mismatch for field 'Points': the column needs a "
                    "TIntegerField"}),
    [](const ::testing::TestParamInfo<TUnfitField>& Info) { return Info.param.Case; });

}  // namespace
}  // namespace framework::test
