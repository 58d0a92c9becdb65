/*
 * Publishes the plain date edit's properties: the custom date edit's published list, extended by
 * the properties named here, each with its getter, its setter and, for most, a default, and then
 * by the shared drag, focus, key and mouse event groups. TDBDovrel walks this list in order,
 * replaces the DisplayFormat and EditFormat entries and puts its DataField and DataSource after
 * CustomEditFormat, so the order here is also the order of its list.
 */
#include "date/dovrel.h"

#include "date/calendar_options.h"
#include "date/dovrel_grid_parent.h"

namespace tarvex {

using namespace framework;

const TClass& TDovrel::StaticClass() {
  return TClass::Describe<TDovrel>("TDovrel");
}

// ButtonBitmap, Color, Ctl3D, Font and ShowHint carry a StoredIf check, and CalendarOptions,
// GridParent, Font and the events are given with a getter only.
const TPropertyList& TDovrel::Published() {
  using C = TDovrel;
  // As a function-local static, the list is built once on the first call and returned from then
  // on, after the custom date edit's list it builds on; OnDropDown stands between the drag and the
  // focus event groups.
  static const TPropertyList List(
      TCustomDovrel::Published(),
      Join({Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true),
            Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown, adNever),
            Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("ButtonBitmap", &C::ButtonBitmap, &C::SetButtonBitmap)
                .StoredIf(&C::IsButtonBitmapStored),
            Property("ButtonCursor", &C::ButtonCursor, &C::SetButtonCursor, crDefault),
            Property("ButtonDisplay", &C::ButtonDisplay, &C::SetButtonDisplay, bdAlways),
            Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle, bsCalendar),
            Property("CanBeBlank", &C::CanBeBlank, &C::SetCanBeBlank, false),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredIf(&C::IsCtl3DStored),
            Property("CustomDisplayFormat", &C::CustomDisplayFormat, &C::SetCustomDisplayFormat),
            Property("CustomEditFormat", &C::CustomEditFormat, &C::SetCustomEditFormat),
            Property("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat, dfEditFormat),
            Property("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag),
            Property("DragMode", &C::DragMode, &C::SetDragMode, dmManual),
            Property("CalendarOptions", &C::CalendarOptions),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("EditFormat", &C::EditFormat, &C::SetEditFormat, efWindowsShort),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("GridParent", &C::GridParent),
            Property("MaxLength", &C::MaxLength, &C::SetMaxLength, 0),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
            Property("PopupMenu", &C::PopupMenu, &C::SetPopupMenu),
            Property("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
            Property("ShowHint", &C::ShowHint, &C::SetShowHint).StoredIf(&C::IsShowHintStored),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnBadDate", &C::OnBadDate),
            Property("OnChange", &C::OnChange),
            Property("OnClick", &C::OnClick),
            Property("OnCloseUp", &C::OnCloseUp),
            Property("OnDblClick", &C::OnDblClick)},
           PublishedDragEvents(), std::vector<TPropInfo>{Property("OnDropDown", &C::OnDropDown)},
           PublishedFocusEvents(), PublishedKeyEvents(), PublishedMouseEvents()));
  return List;
}

}  // namespace tarvex
