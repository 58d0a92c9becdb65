/*
 * Registers TDBGrid with the class system and builds its published property list. The list joins
 * the properties TCustomDBGrid publishes, then the grid's own properties with their defaults and
 * storage conditions, then the shared drag, focus, key and mouse event groups. It is built once
 * and returned by reference.
 */
#include "framework/db/db_grid.h"

#include "framework/db/data_source.h"
#include "framework/graphics/font.h"

namespace framework {

// The string given here is the name the class is described and looked up by.
const TClass& TDBGrid::StaticClass() {
  return TClass::Describe<TDBGrid>("TDBGrid");
}

const TPropertyList& TDBGrid::Published() {
  using C = TDBGrid;
  // A function-local static, so the list is built on the first call and every later call gets the
  // same object; the inherited properties come first and the event groups are joined after the
  // grid's own entries.
  static const TPropertyList List(
      TCustomDBGrid::Published(),
      Join({Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true).StoredIf(&C::IsCtl3DStored),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing, true),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("FixedColor", &C::FixedColor, &C::SetFixedColor, clBtnFace),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property(
                "Options", &C::Options, &C::SetOptions,
                TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs}),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
            Property("PopupMenu", &C::PopupMenu, &C::SetPopupMenu),
            Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
            Property("ScrollBars", &C::ScrollBars, &C::SetScrollBars, ssBoth),
            Property("ShowHint", &C::ShowHint, &C::SetShowHint, false)
                .StoredIf(&C::IsShowHintStored),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("TitleFont", &C::TitleFont).StoredIf(&C::IsTitleFontStored),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnClick", &C::OnClick),
            Property("OnDblClick", &C::OnDblClick),
            Property("OnDrawDataCell", &C::OnDrawDataCell)},
           PublishedDragEvents(), PublishedFocusEvents(), PublishedKeyEvents(),
           PublishedMouseEvents()));
  return List;
}

}  // namespace framework
