#include "date/drop_down_calendar.h"

#include "common/drop_down_window.h"
#include "date/custom_dovrel.h"

namespace tarvex {

using namespace framework;

const TClass& TDropDownCalendar::StaticClass() {
  return TClass::Describe<TDropDownCalendar>("TDropDownCalendar");
}

void TDropDownCalendar::CreateParams(TCreateParams& Params) {
  TCustomCalendarEdit::CreateParams(Params);
  SetDropDownParams(Params);
}

void TDropDownCalendar::CreateWnd() {
  TCustomCalendarEdit::CreateWnd();
  DetachDropDown(*this, DefWndProc());
}

// A step from a calendar without a day gives the edit the proposed day: a day 0 would stand in
// the text as "00".
void TDropDownCalendar::UpdateEdit() {
  if (FEdit->FHasDayCell) FEdit->SetDay(ProposedDay());
  if (FEdit->FHasMonthCell) FEdit->SetMonth(Month());
  if (FEdit->FHasYearCell) FEdit->SetYear(Year());
  TCustomCalendarEdit::UpdateEdit();
}

bool TDropDownCalendar::CanSelectDay() {
  return FEdit->FHasDayCell;
}

bool TDropDownCalendar::CanModify() {
  return TCustomCalendarEdit::CanModify() && FEdit->CanModify();
}

void TDropDownCalendar::StopDayTracking() {
  TCustomCalendarEdit::StopDayTracking();
  FEdit->CloseUp();
}

}  // namespace tarvex
