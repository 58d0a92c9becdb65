// A form of two string-list combos used through the input simulator: the world's countries
// (read from the iso-codes data) completed from a typed prefix, paged and picked with the mouse
// in the drop-down list, and a free-style combo of cities that takes a new entry on leaving.
// Screenshots of the completed text and of the open list.

#include <cstdio>
#include <string>
#include <vector>

#include "demo/country_list.h"
#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "tarvex.h"

using namespace framework;
using namespace tarvex;

namespace {

// Pointers into the demo form that BuildForm fills and RunCountryCombosForm then drives.
struct TCountriesForm {
  TForm* Form;
  TQuiklist* Countries;
  TQuiklist* Cities;
  TEdit* Note;
};

void BuildForm(TCountriesForm& F, const std::vector<TCountry>& Countries) {
  F.Form = new TForm(Application);
  F.Form->SetBounds(40, 40, 400, 160);
  F.Form->SetCaption("Tarvex string-list combos");
  F.Countries = PlaceCaptioned<TQuiklist>(F.Form, 14, "Country");
  // Names and Codes are filled in step, so with SetUseValues the combo's Value gives the code that
  // belongs to the shown name.
  TStringList Names, Codes;
  for (const TCountry& Country : Countries) {
    Names.Add(Country.Name);
    Codes.Add(Country.Code);
  }
  F.Countries->SetUseValues(true);
  F.Countries->SetItems(&Names);
  F.Countries->SetValues(&Codes);
  F.Countries->DropDownOptions()->SetSorted(true);
  F.Cities = PlaceCaptioned<TQuiklist>(F.Form, 50, "City");
  // This style lets the city combo hold text that is not in its list; OnNewItem below adds such
  // text to Items.
  F.Cities->SetStyle(csIncSearchEdit);
  F.Cities->DropDownOptions()->SetSorted(true);
  for (const char* City : {"Geneva", "Stockholm", "Z\xFCrich", "Li\xE8ge"})
    F.Cities->Items()->Add(City);
  F.Cities->SetValue("Z\xFCrich");
  F.Cities->OnNewItem = [](TCustomIncListBoxCombo* Combo) { Combo->Items()->Add(Combo->Text()); };
  F.Note = PlaceCaptioned<TEdit>(F.Form, 86, "Note");
  F.Form->Show();
}

// Combo text is held in the ANSI code page and converted to UTF-8 only for printing.
std::string Shown(const std::string& S) {
  return AnsiToUtf8(S);
}

std::string Entries(const TStrings& List) {
  std::string S;
  // Entries are joined with a comma and space between them, none before the first.
  for (int I = 0; I < List.Count(); ++I) S += (I ? ", " : "") + Shown(List.Strings(I));
  return S;
}

// The middle of an entry of the open drop-down list, on the screen.
TPoint EntryPoint(TDropDownList* List, int Index) {
  const TRect R = List->ItemRect(Index);
  // The integer midpoint of the item rectangle is mapped to screen coordinates, since the
  // simulated mouse takes screen points.
  return List->ClientToScreen(Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
}

}  // namespace

std::vector<std::string> RunCountryCombosForm(const std::string& Folder,
                                              const std::string& CountryFile) {
  const std::vector<TCountry> Countries = ReadCountries(CountryFile);
  // The input simulator is reset at both ends of the run, so no held key or button carries over
  // from another run.
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  TCountriesForm F;
  BuildForm(F, Countries);
  std::printf("\n%d countries read from %s\n", F.Countries->Items()->Count(), CountryFile.c_str());
  std::vector<std::string> Files;

  F.Countries->SetFocus();
  // The typed prefix completes to a country, and the completed tail is left selected; the printout
  // shows it as SelText.
  input::TypeText("sw");
  std::printf("Country: typed \"sw\" -> \"%s\" (%s), \"%s\" selected to be typed over\n",
              Shown(F.Countries->Text()).c_str(), F.Countries->Value().c_str(),
              Shown(F.Countries->SelText()).c_str());
  Files.push_back(Folder + "/country-completed.png");
  SaveWindowShot(F.Form->Handle(), Files.back());

  // Down and Page Down may open and page the list. Whether the list opened is printed, not
  // assumed, and the list shot and mouse pick happen only while it is open.
  input::PressKey(VK_DOWN);
  TDropDownList* List = F.Countries->ListBox();
  std::printf("Down opens the list: %s, \"%s\" selected\n",
              List->Visible() ? "open" : "still closed", Shown(F.Countries->Text()).c_str());
  input::PressKey(VK_NEXT);
  std::printf("Page Down: \"%s\" (%s)\n", Shown(F.Countries->Text()).c_str(),
              F.Countries->Value().c_str());
  if (List->Visible()) {
    Files.push_back(Folder + "/country-list.png");
    SaveFormAndDropDown(F.Form->Handle(), List->Handle(), Files.back());
    // The press lands one entry below the top visible one and the release two entries further
    // down, with a drag between. The printout shows what the combo took and whether the list
    // closed.
    const int Pressed = List->TopIndex() + 1, Released = List->TopIndex() + 3;
    input::MouseDown(mbLeft, EntryPoint(List, Pressed));
    input::MouseMove(EntryPoint(List, Released));
    input::MouseUp(mbLeft, EntryPoint(List, Released));
    std::printf("Pressed on \"%s\", released on \"%s\": \"%s\" (%s), the list %s\n",
                Shown(List->Items()->Strings(Pressed)).c_str(),
                Shown(List->Items()->Strings(Released)).c_str(), Shown(F.Countries->Text()).c_str(),
                F.Countries->Value().c_str(), List->Visible() ? "still open" : "closed");
  }

  // Tab moves the focus to the city combo; its text is kept first to show it being typed over.
  input::PressKey(VK_TAB);
  const std::string Entered = F.Cities->Text();
  input::TypeText("G\xF6teborg");
  std::printf("City: \"%s\" typed over with \"%s\", no entry; ", Shown(Entered).c_str(),
              Shown(F.Cities->Text()).c_str());
  // Leaving the city combo with Tab is what fires OnNewItem for the typed text.
  input::PressKey(VK_TAB);
  std::printf("Tab to the note, OnNewItem took it: %s\n", Entries(*F.Cities->Items()).c_str());
  F.Cities->SetFocus();
  // Typing a prefix again shows whether incremental search now finds the entry just added.
  input::TypeText("g\xF6");
  std::printf("City again: typed \"g%s\" -> \"%s\"\n", Shown("\xF6").c_str(),
              Shown(F.Cities->Text()).c_str());
  DoneApplication();
  input::Reset();
  return Files;
}
