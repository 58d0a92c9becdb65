/*
 * TCalendarOptions keeps the look settings of a TCustomDovrel's drop-down calendar and passes each
 * one on to the calendar the owner currently has open. When no calendar is open, a setter only
 * stores the value. InitDropDownCalendar later pushes the owner's date and every stored setting
 * onto a new calendar. The ParentColor, ParentCtl3D and ParentFont flags record whether colour,
 * 3-D look and fonts follow the owner. An explicit colour or 3-D setting made outside loading
 * clears its flag, and any font assignment or font change clears ParentFont. The four fonts are
 * owned here, and their change events call back into this object.
 */
#include "date/calendar_options.h"

#include "date/custom_dovrel.h"
#include "date/drop_down_calendar.h"
#include "framework/rtl/format_settings.h"

namespace tarvex {

using namespace framework;

const TClass& TCalendarOptions::StaticClass() {
  return TClass::Describe<TCalendarOptions>("TCalendarOptions");
}

// The custom format starts as the locale's long date format, so switching to cfCustom without
// assigning a format still shows a sensible title.
TCalendarOptions::TCalendarOptions(TCustomDovrel* AOwner)
    : FCustomDateFormat(FormatSettings().LongDateFormat),
      FDateFont(std::make_unique<TFont>()),
      FDayFont(std::make_unique<TFont>()),
      FDayHeaderFont(std::make_unique<TFont>()),
      FSelectedDayFont(std::make_unique<TFont>()),
      FOwner(AOwner) {
  // These two tweaks match the ones CopyOwnerFonts applies to the owner's fonts; change both
  // places together.
  FDayHeaderFont->SetStyle({fsBold});
  FSelectedDayFont->SetColor(clWhite);
  // Every change to these fonts runs FontChanged, including a change made through the pointer a
  // getter returns, and so marks the fonts as no longer the owner's.
  for (TFont* Font :
       {FDateFont.get(), FDayFont.get(), FDayHeaderFont.get(), FSelectedDayFont.get()})
    Font->OnChange = TNotifyEvent(this, &TCalendarOptions::FontChanged);
}

// The fonts are freed here in the destructor body, while the rest of the object still exists.
TCalendarOptions::~TCalendarOptions() {
  FDayFont.reset();
  FDateFont.reset();
  FDayHeaderFont.reset();
  FSelectedDayFont.reset();
}

// The list is built once and shared by every instance. The fonts have no default and are stored
// only when IsFontStored allows it.
const TPropertyList& TCalendarOptions::Published() {
  using C = TCalendarOptions;
  static const TPropertyList List(
      {Property("AlignHorizontally", &C::AlignHorizontally, &C::SetAlignHorizontally, daLeft),
       Property("AlignVertically", &C::AlignVertically, &C::SetAlignVertically, daBottom),
       Property("Color", &C::Color, &C::SetColor, clBtnFace),
       Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true),
       Property("Cursor", &C::Cursor, &C::SetCursor, crDefault),
       Property("CustomDateFormat", &C::GetCustomDateFormat, &C::SetCustomDateFormat),
       Property("DateFormat", &C::DateFormat, &C::SetDateFormat, cfWindowsLong),
       Property("DateFont", &C::DateFont).StoredIf(&C::IsFontStored),
       Property("DayBevel", &C::DayBevel, &C::SetDayBevel, bvNone),
       Property("DayBevelWidth", &C::DayBevelWidth, &C::SetDayBevelWidth, 1),
       Property("DayBorderStyle", &C::DayBorderStyle, &C::SetDayBorderStyle, bsNone),
       Property("DayColor", &C::DayColor, &C::SetDayColor, clBtnFace),
       Property("DayFont", &C::DayFont).StoredIf(&C::IsFontStored),
       Property("DayHeaderBevel", &C::DayHeaderBevel, &C::SetDayHeaderBevel, bvRaised),
       Property("DayHeaderBevelWidth", &C::DayHeaderBevelWidth, &C::SetDayHeaderBevelWidth, 1),
       Property("DayHeaderColor", &C::DayHeaderColor, &C::SetDayHeaderColor, clBtnFace),
       Property("DayHeaderFont", &C::DayHeaderFont).StoredIf(&C::IsFontStored),
       Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
       Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
       Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
       Property("MonthBevel", &C::MonthBevel, &C::SetMonthBevel, bvNone),
       Property("MonthBevelWidth", &C::MonthBevelWidth, &C::SetMonthBevelWidth, 1),
       Property("NonMonthDays", &C::NonMonthDays, &C::SetNonMonthDays, false),
       Property("NonMonthDaysBevel", &C::NonMonthDaysBevel, &C::SetNonMonthDaysBevel, bvNone),
       Property("NonMonthDaysBevelWidth", &C::NonMonthDaysBevelWidth, &C::SetNonMonthDaysBevelWidth,
                1),
       Property("NonMonthDaysColorBK", &C::NonMonthDaysColorBK, &C::SetNonMonthDaysColorBK,
                clBtnFace),
       Property("NonMonthDaysColorText", &C::NonMonthDaysColorText, &C::SetNonMonthDaysColorText,
                clBlack),
       Property("SaturdayTextColor", &C::SaturdayTextColor, &C::SetSaturdayTextColor, clBlack),
       Property("SelectedDayBevel", &C::SelectedDayBevel, &C::SetSelectedDayBevel, bvRaised),
       Property("SelectedDayBevelWidth", &C::SelectedDayBevelWidth, &C::SetSelectedDayBevelWidth,
                1),
       Property("SelectedDayBorderStyle", &C::SelectedDayBorderStyle, &C::SetSelectedDayBorderStyle,
                bsSingle),
       Property("SelectedDayColor", &C::SelectedDayColor, &C::SetSelectedDayColor, clBlue),
       Property("SelectedDayFont", &C::SelectedDayFont).StoredIf(&C::IsFontStored),
       Property("ShowMonthButtons", &C::ShowMonthButtons, &C::SetShowMonthButtons, true),
       Property("ShowYearButtons", &C::ShowYearButtons, &C::SetShowYearButtons, true),
       Property("StartOfWeek", &C::StartOfWeek, &C::SetStartOfWeek, swSunday),
       Property("SundayTextColor", &C::SundayTextColor, &C::SetSundayTextColor, clBlack)});
  return List;
}

// This is null while the owner has no calendar open. Every forwarding setter checks for that case.
TDropDownCalendar* TCalendarOptions::Calendar() const {
  return FOwner->Calendar();
}

// Setters use this to keep loaded values from clearing the Parent flags or from forcing cfCustom,
// whatever order the properties load in.
bool TCalendarOptions::OwnerLoading() const {
  return FOwner->ComponentState().Contains(csLoading);
}

// Stores a setting and hands it to the open calendar.
template <class T, class S>
void TCalendarOptions::Forward(T& Field, T Value, S Setter) {
  // The value is stored before it is forwarded, so it survives with no calendar open and
  // InitDropDownCalendar can apply it later.
  Field = Value;
  if (TDropDownCalendar* C = Calendar()) (C->*Setter)(Value);
}

// An assigned font is the options' own, also when it equals the one held and so changes nothing.
void TCalendarOptions::ForwardFont(TFont& Font, const TFont* Value,
                                   void (TDropDownCalendar::*Setter)(const TFont*)) {
  Font.Assign(Value);
  // The flag is cleared here directly rather than left to FontChanged.
  FParentFont = false;
  // The calendar receives the options' own font, not Value.
  if (TDropDownCalendar* C = Calendar()) (C->*Setter)(&Font);
}

void TCalendarOptions::SetColor(TColor Value) {
  // While loading, a stored colour leaves the separately stored ParentColor as it is.
  if (!OwnerLoading()) FParentColor = false;
  Forward(FColor, Value, &TDropDownCalendar::SetColor);
}

void TCalendarOptions::SetCtl3D(bool Value) {
  if (!OwnerLoading()) FParentCtl3D = false;
  // SetCtl3DLow stores and forwards the value without touching FParentCtl3D.
  SetCtl3DLow(Value);
}

void TCalendarOptions::SetCtl3DLow(bool Value) {
  Forward(FCtl3D, Value, &TDropDownCalendar::SetCtl3D);
}

void TCalendarOptions::SetCursor(TCursor Value) {
  Forward(FCursor, Value, &TDropDownCalendar::SetCursor);
}

std::string TCalendarOptions::GetCustomDateFormat() const {
  // With a calendar open, its own resolved format is reported. Otherwise the format is resolved
  // here: cfWindowsShort gives the locale's short format, and only a value other than the two
  // locale ones gives FCustomDateFormat.
  if (TDropDownCalendar* C = Calendar()) return C->GetCustomDateFormat();
  switch (FDateFormat) {
    case cfWindowsLong: return FormatSettings().LongDateFormat;
    case cfWindowsShort: return FormatSettings().ShortDateFormat;
    default: return FCustomDateFormat;
  }
}

void TCalendarOptions::SetCustomDateFormat(const std::string& Value) {
  FCustomDateFormat = Value;
  // The calendar gets the new format before DateFormat changes below.
  if (TDropDownCalendar* C = Calendar()) C->SetCustomDateFormat(Value);
  // Assigning a format selects it, except while loading, where DateFormat is loaded as a property
  // of its own.
  if (!OwnerLoading()) SetDateFormat(cfCustom);
}

void TCalendarOptions::SetDateFormat(TDateFormat Value) {
  Forward(FDateFormat, Value, &TDropDownCalendar::SetDateFormat);
}

void TCalendarOptions::SetDateFont(const TFont* Value) {
  ForwardFont(*FDateFont, Value, &TDropDownCalendar::SetDateFont);
}

void TCalendarOptions::SetDayBevel(TPanelBevel Value) {
  Forward(FDayBevel, Value, &TDropDownCalendar::SetDayBevel);
}

void TCalendarOptions::SetDayBevelWidth(int Value) {
  Forward(FDayBevelWidth, Value, &TDropDownCalendar::SetDayBevelWidth);
}

void TCalendarOptions::SetDayBorderStyle(TBorderStyle Value) {
  Forward(FDayBorderStyle, Value, &TDropDownCalendar::SetDayBorderStyle);
}

void TCalendarOptions::SetDayColor(TColor Value) {
  Forward(FDayColor, Value, &TDropDownCalendar::SetDayColor);
}

void TCalendarOptions::SetDayFont(const TFont* Value) {
  ForwardFont(*FDayFont, Value, &TDropDownCalendar::SetDayFont);
}

void TCalendarOptions::SetDayHeaderBevel(TPanelBevel Value) {
  Forward(FDayHeaderBevel, Value, &TDropDownCalendar::SetDayHeaderBevel);
}

void TCalendarOptions::SetDayHeaderBevelWidth(int Value) {
  Forward(FDayHeaderBevelWidth, Value, &TDropDownCalendar::SetDayHeaderBevelWidth);
}

void TCalendarOptions::SetDayHeaderColor(TColor Value) {
  Forward(FDayHeaderColor, Value, &TDropDownCalendar::SetDayHeaderColor);
}

void TCalendarOptions::SetDayHeaderFont(const TFont* Value) {
  ForwardFont(*FDayHeaderFont, Value, &TDropDownCalendar::SetDayHeaderFont);
}

void TCalendarOptions::SetMonthBevel(TPanelBevel Value) {
  Forward(FMonthBevel, Value, &TDropDownCalendar::SetMonthBevel);
}

void TCalendarOptions::SetMonthBevelWidth(int Value) {
  Forward(FMonthBevelWidth, Value, &TDropDownCalendar::SetMonthBevelWidth);
}

void TCalendarOptions::SetNonMonthDays(bool Value) {
  Forward(FNonMonthDays, Value, &TDropDownCalendar::SetNonMonthDays);
}

void TCalendarOptions::SetNonMonthDaysBevel(TPanelBevel Value) {
  Forward(FNonMonthDaysBevel, Value, &TDropDownCalendar::SetNonMonthDaysBevel);
}

void TCalendarOptions::SetNonMonthDaysBevelWidth(int Value) {
  Forward(FNonMonthDaysBevelWidth, Value, &TDropDownCalendar::SetNonMonthDaysBevelWidth);
}

void TCalendarOptions::SetNonMonthDaysColorBK(TColor Value) {
  Forward(FNonMonthDaysColorBK, Value, &TDropDownCalendar::SetNonMonthDaysColorBK);
}

void TCalendarOptions::SetNonMonthDaysColorText(TColor Value) {
  Forward(FNonMonthDaysColorText, Value, &TDropDownCalendar::SetNonMonthDaysColorText);
}

void TCalendarOptions::SetSaturdayTextColor(TColor Value) {
  Forward(FSaturdayTextColor, Value, &TDropDownCalendar::SetSaturdayTextColor);
}

void TCalendarOptions::SetSelectedDayBevel(TPanelBevel Value) {
  Forward(FSelectedDayBevel, Value, &TDropDownCalendar::SetSelectedDayBevel);
}

void TCalendarOptions::SetSelectedDayBevelWidth(int Value) {
  Forward(FSelectedDayBevelWidth, Value, &TDropDownCalendar::SetSelectedDayBevelWidth);
}

void TCalendarOptions::SetSelectedDayBorderStyle(TBorderStyle Value) {
  Forward(FSelectedDayBorderStyle, Value, &TDropDownCalendar::SetSelectedDayBorderStyle);
}

void TCalendarOptions::SetSelectedDayColor(TColor Value) {
  Forward(FSelectedDayColor, Value, &TDropDownCalendar::SetSelectedDayColor);
}

void TCalendarOptions::SetSelectedDayFont(const TFont* Value) {
  ForwardFont(*FSelectedDayFont, Value, &TDropDownCalendar::SetSelectedDayFont);
}

void TCalendarOptions::SetShowMonthButtons(bool Value) {
  Forward(FShowMonthButtons, Value, &TDropDownCalendar::SetShowMonthButtons);
}

void TCalendarOptions::SetShowYearButtons(bool Value) {
  Forward(FShowYearButtons, Value, &TDropDownCalendar::SetShowYearButtons);
}

void TCalendarOptions::SetStartOfWeek(TStartOfWeek Value) {
  Forward(FStartOfWeek, Value, &TDropDownCalendar::SetStartOfWeek);
}

void TCalendarOptions::SetSundayTextColor(TColor Value) {
  Forward(FSundayTextColor, Value, &TDropDownCalendar::SetSundayTextColor);
}

// A changed font no longer matches the owner's font.
void TCalendarOptions::FontChanged(TObject*) {
  FParentFont = false;
}

void TCalendarOptions::SetParentColor(bool Value) {
  // The owner's colour is copied now. When Value is false, the current colour stays.
  if (Value) FColor = FOwner->Color();
  if (TDropDownCalendar* C = Calendar()) {
    C->SetParentColor(Value);
    // The owner's colour is also passed on explicitly, so the open calendar shows it at once.
    if (Value) C->SetColor(FOwner->Color());
  }
  FParentColor = Value;
}

void TCalendarOptions::SetParentCtl3D(bool Value) {
  // The calendar's bevels come straight from FCtl3D, raised and raised when true, none and none
  // when false. This happens even when Value is false, using the current FCtl3D.
  if (Value) FCtl3D = FOwner->Ctl3D();
  if (TDropDownCalendar* C = Calendar()) {
    C->SetBevelInner(FCtl3D ? bvRaised : bvNone);
    C->SetBevelOuter(FCtl3D ? bvRaised : bvNone);
  }
  FParentCtl3D = Value;
}

void TCalendarOptions::CopyOwnerFonts(TFont& Day, TFont& Date, TFont& DayHeader,
                                      TFont& SelectedDay) const {
  // Each font becomes a copy of the owner's font, then receives the same header and selected-day
  // tweaks the constructor applies.
  for (TFont* Font : {&Day, &Date, &DayHeader, &SelectedDay}) Font->Assign(FOwner->Font());
  DayHeader.SetStyle({fsBold});
  SelectedDay.SetColor(clWhite);
}

void TCalendarOptions::SetParentFont(bool Value) {
  // FParentFont is set at the end of this method, after the copies, so whatever their assignment
  // triggers cannot leave it cleared.
  if (Value) CopyOwnerFonts(*FDayFont, *FDateFont, *FDayHeaderFont, *FSelectedDayFont);
  if (TDropDownCalendar* C = Calendar()) {
    C->SetParentFont(Value);
    // The copies already carry the bold headers and the white selected day, so that the calendar
    // measures itself with the fonts it will show.
    if (Value) {
      // These are direct calendar setters, not ForwardFont, which would clear FParentFont.
      C->SetDayFont(FDayFont.get());
      C->SetDateFont(FDateFont.get());
      C->SetDayHeaderFont(FDayHeaderFont.get());
      C->SetSelectedDayFont(FSelectedDayFont.get());
    }
  }
  FParentFont = Value;
}

// With no calendar open, this does nothing.
void TCalendarOptions::InitDropDownCalendar() {
  TDropDownCalendar* C = Calendar();
  if (!C) return;
  // Day, month and year come from the owner, not from the options.
  C->SetDay(FOwner->Day());
  C->SetMonth(FOwner->Month());
  C->SetYear(FOwner->Year());
  // Every stored setting is applied, fonts included. At this point the calendar shows the options'
  // own values, whatever the Parent flags say.
  C->SetCtl3D(FCtl3D);
  C->SetCustomDateFormat(FCustomDateFormat);
  C->SetDateFormat(FDateFormat);
  C->SetDateFont(FDateFont.get());
  C->SetDayBevel(FDayBevel);
  C->SetDayBevelWidth(FDayBevelWidth);
  C->SetDayBorderStyle(FDayBorderStyle);
  C->SetDayColor(FDayColor);
  C->SetDayFont(FDayFont.get());
  C->SetDayHeaderBevel(FDayHeaderBevel);
  C->SetDayHeaderBevelWidth(FDayHeaderBevelWidth);
  C->SetDayHeaderColor(FDayHeaderColor);
  C->SetDayHeaderFont(FDayHeaderFont.get());
  C->SetColor(FColor);
  C->SetCursor(FCursor);
  C->SetMonthBevel(FMonthBevel);
  C->SetMonthBevelWidth(FMonthBevelWidth);
  C->SetNonMonthDays(FNonMonthDays);
  C->SetNonMonthDaysBevel(FNonMonthDaysBevel);
  C->SetNonMonthDaysBevelWidth(FNonMonthDaysBevelWidth);
  C->SetNonMonthDaysColorBK(FNonMonthDaysColorBK);
  C->SetNonMonthDaysColorText(FNonMonthDaysColorText);
  C->SetSaturdayTextColor(FSaturdayTextColor);
  C->SetSelectedDayBevel(FSelectedDayBevel);
  C->SetSelectedDayBevelWidth(FSelectedDayBevelWidth);
  C->SetSelectedDayBorderStyle(FSelectedDayBorderStyle);
  C->SetSelectedDayColor(FSelectedDayColor);
  C->SetSelectedDayFont(FSelectedDayFont.get());
  C->SetShowMonthButtons(FShowMonthButtons);
  C->SetShowYearButtons(FShowYearButtons);
  C->SetStartOfWeek(FStartOfWeek);
  C->SetSundayTextColor(FSundayTextColor);
  // The Parent setters run last so that a set flag overrides the colour, bevels and fonts just
  // applied with the owner's. A cleared flag still reaches the calendar, and the bevels are
  // rebuilt from FCtl3D either way.
  SetParentColor(FParentColor);
  SetParentCtl3D(FParentCtl3D);
  SetParentFont(FParentFont);
}

}  // namespace tarvex
