#include "demo/live_session.h"

#include <memory>
#include <vector>

#include "demo/country_list.h"
#include "demo/demo_form.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;

namespace {

TForm* NewForm(const char* Caption, TRect Place) {
  auto* Form = new TForm(Application);
  Form->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
  Form->SetCaption(Caption);
  return Form;
}

template <class T>
T* Child(TForm* Form, TRect Place) {
  auto* Control = new T(Form);
  Control->SetParent(Form);
  Control->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
  return Control;
}

void OpenDatesForm(const std::vector<TCountry>& Countries) {
  TForm* Form = NewForm("Tarvex dates and countries", Bounds(20, 20, 400, 200));
  PlaceCaptioned<tarvex::TDovrel>(Form, 10, "Ordered");
  auto* Period = PlaceCaptioned<tarvex::TDovrel>(Form, 42, "Billing period");
  Period->SetCustomEditFormat("MM/YYYY");
  PlaceCaptioned<tarvex::TDovrel>(Form, 74, "Payment due");
  auto* Country = PlaceCaptioned<tarvex::TQuiklist>(Form, 106, "Country");
  for (const TCountry& C : Countries) Country->Items()->Add(C.Name);
  Form->Show();
}

// The order lines in a grid whose date and status cells are edited by a floating date edit and
// list combo; the navigator posts.
void OpenOrdersForm(TDataSource* Lines) {
  TForm* Form = NewForm("Tarvex orders", Bounds(440, 20, 640, 420));
  Child<TDBNavigator>(Form, Bounds(8, 8, 300, 26))->SetDataSource(Lines);
  auto* Grid = Child<TDBGrid>(Form, Bounds(8, 42, 616, 330));
  Grid->SetDataSource(Lines);
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgTabs});
  auto* Date = new tarvex::TDBDovrel(Form);
  Date->SetParent(Form);
  Date->SetDataSource(Lines);
  Date->SetDataField("OrderDate");
  Date->GridParent()->SetGrid(Grid);
  Date->GridParent()->SetField("OrderDate");
  Date->GridParent()->SetAttached(true);
  auto* Status = new tarvex::TDBQuiklist(Form);
  Status->SetParent(Form);
  for (const char* S : OrderStatuses) Status->Items()->Add(S);
  Status->SetDataSource(Lines);
  Status->SetDataField("Status");
  Status->GridParent()->SetGrid(Grid);
  Status->GridParent()->SetField("Status");
  Status->GridParent()->Attach();
  Form->Show();
}

void OpenProductsForm(TDataSource* Products) {
  TForm* Form = NewForm("Tarvex products", Bounds(20, 460, 640, 300));
  auto* Grid = Child<TDBGrid>(Form, Bounds(8, 8, 440, 250));
  Grid->SetDataSource(Products);
  auto* Picture = Child<tarvex::TPictavo>(Form, Bounds(458, 8, 164, 124));
  Picture->SetDataSource(Products);
  Picture->SetDataField("Picture");
  Picture->SetCenter(true);
  Picture->EnlargeOptions()->SetEnlargeWhen({tarvex::ewDblClick});
  Form->Show();
}

}  // namespace

void RunLiveSession(const std::string& SampleFile, const std::string& CountryFile) {
  const std::string File = TourCopy(SampleFile, "live.db");
  const std::vector<TCountry> Countries = ReadCountries(CountryFile);
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  const std::unique_ptr<TTable> Lines = SampleTable(File, "OrderLine");
  const std::unique_ptr<TTable> Products = SampleTable(File, "Product");
  Lines->Open();
  Products->Open();
  const std::unique_ptr<TDataSource> LineSource = SourceOf(Lines.get());
  const std::unique_ptr<TDataSource> ProductSource = SourceOf(Products.get());
  OpenProductsForm(ProductSource.get());
  OpenOrdersForm(LineSource.get());
  OpenDatesForm(Countries);
  Application->Run();
  DoneApplication();
  input::Reset();
}
