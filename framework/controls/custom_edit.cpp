/*
 * Wraps the system EDIT window class as a single-line text control whose properties are kept in
 * fields and turned into window styles or edit messages. While no window exists, the selection and
 * the modified flag live in FSelAnchor, FSelCaret and FModified. CreateWnd pushes them into each
 * new window and DestroyWnd reads them back, so they survive RecreateWnd. Properties that only
 * take effect at creation (character case, hidden selection, border) recreate the window. The
 * others send a message when a handle exists. WndProc routes the window's notifications to the
 * handlers at the end of the file.
 */
#include "framework/controls/custom_edit.h"

#include <algorithm>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window.h"

namespace framework {

const TTypeInfo& EnumTypeInfo(TEditCharCase) {
  // Built once, on the first call, as a function-local static.
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
  return Info;
}

const TClass& TCustomEdit::StaticClass() {
  return TClass::Describe<TCustomEdit>("TCustomEdit");
}

// The edit takes the mouse capture itself while the user drags a selection.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
  // 121 by 25 is only the starting size: AdjustHeight below may replace the height.
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  AdjustHeight();
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "EDIT");
  Params.Style |= ES_AUTOHSCROLL;
  // The window itself converts the typed case, which is why SetCharCase has to recreate it.
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (FReadOnly) Params.Style |= ES_READONLY;
  // Without ES_NOHIDESEL the window stops drawing the selection when it loses the focus.
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  AddControlBorderStyle(Params, FBorderStyle, Ctl3D());
}

void TCustomEdit::CreateWnd() {
  // The base creates the handle first, so the messages below reach the new window, not a fresh
  // HandleNeeded.
  TWinControl::CreateWnd();
  EditMessage(EM_LIMITTEXT, WPARAM(FMaxLength));
  EditMessage(EM_SETMODIFY, FModified);
  EditMessage(EM_SETSEL, WPARAM(FSelAnchor), LPARAM(FSelCaret));
  AdjustHeight();
}

void TCustomEdit::DestroyWnd() {
  // Both are read before the base destroys the handle; afterwards HandleAllocated is false and
  // they would return the stale fields instead of the window's state.
  FModified = Modified();
  GetSel(FSelAnchor, FSelCaret);
  TWinControl::DestroyWnd();
}

LRESULT TCustomEdit::EditMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Any method going through here creates the window if there is none yet.
  HandleNeeded();
  return Perform(Msg, WParam, LParam);
}

void TCustomEdit::GetSel(int& Start, int& End) const {
  if (!HandleAllocated()) {
    const int Length = int(Text().size());
    // Without a window, anchor and caret are ordered and cut to the text: anchor 7, caret 2,
    // length 5 gives Start 2, End 5.
    Start = std::min({FSelAnchor, FSelCaret, Length});
    End = std::min(std::max(FSelAnchor, FSelCaret), Length);
    return;
  }
  DWORD SelStart = 0, SelEnd = 0;
  const_cast<TCustomEdit*>(this)->Perform(EM_GETSEL, WPARAM(&SelStart), LPARAM(&SelEnd));
  Start = int(SelStart);
  End = int(SelEnd);
}

void TCustomEdit::SetSel(int Anchor, int Caret) {
  if (!HandleAllocated()) {
    const int Length = int(Text().size());
    // Each end is clamped on its own and the order is kept, so a backward selection stays
    // backward; SetSel(-3, 10) on 4 characters stores 0 and 4.
    FSelAnchor = std::clamp(Anchor, 0, Length);
    FSelCaret = std::clamp(Caret, 0, Length);
    return;
  }
  // Negatives are raised to 0, since a start of -1 makes EM_SETSEL drop the selection.
  Perform(EM_SETSEL, WPARAM(std::max(Anchor, 0)), LPARAM(std::max(Caret, 0)));
}

int TCustomEdit::SelStart() const {
  int Start, End;
  GetSel(Start, End);
  return Start;
}

void TCustomEdit::SetSelStart(int Value) {
  SetSel(Value, Value);
}

int TCustomEdit::SelLength() const {
  int Start, End;
  GetSel(Start, End);
  return End - Start;
}

void TCustomEdit::SetSelLength(int Value) {
  // Start is the lower end, so a selection from 8 back to 3 with SelLength 2 becomes 3 to 5; a
  // negative Value selects backward.
  const int Start = SelStart();
  SetSel(Start, Start + Value);
}

std::string TCustomEdit::SelText() const {
  int Start, End;
  GetSel(Start, End);
  return Text().substr(size_t(Start), size_t(End - Start));
}

void TCustomEdit::SetSelText(const std::string& Value) {
  // A WPARAM of 0 makes the replacement one that EM_UNDO cannot take back; with no selection the
  // text goes in at the caret.
  EditMessage(EM_REPLACESEL, 0, LPARAM(Value.c_str()));
}

void TCustomEdit::SelectAll() {
  SetSel(0, int(Text().size()));
}

void TCustomEdit::ClearSelection() {
  EditMessage(WM_CLEAR);
}

void TCustomEdit::CopyToClipboard() {
  EditMessage(WM_COPY);
}

void TCustomEdit::CutToClipboard() {
  EditMessage(WM_CUT);
}

void TCustomEdit::PasteFromClipboard() {
  EditMessage(WM_PASTE);
}

void TCustomEdit::Undo() {
  EditMessage(EM_UNDO);
}

bool TCustomEdit::CanUndo() {
  return EditMessage(EM_CANUNDO) != 0;
}

void TCustomEdit::ClearUndo() {
  EditMessage(EM_EMPTYUNDOBUFFER);
}

void TCustomEdit::SetMaxLength(int Value) {
  // The negative value is rejected before the field changes; 0 passed to EM_LIMITTEXT gives the
  // window its largest limit.
  if (Value < 0) throw EInvalidOperation("Invalid MaxLength (" + std::to_string(Value) + ")");
  FMaxLength = Value;
  if (HandleAllocated()) Perform(EM_LIMITTEXT, WPARAM(Value));
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  RecreateWnd();
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Turning AutoSize off leaves the height as it is.
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value);
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
  AdjustHeight();
}

void TCustomEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  // A live window is changed in place; later windows get ES_READONLY from CreateParams.
  if (HandleAllocated()) Perform(EM_SETREADONLY, Value);
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  RecreateWnd();
}

bool TCustomEdit::Modified() const {
  // With a window, its own flag is the answer and the field is ignored.
  if (!HandleAllocated()) return FModified;
  return const_cast<TCustomEdit*>(this)->Perform(EM_GETMODIFY) != 0;
}

void TCustomEdit::SetModified(bool Value) {
  FModified = Value;
  if (HandleAllocated()) Perform(EM_SETMODIFY, Value);
}

// A bordered edit is as high as a line of its font with the frame and a margin around it.
void TCustomEdit::AdjustHeight() {
  if (!FAutoSize || FBorderStyle != bsSingle) return;
  // With SM_CYBORDER 1 and a 13-pixel font, a client edge gives 13 + 8 = 21, otherwise 13 + 6 =
  // 19.
  const int Border = GetSystemMetrics(SM_CYBORDER) * (HasClientEdge(Ctl3D()) ? 8 : 6);
  SetHeight(Font()->Face().Height() + Border);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: return WMLButtonDown(Message);
    case CN_COMMAND: return CNCommand(Message);
    case CM_ENTER: return CMEnter(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    default: return TWinControl::WndProc(Message);
  }
}

// A press that focuses the edit leaves the selection to the press, not to AutoSelect.
void TCustomEdit::WMLButtonDown(TMessage& Message) {
  SetControlState(ControlState() + TControlState{csLButtonDown});
  // The guard clears the flag even if the base handler throws; CMEnter reads it during the press.
  TScopeExit Pressed([this] { SetControlState(ControlState() - TControlState{csLButtonDown}); });
  TWinControl::WndProc(Message);
}

void TCustomEdit::CNCommand(TMessage& Message) {
  // No OnChange fires while the control state still holds csCreating.
  if (HIWORD(Message.WParam) == EN_CHANGE && !ControlState().Contains(csCreating)) Change();
}

// A multi-line edit keeps its caret where it was.
void TCustomEdit::CMEnter(TMessage& Message) {
  // The style is read from the live window; without a handle the edit counts as single-line.
  const bool MultiLine = HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & ES_MULTILINE);
  if (FAutoSelect && !ControlState().Contains(csLButtonDown) && !MultiLine) SelectAll();
  TWinControl::WndProc(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  // The base runs first so AdjustHeight reads the new font.
  TWinControl::WndProc(Message);
  AdjustHeight();
}

void TCustomEdit::CMCtl3DChanged(TMessage& Message) {
  TWinControl::WndProc(Message);
  // Only a single border shows the 3D look, which is a creation style; the height changes with it,
  // since the margin multiplier depends on the client edge.
  if (FBorderStyle == bsSingle) RecreateWnd();
  AdjustHeight();
}

}  // namespace framework
