// An order-lines form over the sample database: a data grid paging through a million order lines,
// whose date and status cells are edited by a date edit and a list combo floating over them; the
// current line's date and status in a bound date edit and list combo; the customer of the line in
// data edits, a data check box and a data image; and a navigator, all used through the input
// simulator. Screenshots while a quantity is being typed, while a floating editor is open, and at
// the end.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;

namespace {

// A field made for a dataset before it opens. A lookup field shows Result of the record of Lookup
// whose LookupKey holds this record's Key.
struct TFieldPlan {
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

// The datasets of the form, in the order they are to be freed from the last: the lookup tables
// outlive the tables whose fields look into them, the sources go first.
struct TOrdersData {
  std::unique_ptr<TTable> Countries, Subdivisions, CustomerNames, Products;
  std::unique_ptr<TTable> Lines, Customer;
  std::unique_ptr<TDataSource> LineSource, CustomerSource;
};

void OpenLines(TOrdersData& D, const std::string& File) {
  D.CustomerNames = SampleTable(File, "Customer");
  D.Products = SampleTable(File, "Product");
  D.Lines = SampleTable(File, "OrderLine");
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
  static_cast<TDateField*>(D.Lines->FieldByName("OrderDate"))->SetDisplayFormat("d mmm yyyy");
  for (TTable* Table : {D.CustomerNames.get(), D.Products.get(), D.Lines.get()}) Table->Open();
  D.LineSource = SourceOf(D.Lines.get());
}

// The customer of the current order line: the range of the customer table on its key.
void OpenCustomer(TOrdersData& D, const std::string& File) {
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
  D.Customer->SetMasterSource(D.LineSource.get());
  D.Customer->SetMasterFields("Customer");
  for (TTable* Table : {D.Countries.get(), D.Subdivisions.get(), D.Customer.get()}) Table->Open();
  D.CustomerSource = SourceOf(D.Customer.get());
}

struct TOrdersForm {
  TForm* Form;
  TDBNavigator* Navigator;
  TDBGrid* Grid;
  tarvex::TDBDovrel* CellDate;
  tarvex::TDBQuiklist* CellStatus;
  tarvex::TDBDovrel* OrderDate;
  tarvex::TDBQuiklist* Status;
  TDBEdit* Name;
  TDBCheckBox* Vip;
  TDBImage* Picture;
};

template <class T>
T* Bind(T* Control, TDataSource* Source, const std::string& Field) {
  Control->SetDataSource(Source);
  Control->SetDataField(Field);
  return Control;
}

void BuildCustomer(TOrdersForm& F, TDataSource* Source) {
  F.Name = Bind(PlaceCaptioned<TDBEdit>(F.Form, 318, "Customer"), Source, "Name");
  for (const auto& [Top, Caption, Field] :
       {std::tuple{350, "Country", "CountryName"}, {382, "Subdivision", "SubdivisionName"}})
    Bind(PlaceCaptioned<TDBEdit>(F.Form, Top, Caption), Source, Field)->SetReadOnly(true);
  F.Vip = Bind(PlaceCaptioned<TDBCheckBox>(F.Form, 414, "Status"), Source, "Vip");
  F.Vip->SetCaption("VIP");
  F.Picture = Bind(new TDBImage(F.Form), Source, "Picture");
  F.Picture->SetParent(F.Form);
  F.Picture->SetBounds(400, 318, 72, 72);
}

template <class T>
T* StatusCombo(T* Combo) {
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
  F.CellDate = Bind(new tarvex::TDBDovrel(F.Form), Source, "OrderDate");
  F.CellDate->SetDisplayFormat(tarvex::dfFieldDisplayFormat);
  F.CellStatus = StatusCombo(Bind(new tarvex::TDBQuiklist(F.Form), Source, "Status"));
  for (TWinControl* Cell : std::initializer_list<TWinControl*>{F.CellDate, F.CellStatus})
    Cell->SetParent(F.Form);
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
  F.Grid->SetOptions(F.Grid->Options() + TDBGridOptions{dgTabs});
  BuildCustomer(F, D.CustomerSource.get());
  BuildLine(F, D.LineSource.get());
  F.Form->Show();
}

std::string Shown(const TDataSet& DataSet, const std::string& Field) {
  return AnsiToUtf8(DataSet.FieldByName(Field)->DisplayText());
}

std::string Line(const TOrdersData& D) {
  return "line " + Shown(*D.Lines, "Id") + " of " + Shown(*D.Lines, "OrderDate") + " (" +
         Shown(*D.Lines, "Status") + "), " + Shown(*D.Lines, "Quantity") + " x " +
         Shown(*D.Lines, "ProductName") + " for " + Shown(*D.Customer, "Name") +
         (D.Customer->FieldByName("Vip")->AsBoolean() ? " (VIP)" : "");
}

// Does Step and prints what it did, the line it led to and how long it took.
void Timed(const TOrdersData& D, const char* What, const std::function<void()>& Step) {
  const auto Start = std::chrono::steady_clock::now();
  Step();
  const std::chrono::duration<double, std::milli> Took = std::chrono::steady_clock::now() - Start;
  std::printf("%s: %s (%.1f ms)\n", What, Line(D).c_str(), Took.count());
}

TPoint CellPoint(TDBGrid* Grid, int ACol, int ARow) {
  const TRect R = Grid->CellRect(ACol, ARow);
  return Grid->ClientToScreen(Point(R.Left + 5, R.Top + 5));
}

TPoint Middle(TControl* Control) {
  return Control->ClientToScreen(Point(Control->Width() / 2, Control->Height() / 2));
}

void PageThrough(const TOrdersForm& F, const TOrdersData& D) {
  F.Grid->SetFocus();
  std::printf("first %s\n", Line(D).c_str());
  for (int Page = 0; Page < 3; ++Page) Timed(D, "Page Down", [] { input::PressKey(VK_NEXT); });
  Timed(D, "Ctrl+End", [] { input::PressKey(VK_END, {ssCtrl}); });
  Timed(D, "Ctrl+Home", [] { input::PressKey(VK_HOME, {ssCtrl}); });
  for (int Page = 0; Page < 2; ++Page) input::PressKey(VK_NEXT);
  // On to a line whose customer has a picture, for the screenshots.
  for (int Step = 0; Step < 12 && D.Customer->FieldByName("Picture")->IsNull(); ++Step)
    input::PressKey(VK_DOWN);
  std::printf("Down to %s\n", Line(D).c_str());
}

int ColumnOf(const TDBGrid* Grid, const std::string& FieldName) {
  int Column = Grid->ColCount() - Grid->FieldCount();
  while (Grid->Fields(Column - (Grid->ColCount() - Grid->FieldCount()))->FieldName() != FieldName)
    ++Column;
  return Column;
}

// Types a quantity into the current line's cell and posts it by moving to the next row.
std::string EditQuantity(const TOrdersForm& F, const TOrdersData& D, const std::string& Folder) {
  input::Click(CellPoint(F.Grid, ColumnOf(F.Grid, "Quantity"), F.Grid->Row()));
  input::TypeText("24");
  const std::string Editing = Folder + "/orders-editing.png";
  SaveWindowShot(F.Form->Handle(), Editing);
  const std::string Id = Shown(*D.Lines, "Id");
  input::PressKey(VK_DOWN);
  input::PressKey(VK_UP);
  std::printf("typed 24 into the quantity of line %s, Down posted it: %s\n", Id.c_str(),
              Line(D).c_str());
  return Editing;
}

// Types a date into the current line's date cell, where the floating date edit opens with the
// first digit, and Tab writes it; picks a status in the status cell by its first letters; Tab from
// that last cell posts the line and goes on to the next.
std::string EditCells(const TOrdersForm& F, const TOrdersData& D, const std::string& Folder) {
  input::Click(CellPoint(F.Grid, ColumnOf(F.Grid, "OrderDate"), F.Grid->Row()));
  input::TypeText("12/24/2024");
  std::printf("the date edit floats over the date cell: \"%s\"\n", F.CellDate->Text().c_str());
  input::PressKey(VK_TAB);
  input::Click(CellPoint(F.Grid, ColumnOf(F.Grid, "Status"), F.Grid->Row()));
  input::TypeText("sh");
  const std::string Editing = Folder + "/orders-cells.png";
  SaveWindowShot(F.Form->Handle(), Editing);
  std::printf("the list combo floats over the status cell: \"%s\"\n", F.CellStatus->Text().c_str());
  input::PressKey(VK_TAB);
  input::PressKey(VK_UP);
  std::printf(
      "Tab from the last cell posted the line, Up shows it, below the grid \"%s\", \"%s\": %s\n",
      F.OrderDate->Text().c_str(), F.Status->Text().c_str(), Line(D).c_str());
  return Editing;
}

void ToggleVip(const TOrdersForm& F, const TOrdersData& D) {
  input::Click(Middle(F.Vip));
  std::printf("clicked VIP: %s, the customer %s\n", F.Vip->Checked() ? "checked" : "unchecked",
              D.Customer->State() == dsEdit ? "being edited" : "not edited");
  input::Click(Middle(F.Navigator->Button(nbNext)));
  std::printf("Next posts the customer: %s\n", Line(D).c_str());
  input::Click(Middle(F.Navigator->Button(nbPrior)));
  std::printf("Prior: %s\n", Line(D).c_str());
}

}  // namespace

std::vector<std::string> RunOrdersForm(const std::string& Folder, const std::string& SampleFile) {
  const std::string File = TourCopy(SampleFile, "orders-tour.db");
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  std::vector<std::string> Files;
  {
    TOrdersData D;
    OpenLines(D, File);
    OpenCustomer(D, File);
    TOrdersForm F;
    BuildForm(F, D);
    std::printf("\nOrders of %s\n", File.c_str());
    PageThrough(F, D);
    Files.push_back(EditQuantity(F, D, Folder));
    Files.push_back(EditCells(F, D, Folder));
    ToggleVip(F, D);
    Files.push_back(Folder + "/orders.png");
    SaveWindowShot(F.Form->Handle(), Files.back());
    Timed(D, "navigator Last", [&] { input::Click(Middle(F.Navigator->Button(nbLast))); });
    Timed(D, "navigator First", [&] { input::Click(Middle(F.Navigator->Button(nbFirst))); });
    DoneApplication();
  }
  input::Reset();
  return Files;
}
