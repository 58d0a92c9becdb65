/*
 * Runs the demo's forms for a person to use. It copies the sample database and reads the
 * countries, then starts the application and opens the orders form, the products form and a form
 * of date edits with a country list. Control then passes to Application->Run until the forms are
 * closed. The datasets and form structs live in an inner block that ends after DoneApplication, so
 * the tables are freed only after the application is shut down.
 */
#include "demo/live_session.h"

#include <memory>
#include <vector>

#include "demo/country_list.h"
#include "demo/demo_form.h"
#include "demo/orders_form.h"
#include "demo/products_form.h"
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

void OpenDatesForm(const std::vector<TCountry>& Countries) {
  TForm* Form = NewForm("Tarvex dates and countries", Bounds(700, 20, 400, 200));
  PlaceCaptioned<tarvex::TDovrel>(Form, 10, "Ordered");
  auto* Period = PlaceCaptioned<tarvex::TDovrel>(Form, 42, "Billing period");
  Period->SetCustomEditFormat("MM/YYYY");
  PlaceCaptioned<tarvex::TDovrel>(Form, 74, "Payment due");
  auto* Country = PlaceCaptioned<tarvex::TQuiklist>(Form, 106, "Country");
  // Country names are added in the file's order, in the Windows-1252 form ReadCountries gives
  // them.
  for (const TCountry& C : Countries) Country->Items()->Add(C.Name);
  Form->Show();
}

}  // namespace

void RunLiveSession(const std::string& SampleFile, const std::string& CountryFile) {
  const std::string File = TourCopy(SampleFile, "live.db");
  // The copy is made and the countries are read before InitApplication, so a missing or malformed
  // file raises before any window opens.
  const std::vector<TCountry> Countries = ReadCountries(CountryFile);
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  {
    TOrdersData Orders;
    TOrdersForm OrdersForm;
    OpenOrdersForm(Orders, OrdersForm, File);
    const std::unique_ptr<TTable> Products = SampleTable(File, "Product");
    Products->Open();
    const std::unique_ptr<TDataSource> ProductSource = SourceOf(Products.get());
    TProductsForm ProductsForm;
    OpenProductsForm(ProductsForm, *Products, ProductSource.get());
    // The products form is moved to y 590, below the orders form, which spans y 20 to 570.
    ProductsForm.Form->SetBounds(20, 590, ProductsForm.Form->Width(), ProductsForm.Form->Height());
    OpenDatesForm(Countries);
    Application->Run();
    DoneApplication();
  }
  input::Reset();
}
