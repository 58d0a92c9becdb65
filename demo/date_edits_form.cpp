// A form of date edits in several formats, used through the input simulator as a person would:
// a date typed cell by cell with a refused key, a required date left invalid, and a day picked
// from the drop-down calendar with the mouse. Screenshots of the focused edit and of the open
// calendar.

#include <cstdio>
#include <string>
#include <vector>

#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "tarvex.h"

using namespace framework;
using namespace tarvex;

namespace {

// The form and its four date edits, filled by BuildForm and driven by RunDateEditsForm.
struct TDatesForm {
  TForm* Form;
  TDovrel* Ordered;
  TDovrel* Shipped;
  TDovrel* Period;
  TDovrel* Due;
};

void BuildForm(TDatesForm& F) {
  F.Form = new TForm(Application);
  F.Form->SetBounds(40, 40, 400, 330);
  F.Form->SetCaption("Tarvex date edits");
  // Rows are 36 pixels apart from 14, each a caption and a date edit; each edit gets its own edit
  // format.
  F.Ordered = PlaceCaptioned<TDovrel>(F.Form, 14, "Ordered");
  F.Ordered->SetCustomEditFormat("MM/DD/YYYY");
  F.Ordered->SetDisplayFormat(dfWindowsLong);
  F.Shipped = PlaceCaptioned<TDovrel>(F.Form, 50, "Shipped (optional)");
  F.Shipped->SetCustomEditFormat("dddd, MMMM d, yyyy");
  F.Shipped->SetCanBeBlank(true);
  F.Period = PlaceCaptioned<TDovrel>(F.Form, 86, "Billing period");
  F.Period->SetCustomEditFormat("MMMM yyyy");
  // The billing period starts blank, so typing into it builds a date from nothing.
  F.Period->SetIsBlank(true);
  F.Due = PlaceCaptioned<TDovrel>(F.Form, 122, "Payment due");
  F.Due->SetCustomEditFormat("MMM d, yyyy");
  // Sundays in the calendar are red and the selected day navy, which shows in the screenshot of
  // the open calendar.
  F.Due->CalendarOptions()->SetSundayTextColor(clRed);
  F.Due->CalendarOptions()->SetSelectedDayColor(clNavy);
  F.Due->SetDate(EncodeDate(2027, 1, 15));
  F.Form->Show();
}

// A point 6 pixels inside the right edge, halfway down, in screen coordinates; it is clicked to
// drop the calendar down.
TPoint ButtonOf(TDovrel* Edit) {
  return Edit->ClientToScreen(Point(Edit->ClientWidth() - 6, Edit->ClientHeight() / 2));
}

}  // namespace

std::vector<std::string> RunDateEditsForm(const std::string& Folder) {
  // Input state is reset before and after, so keys, beeps and the fixed today of this part do not
  // carry into the next.
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  // Today is fixed, its fraction being a time of day, so every run prints and draws the same
  // dates.
  input::SetToday(EncodeDate(2026, 12, 11) + 0.4);
  TDatesForm F;
  BuildForm(F);
  int BadDates = 0;
  // Counts the OnBadDate calls, printed once Ordered has been left with month 02 in it.
  F.Ordered->OnBadDate = [&BadDates](TObject*, TBadDateAction&) { ++BadDates; };

  F.Ordered->SetFocus();
  input::TypeText("12");
  // The "x" between the digits is refused; the beep count printed below shows it.
  input::TypeText("x");
  input::TypeText("0");
  input::TypeText("3/2026");
  // The cursor is put back on cell 2 and 31 is typed over it before the focused shot is taken.
  F.Ordered->SetCurrentCell(2);
  input::TypeText("31");
  const std::string Focused = Folder + "/date-edit.png";
  SaveWindowShot(F.Form->Handle(), Focused);
  std::printf("\nOrdered, typed cell by cell: '%s', %d key refused with a beep\n",
              F.Ordered->Text().c_str(), input::BeepCount());
  // Tab leaves the edit; on coming back, 02 is typed over the month, and the second Tab leaves
  // that date to be judged.
  input::PressKey(VK_TAB);
  F.Ordered->SetFocus();
  input::TypeText("02");
  std::printf("Month 02 typed over it: '%s'; leaving that, ", F.Ordered->Text().c_str());
  input::PressKey(VK_TAB);
  std::printf("OnBadDate fired %d time(s) and the date went back to '%s'\n", BadDates,
              F.Ordered->Text().c_str());

  F.Period->SetFocus();
  input::TypeText("ju");
  // "ju" is typed into the month cell, Right goes on to the year, and the check then compares the
  // date with 1 June 2027.
  input::PressKey(VK_RIGHT);
  input::TypeText("2027");
  std::printf("Billing period: '%s', its date the first of the month: %s\n",
              F.Period->Text().c_str(), F.Period->Date() == EncodeDate(2027, 6, 1) ? "yes" : "no");

  F.Due->SetFocus();
  input::AdvanceTime(1000);
  input::Click(ButtonOf(F.Due));
  TDropDownCalendar* Calendar = F.Due->Calendar();
  std::vector<std::string> Files{Focused};
  // If the click did not open a calendar, no shot of it is taken and only the focused edit's file
  // is returned.
  if (Calendar) {
    const std::string Open = Folder + "/date-calendar.png";
    SaveFormAndDropDown(F.Form->Handle(), Calendar->Handle(), Open);
    Files.push_back(Open);
    // The centre of the rectangle of day 24 is turned from calendar client to screen coordinates,
    // so the simulated click lands on that day.
    const TRect Day = Calendar->ReturnDayRect(24);
    TPoint P{(Day.Left + Day.Right) / 2, (Day.Top + Day.Bottom) / 2};
    framework::ClientToScreen(Calendar->Handle(), P);
    input::Click(P);
  }
  std::printf("Payment due, picked in the calendar: '%s'\n", F.Due->Text().c_str());
  std::printf("Ordered, shown unfocused in the long format: '%s'; shipped stays blank: '%s'\n",
              F.Ordered->Text().c_str(), F.Shipped->Text().c_str());
  // The application is shut down before the printed results are returned, and the simulator is
  // reset after it.
  DoneApplication();
  input::Reset();
  return Files;
}
