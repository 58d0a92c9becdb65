/*
 * Builds the orders form over the sample database in three steps that OpenOrdersForm runs in a
 * fixed order. OpenLines makes the order-line table with two lookup fields, opens it and makes its
 * source. OpenCustomer then makes a customer table that follows the current line through
 * LineSource as its master. BuildForm lays out the navigator, the grid and the bound controls.
 * Fields come from TFieldPlan lists before each table opens, and every lookup table opens in the
 * same loop just before the table that looks into it. OpenCustomer needs D.LineSource, and
 * BuildLine needs F.Grid, so the steps cannot be reordered.
 */
#include "demo/orders_form.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "demo/demo_form.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;

namespace {

// A field made for a dataset before it opens. A lookup field shows Result of the record of Lookup
// whose LookupKey holds this record's Key.
struct TFieldPlan {
  // Name has no default, so every plan must name its field; the other members default to a visible
  // string field without a lookup.
  const char* Name;
  TFieldType Type = ftString;
  int Size = 0;
  const char* Label = "";
  int Width = 0;
  bool Visible = true;
  TDataSet* Lookup = nullptr;
  const char* Key = "";
  const char* LookupKey = "";
  const char* Result = "";
};

// For each plan, creates a field of its type and sets its name and size. An empty label or a zero
// width leaves the field's own default, and a plan with a Lookup becomes an fkLookup field. The
// field is attached to DataSet only after all its settings are made.
void AddFields(TDataSet& DataSet, std::initializer_list<TFieldPlan> Plans) {
  for (const TFieldPlan& Plan : Plans) {
    TField* Field = CreateField(&DataSet, Plan.Type);
    Field->SetFieldName(Plan.Name);
    Field->SetSize(Plan.Size);
    if (*Plan.Label) Field->SetDisplayLabel(Plan.Label);
    if (Plan.Width) Field->SetDisplayWidth(Plan.Width);
    Field->SetVisible(Plan.Visible);
    if (Plan.Lookup) {
      Field->SetFieldKind(fkLookup);
      Field->SetLookupDataSet(Plan.Lookup);
      Field->SetKeyFields(Plan.Key);
      Field->SetLookupKeyFields(Plan.LookupKey);
      Field->SetLookupResultField(Plan.Result);
    }
    Field->SetDataSet(&DataSet);
  }
}

void OpenLines(TOrdersData& D, const std::string& File) {
  D.CustomerNames = SampleTable(File, "Customer");
  D.Products = SampleTable(File, "Product");
  D.Lines = SampleTable(File, "OrderLine");
  // These plans fix the table's fields: Product is hidden but stays as the key that ProductName
  // looks up, and Customer is shown beside the name it keys.
  AddFields(*D.Lines, {{.Name = "Id", .Type = ftAutoInc, .Label = "Line", .Width = 7},
                       {.Name = "OrderDate", .Type = ftDate, .Label = "Date"},
                       {.Name = "Customer", .Type = ftInteger, .Label = "No.", .Width = 5},
                       {.Name = "CustomerName",
                        .Size = 40,
                        .Label = "Customer",
                        .Width = 20,
                        .Lookup = D.CustomerNames.get(),
                        .Key = "Customer",
                        .LookupKey = "Id",
                        .Result = "Name"},
                       {.Name = "Product", .Type = ftInteger, .Visible = false},
                       {.Name = "ProductName",
                        .Size = 40,
                        .Label = "Product",
                        .Width = 22,
                        .Lookup = D.Products.get(),
                        .Key = "Product",
                        .LookupKey = "Id",
                        .Result = "Name"},
                       {.Name = "Quantity", .Type = ftInteger, .Width = 8},
                       {.Name = "Status", .Size = 10, .Width = 9}});
  // The cast holds because OrderDate is created as ftDate; the format shows dates such as "24 Dec
  // 2024".
  static_cast<TDateField*>(D.Lines->FieldByName("OrderDate"))->SetDisplayFormat("d mmm yyyy");
  for (TTable* Table : {D.CustomerNames.get(), D.Products.get(), D.Lines.get()}) Table->Open();
  D.LineSource = SourceOf(D.Lines.get());
}

// The customer of the current order line: the range of the customer table on its key.
void OpenCustomer(TOrdersData& D, const std::string& File) {
  // Country and Subdivision are opened with Code, the key their lookup fields match on, while the
  // other tables are looked up by Id.
  D.Countries = SampleTable(File, "Country", "Code");
  D.Subdivisions = SampleTable(File, "Subdivision", "Code");
  D.Customer = SampleTable(File, "Customer");
  AddFields(*D.Customer, {{.Name = "Id", .Type = ftAutoInc},
                          {.Name = "Name", .Size = 40},
                          {.Name = "Country", .Size = 2},
                          {.Name = "CountryName",
                           .Size = 60,
                           .Lookup = D.Countries.get(),
                           .Key = "Country",
                           .LookupKey = "Code",
                           .Result = "Name"},
                          {.Name = "Subdivision", .Size = 6},
                          {.Name = "SubdivisionName",
                           .Size = 60,
                           .Lookup = D.Subdivisions.get(),
                           .Key = "Subdivision",
                           .LookupKey = "Code",
                           .Result = "Name"},
                          {.Name = "Vip", .Type = ftBoolean},
                          {.Name = "Picture", .Type = ftGraphic}});
  // The master link is set before the customer table opens; its Customer field is matched against
  // the current line's Customer, so each move in the grid changes which customer record is
  // current.
  D.Customer->SetMasterSource(D.LineSource.get());
  D.Customer->SetMasterFields("Customer");
  for (TTable* Table : {D.Countries.get(), D.Subdivisions.get(), D.Customer.get()}) Table->Open();
  D.CustomerSource = SourceOf(D.Customer.get());
}

// Returns the control so that binding can be chained with placing it or setting it up.
template <class T>
T* Bind(T* Control, TDataSource* Source, const std::string& Field) {
  Control->SetDataSource(Source);
  Control->SetDataField(Field);
  return Control;
}

void BuildCustomer(TOrdersForm& F, TDataSource* Source) {
  F.Name = Bind(PlaceCaptioned<TDBEdit>(F.Form, 318, "Customer"), Source, "Name");
  // Both rows show lookup fields, which are derived from other tables, so their edits are
  // read-only.
  for (const auto& [Top, Caption, Field] :
       {std::tuple{350, "Country", "CountryName"}, {382, "Subdivision", "SubdivisionName"}})
    Bind(PlaceCaptioned<TDBEdit>(F.Form, Top, Caption), Source, Field)->SetReadOnly(true);
  F.Vip = Bind(PlaceCaptioned<TDBCheckBox>(F.Form, 414, "Status"), Source, "Vip");
  F.Vip->SetCaption("VIP");
  // The picture has no caption row; it sits at x 400, right of the customer rows that start at y
  // 318.
  F.Picture = Bind(new TDBImage(F.Form), Source, "Picture");
  F.Picture->SetParent(F.Form);
  F.Picture->SetBounds(400, 318, 72, 72);
}

template <class T>
T* StatusCombo(T* Combo) {
  // Adds the statuses in the order OrderStatuses lists them.
  for (const char* Status : OrderStatuses) Combo->Items()->Add(Status);
  return Combo;
}

// The line's date and status below the grid, and the same fields edited in the grid's cells by
// a date edit and a list combo that float over their columns.
void BuildLine(TOrdersForm& F, TDataSource* Source) {
  F.OrderDate =
      Bind(PlaceCaptioned<tarvex::TDBDovrel>(F.Form, 446, "Order date"), Source, "OrderDate");
  F.Status = StatusCombo(
      Bind(PlaceCaptioned<tarvex::TDBQuiklist>(F.Form, 478, "Line status"), Source, "Status"));
  // The cell editors are bound to the same fields as the controls below the grid, so an edit in
  // either shows in the other once the line is posted.
  F.CellDate = Bind(new tarvex::TDBDovrel(F.Form), Source, "OrderDate");
  F.CellDate->SetDisplayFormat(tarvex::dfFieldDisplayFormat);
  F.CellStatus = StatusCombo(Bind(new tarvex::TDBQuiklist(F.Form), Source, "Status"));
  for (TWinControl* Cell : std::initializer_list<TWinControl*>{F.CellDate, F.CellStatus})
    Cell->SetParent(F.Form);
  // GridParent ties each editor to the grid column of its field; this needs F.Grid, which
  // BuildForm creates before it calls BuildLine.
  F.CellDate->GridParent()->SetGrid(F.Grid);
  F.CellDate->GridParent()->SetField("OrderDate");
  F.CellDate->GridParent()->SetAttached(true);
  F.CellStatus->GridParent()->SetGrid(F.Grid);
  F.CellStatus->GridParent()->SetField("Status");
  F.CellStatus->GridParent()->Attach();
}

void BuildForm(TOrdersForm& F, const TOrdersData& D) {
  F.Form = new TForm(Application);
  F.Form->SetBounds(20, 20, 660, 550);
  F.Form->SetCaption("Tarvex orders");
  F.Navigator = new TDBNavigator(F.Form);
  F.Navigator->SetParent(F.Form);
  F.Navigator->SetBounds(8, 8, 300, 26);
  F.Navigator->SetDataSource(D.LineSource.get());
  F.Grid = new TDBGrid(F.Form);
  F.Grid->SetParent(F.Form);
  F.Grid->SetBounds(8, 42, 636, 262);
  F.Grid->SetScrollBars(ssVertical);
  F.Grid->SetDataSource(D.LineSource.get());
  // dgTabs is added to the existing options, so Tab moves between cells and, from the last cell,
  // on to the next line.
  F.Grid->SetOptions(F.Grid->Options() + TDBGridOptions{dgTabs});
  // The customer rows take y 318 to 414, and BuildLine adds rows at 446 and 478, inside the
  // 550-pixel form below the grid, which ends at 304.
  BuildCustomer(F, D.CustomerSource.get());
  BuildLine(F, D.LineSource.get());
  F.Form->Show();
}

}  // namespace

void OpenOrdersForm(TOrdersData& D, TOrdersForm& F, const std::string& File) {
  OpenLines(D, File);
  OpenCustomer(D, File);
  BuildForm(F, D);
}
