#include "incsearch/custom_quiklist.h"

#include "common/grid_cell_editor.h"
#include "framework/controls/custom_form.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/system_metrics.h"

namespace tarvex {

using namespace framework;

namespace {

// Ctrl+V, Ctrl+X and Ctrl+Z as the edit receives them.
constexpr char CharPaste = 22, CharCut = 24, CharUndo = 26;

char UpperAZ(char C) {
  return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C;
}

}  // namespace

const TClass& TCustomQuiklist::StaticClass() {
  return TClass::Describe<TCustomQuiklist>("TCustomQuiklist");
}

TCustomQuiklist::TCustomQuiklist(TComponent* AOwner)
    : TCustomEdit(AOwner),
      FButtonWidth(GetSystemMetrics(SM_CXVSCROLL)),
      FCanvas(std::make_unique<TCanvas>()) {}

TCustomQuiklist::~TCustomQuiklist() {
  // The window's last messages reach a whole combo: its procedure is put back on WM_DESTROY.
  DestroyHandle();
}

void TCustomQuiklist::Loaded() {
  TCustomEdit::Loaded();
  if (!ComponentState().Empty()) SetText(Name());
}

void TCustomQuiklist::SetReadOnly(bool Value) {
  FReadOnly = Value;
  Invalidate();
}

void TCustomQuiklist::SetShowComboButton(TShowComboButton Value) {
  FShowComboButton = Value;
  Invalidate();
}

bool TCustomQuiklist::CompareSearchText(const std::string& SearchText, const std::string& FoundText,
                                        bool CaseSensitive, bool Exact, int& Length) {
  const size_t Most = std::min(SearchText.size(), FoundText.size());
  size_t Count = 0;
  while (Count < Most && (CaseSensitive ? SearchText[Count] == FoundText[Count]
                                        : UpperAZ(SearchText[Count]) == UpperAZ(FoundText[Count])))
    ++Count;
  Length = int(Count);
  return Count != 0 && Count == SearchText.size() && (!Exact || Count == FoundText.size());
}

// The entry's own letter case replaces the typed one; the completed remainder is selected
// backwards, so that the selection start reads as the typed length.
bool TCustomQuiklist::CompareAndHighlight() {
  int Length = 0;
  if (!CompareSearchText(FSearchText, FFoundText, false, false, Length)) return false;
  SetText(FFoundText);
  const int TextLength = int(Text().size());
  SetSelStart(TextLength);
  SetSelLength(Length - TextLength);
  Perform(EM_SCROLLCARET);
  return true;
}

void TCustomQuiklist::DoSearch(bool) {}

void TCustomQuiklist::DoNewItem() {}

void TCustomQuiklist::CreateDropDown() {}

TWinControl* TCustomQuiklist::DropDownList() const {
  return nullptr;
}

TDropDownOptions* TCustomQuiklist::DropDownListOptions() const {
  return nullptr;
}

bool TCustomQuiklist::CanDropDown() {
  return DropDownList() != nullptr;
}

bool TCustomQuiklist::DropDownVisible() const {
  return DropDownList() && DropDownList()->Visible();
}

bool TCustomQuiklist::CanModify() {
  return !FReadOnly && (!ParentIsGrid(*this) || GridAllowsEditing(*this));
}

void TCustomQuiklist::FloatOverGrid(const TRect& R, bool Focus) {
  FloatOverRect(*this, R, Focus);
}

void TCustomQuiklist::KeyDown(Word& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  switch (Key) {
    case VK_BACK:
    case VK_INSERT:
      if (FStyle == csIncSearch) Key = 0;
      break;
    case VK_DELETE:
      if (FStyle == csIncSearch && !(FCanBeBlank && SelLength() == int(Text().size()))) Key = 0;
      break;
    case VK_TAB:
      if (!Shift.Contains(ssAlt) && ParentIsGrid(*this)) {
        TabToGrid(*this);
        Key = 0;
      }
      return;
    default: break;
  }
  if (!CanModify()) Key = 0;
}

void TCustomQuiklist::PassEscape() {
  if (ParentIsGrid(*this))
    EscapeToGrid(*this);
  else if (TCustomForm* Form = GetParentForm(this))
    Form->Perform(CM_DIALOGKEY, VK_ESCAPE);
}

void TCustomQuiklist::KeyPress(char& Key) {
  TCustomEdit::KeyPress(Key);
  switch (uint8_t(Key)) {
    case 0: return;
    case '\r':
      if (DropDownVisible())
        CloseUp();
      else if (TCustomForm* Form = GetParentForm(this))
        Form->Perform(CM_DIALOGKEY, VK_RETURN);
      Key = 0;
      return;
    case '\t': Key = 0; return;
    case 27:
      if (DropDownVisible()) {
        CloseUp();
      } else {
        if (!FEdited) PassEscape();
        UndoChanges();
      }
      Key = 0;
      return;
    case CharPaste:
    case CharCut:
    case CharUndo:
      if (!CanModify()) Key = 0;
      return;
    default:
      if (Key == '\b' || uint8_t(Key) >= 32) IncrementalStep(Key);
      return;
  }
}

// Backspace in csIncSearch shortens the typed prefix by one character; false when the edit is
// to handle the key itself.
bool TCustomQuiklist::StepBackspace(char&) {
  if (FStyle == csIncSearchEdit) return false;
  if (SelStart() > 0) {
    SetSelStart(SelStart() - 1);
  } else if (FCanBeBlank) {
    TextChanged();
    return false;
  } else {
    SetSelStart(0);
  }
  return true;
}

void TCustomQuiklist::IncrementalStep(char& Key) {
  if (!CanModify()) {
    Key = 0;
    return;
  }
  if (!FIdle) return;
  if (Key == '\b' && !StepBackspace(Key)) return;
  if (FStyle == csIncSearch && SelStart() == 0) {
    const int Length = int(Text().size());
    SetSelStart(Length);
    SetSelLength(-Length);
  }
  TFlagGuard Busy(FIdle, false);
  const std::string Current = Text();
  const int Start = SelStart();
  const int Replaced = FStyle == csIncSearch ? int(Current.size()) - Start : SelLength();
  FSearchText = Current.substr(0, size_t(Start)) + (Key == '\b' ? "" : std::string(1, Key)) +
                Current.substr(size_t(Start + Replaced));
  if (CharCase() == ecUpperCase) FSearchText = UpperCase(FSearchText);
  if (CharCase() == ecLowerCase) FSearchText = LowerCase(FSearchText);
  if (MaxLength() != 0 && int(FSearchText.size()) > MaxLength()) {
    Key = 0;
    return;
  }
  DoSearch(true);
  if (FAutoDropDown == adChanged) OpenWhileTyping();
  SetFound(CompareAndHighlight());
  if (Found()) {
    Key = 0;
    TextChanged();
  } else if (FStyle == csIncSearch) {
    Key = 0;
    SetFound(true);
    FSearchText = Text();
    DoSearch(true);
  } else if (ParentIsGrid(*this)) {
    TextChanged();
  }
}

// An OnDropDown that raises ends the step before the found text is shown: the search then
// follows the text that stays, and the error goes on.
void TCustomQuiklist::OpenWhileTyping() {
  try {
    DropDown(dsChanged);
  } catch (...) {
    ReSyncGridLow(true);
    throw;
  }
}

void TCustomQuiklist::Change() {
  if (IsLoadingOrDesigning()) return;
  if (FIdle) {
    TFlagGuard Busy(FIdle, false);
    ReSyncGridLow(false);
    TextChanged();
  }
  FChangeText = Text();
}

// The text notified is the last one from the moment OnChange is called, so that a change its
// handler sets off is told against it; after the handler the text is read again, since a text
// the handler wrote has been notified by then.
void TCustomQuiklist::NotifyChange() {
  if (const std::string Now = Text(); Now != FLastText) {
    FLastText = Now;
    TCustomEdit::Change();
  }
  FLastText = Text();
}

void TCustomQuiklist::TextChanged() {
  NotifyChange();
}

void TCustomQuiklist::ReSyncGrid(bool Flag) {
  if (!FIdle) return;
  TFlagGuard Busy(FIdle, false);
  ReSyncGridLow(Flag);
}

void TCustomQuiklist::ReSyncGridLow(bool Flag) {
  FSearchText = Text();
  DoSearch(Flag || FStyle == csIncSearch);
  int Length = 0;
  SetFound(CompareSearchText(FSearchText, FFoundText, false, true, Length));
  // A strict combo shows an entry as the entry is written, or nothing: with no entry found its
  // text goes, and a text that differs from the entry in letter case only takes the entry's.
  if (FStyle == csIncSearch && !Flag && Text() != FFoundText) {
    SetFound(!FFoundText.empty());
    SetText(FFoundText);
    SelectAll();
  }
}

void TCustomQuiklist::InitCombo() {
  FEdited = false;
  FEnterText = Text();
  FIdle = true;
  SetFound(true);
  FSearchText = Text();
  FFoundText.clear();
}

void TCustomQuiklist::UndoChanges() {
  SetText(FEnterText);
  FEdited = false;
  SelectAll();
}

// A handler that raises on the way in or out does not cut the entry or the exit short: OnEnter
// and OnExit fire, and the combo is shown as its focus asks, before the error goes on.
void TCustomQuiklist::CMEnter(TMessage& Message) {
  InitCombo();
  RunAllSteps([this] { ReSyncGrid(true); },
              [this] {
                if (FAutoDropDown == adFocused) DropDown(dsFocused);
              },
              [this] {
                if (AutoSelect()) SelectAll();
              },
              [this] { SetShowComboButton(FShowComboButton); }, [this] { SetFocused(true); },
              [&] { TCustomEdit::WndProc(Message); });
}

void TCustomQuiklist::CMExit(TMessage& Message) {
  FEdited = false;
  if (FShowComboButton == scFocused) {
    SetShowComboButton(scNever);
    FShowComboButton = scFocused;
  }
  RunAllSteps([this] { SetFocused(false); }, [&] { TCustomEdit::WndProc(Message); },
              [this] {
                if (ParentIsGrid(*this))
                  HideFromGrid(*this);
                else
                  Invalidate();
              });
}

// A combo that may not be modified copies its text but neither cuts, pastes nor clears it.
void TCustomQuiklist::WMPaste(TMessage& Message) {
  if (!CanModify()) return;
  FSearchText.clear();
  TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::WMCutOrClear(TMessage& Message) {
  if (CanModify()) TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::WMGetDlgCode(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  Message.Result |= DLGC_WANTALLKEYS;
  if (ParentIsGrid(*this)) Message.Result |= DLGC_WANTTAB;
}

void TCustomQuiklist::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case WM_PASTE: return WMPaste(Message);
    case WM_CUT:
    case WM_CLEAR: return WMCutOrClear(Message);
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_PAINT: return WMPaint(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_SIZE: return WMSize(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_LBUTTONDOWN: return WMLButtonDown(Message);
    case WM_LBUTTONDBLCLK: return WMLButtonDblClk(Message);
    case WM_MOUSEMOVE: return WMMouseMove(Message);
    case WM_LBUTTONUP: return WMLButtonUp(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case CM_CANCELMODE: return CMCancelMode(Message);
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_COLORCHANGED: return CMColorChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    default: return TCustomEdit::WndProc(Message);
  }
}

}  // namespace tarvex
