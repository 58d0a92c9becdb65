/*
 * Implements the push button. CreateParams builds a system BUTTON window whose type is
 * BS_DEFPUSHBUTTON while the button is active, and later changes of activity rewrite that style in
 * place. UpdateActive recomputes FActive both when the focus moves (CM_FOCUSCHANGED) and when
 * Default changes. A click arrives either as CN_COMMAND carrying BN_CLICKED or as CM_DIALOGKEY for
 * Enter or Escape, and Click hands a ModalResult other than mrNone to the parent form before the
 * inherited Click runs.
 */
#include "framework/controls/button.h"

#include "framework/controls/custom_form.h"
#include "framework/win/window.h"

namespace framework {

const TClass& TButton::StaticClass() {
  return TClass::Describe<TButton>("TButton");
}

// New buttons are 75 by 25 pixels at the parent's origin and take part in tabbing.
TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

const TPropertyList& TButton::Published() {
  using C = TButton;
  static const TPropertyList List(
      TWinControl::Published(),
      Join({Property("Cancel", &C::Cancel, &C::SetCancel, false),
            Property("Caption", &C::Caption, &C::SetCaption, ""),
            Property("Default", &C::Default, &C::SetDefault, false),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("ModalResult", &C::ModalResult, &C::SetModalResult, 0),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("ShowHint", &C::ShowHint, &C::SetShowHint, false)
                .StoredIf(&C::IsShowHintStored),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnClick", &C::OnClick)},
           PublishedDragEvents(), PublishedFocusEvents(), PublishedKeyEvents(),
           PublishedMouseEvents()));
  return List;
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  const TCustomForm* Form = GetParentForm(this);
  // Without a parent form there is no focused control, so only the Default flag decides.
  UpdateActive(Form ? Form->ActiveControl() : nullptr);
}

void TButton::UpdateActive(const TWinControl* Focused) {
  // While a button holds the focus, only that button is active. While the focus is elsewhere or
  // nowhere, the Default flag decides: with an edit focused, a Default button is active.
  FActive = dynamic_cast<const TButton*>(Focused) ? Focused == this : FDefault;
  SetButtonStyle(FActive);
}

// The system button draws the default look for its BS_DEFPUSHBUTTON kind.
void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  const HWND Wnd = Handle();
  const LONG_PTR Style = GetWindowLong(Wnd, GWL_STYLE);
  const LONG_PTR Kind = ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // Returns when the window already has this type, so nothing is repainted needlessly.
  if ((Style & BS_TYPEMASK) == Kind) return;
  // Only the BS_TYPEMASK bits are replaced; the window's other style bits are kept.
  SetWindowLong(Wnd, GWL_STYLE, (Style & ~LONG_PTR(BS_TYPEMASK)) | Kind);
  Invalidate();
}

void TButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  Params.Style |= FActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return CNCommand(Message);
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_FOCUSCHANGED: return CMFocusChanged(Message);
    default: return TWinControl::WndProc(Message);
  }
}

void TButton::Click() {
  // The form's modal result is set before the inherited Click fires OnClick.
  if (TCustomForm* Form = GetParentForm(this); Form && FModalResult != mrNone)
    Form->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::CNCommand(TMessage& Message) {
  if (HIWORD(Message.WParam) == BN_CLICKED) Click();
}

void TButton::CMDialogKey(TMessage& Message) {
  const bool Mine =
      (Message.WParam == VK_RETURN && FActive) || (Message.WParam == VK_ESCAPE && FCancel);
  // Enter or Escape held together with Shift, Ctrl or Alt, or arriving at a button that cannot
  // take the focus, goes to the inherited handler as if the key were not this button's.
  if (!Mine || !KeyDataToShiftState(Message.LParam).Empty() || !CanFocus())
    return TWinControl::WndProc(Message);
  Click();
  // A non-zero Result tells whoever sent CM_DIALOGKEY that the key was used.
  Message.Result = 1;
}

void TButton::CMFocusChanged(TMessage& Message) {
  // LParam carries the control that now has the focus, or null.
  UpdateActive(reinterpret_cast<const TWinControl*>(Message.LParam));
  TWinControl::WndProc(Message);
}

}  // namespace framework
