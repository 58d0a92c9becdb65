// The orders form toured through the input simulator: paging through a million order lines,
// typing and posting a quantity, a date and a status in the grid's cells, a customer made a VIP
// and the navigator; screenshots while a quantity is being typed, while a floating editor is
// open, and at the end.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "demo/orders_form.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;

namespace {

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

// Types a quantity into the current line's cell and posts it by moving to the next row.
std::string EditQuantity(const TOrdersForm& F, const TOrdersData& D, const std::string& Folder) {
  input::Click(CellPoint(F.Grid, GridColumnOf(F.Grid, "Quantity"), F.Grid->Row()));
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
  input::Click(CellPoint(F.Grid, GridColumnOf(F.Grid, "OrderDate"), F.Grid->Row()));
  input::TypeText("12/24/2024");
  std::printf("the date edit floats over the date cell: \"%s\"\n", F.CellDate->Text().c_str());
  input::PressKey(VK_TAB);
  input::Click(CellPoint(F.Grid, GridColumnOf(F.Grid, "Status"), F.Grid->Row()));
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
    TOrdersForm F;
    OpenOrdersForm(D, F, File);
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
