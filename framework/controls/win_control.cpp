/*
 * Gives a control its own native window, made on demand and destroyed without losing the control's
 * state, and routes every message of that window through the control. CreateHandle makes the
 * parent's window first, then CreateWnd fills TCreateParams, registers the class with InitWndProc
 * and calls CreateWindowEx. At WM_NCCREATE InitWndProc matches the window to CreationControl, and
 * AttachWindow records it in the handle map and points the window's procedure at MainWndProc.
 * MainWndProc calls WindowProc, WndProc dispatches to the handlers, and DefaultHandler passes the
 * rest to the class's procedure saved in FDefWndProc. The control keeps its child list in z-order
 * and a separate tab list of windowed children, which drive focus moves and key navigation.
 */
#include "framework/controls/win_control.h"

#include <algorithm>
#include <unordered_map>

#include "framework/controls/application.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/screen.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/cursors.h"
#include "framework/win/focus.h"
#include "framework/win/painting.h"
#include "framework/win/window.h"
#include "framework/win/window_position.h"

namespace framework {

namespace {

// Every control that has a window, by its handle.
std::unordered_map<HWND, TWinControl*>& WindowControls() {
  // Built on first use; AttachWindow adds an entry and DetachWindow erases it, so a handle is
  // found only between WM_NCCREATE and WM_NCDESTROY.
  static std::unordered_map<HWND, TWinControl*> Controls;
  return Controls;
}

// The control whose CreateWindowEx is running: only its own WM_NCCREATE attaches it.
TWinControl* CreationControl = nullptr;

// Reflected notifications sit in CN_BASE up to CN_BASE + WM_USER; a system message such as
// WM_COMMAND, being below WM_USER, reflects into this range.
bool IsReflected(UINT Msg) {
  return Msg >= CN_BASE && Msg < UINT(CN_BASE) + UINT(WM_USER);
}

// The dialog code bit that a control answers to keep a navigation key for itself.
LRESULT DialogKeyMask(Word Key) {
  // Return and Escape ask for DLGC_WANTALLKEYS, since no narrower dialog code keeps them; any
  // other key gives 0 and is never offered to the form.
  switch (Key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE: return DLGC_WANTALLKEYS;
    default: return 0;
  }
}

// Removes every occurrence of Item; an Item that is absent leaves the list unchanged.
template <class T>
void EraseFrom(std::vector<T*>& List, const void* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

}  // namespace

const TClass& TWinControl::StaticClass() {
  return TClass::Describe<TWinControl>("TWinControl");
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The control leaves its parent (losing the focus and its window there) before its own window
// goes, so the form never keeps it focused. The delete loop ends only because each child's
// destructor calls SetParent(nullptr), which takes it out of FControls.
TWinControl::~TWinControl() {
  Destroying();
  SetParent(nullptr);
  DestroyHandle();
  while (!FControls.empty()) delete FControls.back();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

// Windows are made from the top down, because CreateParams needs the parent's window as WndParent.
void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

// The control entered inside the re-created windows gets the focus back, unless a handler sent
// it elsewhere meanwhile: it was neither left nor entered, so it gets no CM_EXIT and no CM_ENTER.
void TWinControl::RecreateWnd() {
  // Without a window there is nothing to re-create; the new window is made at the next Handle
  // call.
  if (!FHandle) return;
  const HWND Focus = GetFocus();
  const bool HadFocus = Focus == FHandle || IsChild(FHandle, Focus);
  DestroyHandle();
  // A child whose parent has no window stays windowless; the parent's CreateChildHandles makes it
  // later.
  if (!Parent() || Parent()->HandleAllocated()) CreateHandle();
  if (HadFocus && !GetFocus()) FocusEnteredControl();
}

void TWinControl::FocusEnteredControl() {
  // Focus goes back only to a control inside this one whose window exists and is visible; without
  // a form this control itself is the candidate.
  const TCustomForm* Form = GetParentForm(this);
  TWinControl* Entered = Form ? Form->FocusedControl() : this;
  if (ContainsControl(Entered) && Entered->FHandle && IsWindowVisible(Entered->FHandle))
    framework::SetFocus(Entered->FHandle);
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Child windows go first, so that each saves its own text and state before the system destroys
  // them with their parent.
  for (TWinControl* Child : FTabList) Child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  {
    // csCreating is cleared by the scope exit even when CreateWnd raises.
    FControlState.Include(csCreating);
    TScopeExit Created([this] { FControlState.Exclude(csCreating); });
    CreateWnd();
  }
  // Z-order and children need this window to exist, so they follow CreateWnd.
  PlaceInZOrder();
  CreateChildHandles();
  // A top-level window shows once its children exist, so that its activation finds them.
  if (!Parent() && Visible()) ShowWindow(FHandle, SW_SHOW);
}

void TWinControl::CreateChildHandles() {
  // A copy, so that handlers run while a child's window is made can change the tab list without
  // disturbing this loop.
  const std::vector<TWinControl*> Children = FTabList;
  for (TWinControl* Child : Children)
    if (Child->Visible()) Child->CreateHandle();
}

// A window made after its later siblings goes below them, as the control order has it.
void TWinControl::PlaceInZOrder() {
  // For siblings [A, B, C] where only C has a window, a window made for B goes directly below C's;
  // if no later sibling has a window, B keeps the place the system gave it.
  if (!Parent()) return;
  const auto& Siblings = Parent()->FControls;
  auto It = std::find(Siblings.begin(), Siblings.end(), this);
  for (++It; It != Siblings.end(); ++It) {
    auto* Above = dynamic_cast<TWinControl*>(*It);
    if (Above && Above->FHandle) {
      SetWindowPos(FHandle, Above->FHandle, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return;
    }
  }
}

// WS_VISIBLE is set only for a child window; a top-level window is shown by CreateHandle after its
// children exist.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (Parent() && Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  if (Parent()) Params.WndParent = Parent()->Handle();
  Params.WindowClass.style = CS_HREDRAW | CS_VREDRAW;
  if (ControlStyle().Contains(csDoubleClicks)) Params.WindowClass.style |= CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = &DefWindowProc;
  Params.WindowClass.hCursor = IDC_ARROW;
  Params.WindowClass.hbrBackground = clNone;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const std::string& ControlClassName) {
  // GetClassInfo overwrites the whole class description, so the double-click bit chosen from
  // csDoubleClicks is kept and added back.
  const UINT DoubleClicks = Params.WindowClass.style & CS_DBLCLKS;
  if (!GetClassInfo(ControlClassName, Params.WindowClass))
    throw EInvalidOperation("Window class " + ControlClassName + " is not registered");
  Params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW | DoubleClicks;
}

void TWinControl::RegisterWindowClass(const TCreateParams& Params) {
  // A class name is registered once; later windows of the same name reuse it, but a name already
  // registered with another procedure raises, because its windows would never reach InitWndProc.
  const WNDPROC Init(&InitWndProc);
  TWndClass Registered;
  if (GetClassInfo(Params.WinClassName, Registered)) {
    if (Registered.lpfnWndProc == Init) return;
    throw EInvalidOperation("Window class " + Params.WinClassName +
                            " is registered for other windows");
  }
  TWndClass Class = Params.WindowClass;
  Class.lpfnWndProc = Init;
  Class.lpszClassName = Params.WinClassName;
  if (!RegisterClass(Class))
    throw EInvalidOperation("Cannot register window class " + Params.WinClassName);
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  // A child style without a parent window raises before anything is registered or created.
  if ((Params.Style & WS_CHILD) && !Params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // The procedure from CreateParams or CreateSubClass is saved before registration, as the
  // registered class gets InitWndProc instead; DefaultHandler calls the saved one.
  FDefWndProc = Params.WindowClass.lpfnWndProc;
  RegisterWindowClass(Params);
  CreateWindowHandle(Params);
  // FHandle is set only by AttachWindow during CreateWindowEx; null here means the window never
  // delivered its WM_NCCREATE to this control.
  if (!FHandle) throw EInvalidOperation("Error creating window for " + ClassName());
  // The font is handed over once the window exists; CMFontChanged repeats this on later changes.
  Perform(WM_SETFONT, WPARAM(&Font()->Face()), FALSE);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  // CreationControl names this control while CreateWindowEx runs, and the this pointer passed as
  // creation parameter is what InitWndProc compares it with.
  TFlagGuard Creating(CreationControl, this);
  CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style, Params.X,
                 Params.Y, Params.Width, Params.Height, Params.WndParent, 0, this);
}

// The text is kept once more on WM_DESTROY: the window's going may move the focus, and an exit
// that runs then writes the text the control must show again.
void TWinControl::DestroyWnd() {
  // The text is read from the window before it goes, so that CreateParams can give it to the next
  // window as its caption.
  FText = Text();
  FControlState.Include(csDestroyingHandle);
  TScopeExit Destroyed([this] { FControlState.Exclude(csDestroyingHandle); });
  // WM_NCDESTROY normally detaches the window inside this call through MainWndProc; the check
  // detaches it here when that did not happen.
  DestroyWindow(FHandle);
  if (FHandle) DetachWindow();
}

LRESULT TWinControl::InitWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  const auto* Create = reinterpret_cast<const TCreateStruct*>(L);
  // Messages sent before WM_NCCREATE, and windows created by any other caller, get plain
  // DefWindowProc handling.
  if (Msg != WM_NCCREATE || !Create || !CreationControl ||
      Create->lpCreateParams != CreationControl)
    return DefWindowProc(Wnd, Msg, W, L);
  TWinControl* Control = CreationControl;
  // Cleared before the control's handlers run, so a window created from inside them cannot be
  // attached to this control.
  CreationControl = nullptr;
  Control->AttachWindow(Wnd);
  TMessage Message{Msg, W, L, 0};
  Control->MainWndProc(Message);
  return Message.Result;
}

void TWinControl::AttachWindow(HWND Wnd) {
  FHandle = Wnd;
  WindowControls()[Wnd] = this;
  // From here on the window's messages go straight to MainWndProc; InitWndProc only handles the
  // WM_NCCREATE of a window created by this code.
  SetWindowLong(Wnd, GWL_WNDPROC, WNDPROC([this](HWND, UINT Msg, WPARAM W, LPARAM L) {
                  TMessage Message{Msg, W, L, 0};
                  MainWndProc(Message);
                  return Message.Result;
                }));
}

void TWinControl::DetachWindow() {
  WindowControls().erase(FHandle);
  FHandle = nullptr;
}

TWinControl* TWinControl::FindControl(HWND Wnd) {
  const auto Found = WindowControls().find(Wnd);
  return Found == WindowControls().end() ? nullptr : Found->second;
}

// An exception never travels back into the window system: it is handed to the application, which
// InitApplication makes sure exists. WM_NCDESTROY detaches only after the handlers ran, so they
// still see the window attached.
void TWinControl::MainWndProc(TMessage& Message) {
  try {
    const TWndMethod Proc = WindowProc();
    Proc(Message);
  } catch (...) {
    InitApplication();
    Application->HandleException(this);
  }
  if (Message.Msg == WM_NCDESTROY) DetachWindow();
}

void TWinControl::DefaultHandler(TMessage& Message) {
  // Without a window the message goes to TControl's handling; a reflected message no handler took
  // is dropped, since the window's procedure would not know it.
  if (!FHandle) return TControl::DefaultHandler(Message);
  if (IsReflected(Message.Msg)) return;
  Message.Result =
      CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EInvalidOperation("Control index out of bounds (" + std::to_string(Index) + ")");
  return FControls[size_t(Index)];
}

void TWinControl::InsertControl(TControl* AControl) {
  AControl->SetParent(this);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl->Parent() == this) AControl->SetParent(nullptr);
}

// A new child goes on top of the z-order and last in the tab order. Its window is made at once
// only when this control has one, the child is visible and not loading; otherwise Loaded or
// CMVisibleChanged makes it.
void TWinControl::Insert(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  auto* Child = dynamic_cast<TWinControl*>(AControl);
  if (Child) FTabList.push_back(Child);
  AControl->Perform(CM_PARENTCOLORCHANGED);
  AControl->Perform(CM_PARENTFONTCHANGED);
  AControl->Perform(CM_PARENTCTL3DCHANGED);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED);
  if (!Child)
    AControl->Invalidate();
  else if (FHandle && Child->Visible() && !Child->ComponentState().Contains(csLoading))
    Child->CreateHandle();
}

void TWinControl::Remove(TControl* AControl) {
  if (auto* Child = dynamic_cast<TWinControl*>(AControl)) {
    // The focus leaves the child before its window is destroyed; true tells the form the control
    // is going away.
    Child->RemoveFocus(true);
    Child->DestroyHandle();
    EraseFrom(FTabList, Child);
  } else {
    AControl->Invalidate();
  }
  EraseFrom(FControls, AControl);
  AControl->FParent = nullptr;
}

void TWinControl::MoveInZOrder(TControl* AControl, bool TopMost) {
  EraseFrom(FControls, AControl);
  // Only the z-order list changes; the tab order stays as it is. The end of FControls is the top.
  FControls.insert(TopMost ? FControls.end() : FControls.begin(), AControl);
  AControl->Invalidate();
}

void TWinControl::SetZOrder(bool TopMost) {
  TControl::SetZOrder(TopMost);
  if (FHandle)
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Walks up the parent chain from Control, so this control counts as containing itself; null gives
// false.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (; Control; Control = Control->Parent())
    if (Control == this) return true;
  return false;
}

void TWinControl::RemoveFocus(bool Removing) {
  TCustomForm* Form = GetParentForm(this);
  // A form does not defocus itself.
  if (Form && Form != this) Form->DefocusControl(this, Removing);
}

bool TWinControl::Focused() const {
  return FHandle && GetFocus() == FHandle;
}

// A control outside any form cannot take the focus.
bool TWinControl::CanFocus() const {
  const TCustomForm* Form = GetParentForm(this);
  if (!Form) return false;
  for (const TWinControl* Control = this; Control != Form; Control = Control->Parent())
    if (!Control->Visible() || !Control->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  // Inside a form the form moves the focus, so it records its focused control; outside one the
  // window is focused directly and must exist.
  if (TCustomForm* Form = GetParentForm(this)) return Form->FocusControl(this);
  if (!FHandle) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  framework::SetFocus(FHandle);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (!FHandle) return;
  const LONG_PTR Style = GetWindowLong(FHandle, GWL_STYLE);
  // A window that exists gets the style bit flipped in place, with no re-creation.
  SetWindowLong(FHandle, GWL_STYLE, Value ? Style | WS_TABSTOP : Style & ~LONG_PTR(WS_TABSTOP));
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& List = Parent()->FTabList;
  return int(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
  // While a stored form is read, the value waits for Loaded, when every sibling is present.
  if (ComponentState().Contains(csReading))
    FPendingTabOrder = Value;
  else
    UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(int Value) {
  if (!Parent()) return;
  auto& List = Parent()->FTabList;
  const int Count = int(List.size());
  // An out-of-range value puts the control last: with 3 siblings, 7 or -1 becomes 2. After the
  // erase the list has Count - 1 entries, so inserting at Count - 1 appends.
  if (Value < 0 || Value >= Count) Value = Count - 1;
  EraseFrom(List, this);
  List.insert(List.begin() + Value, this);
}

// Siblings read from a stored form take their tab orders together: placing them one by one as
// they are read would clamp a later place to the siblings read so far.
void TWinControl::ApplyPendingTabOrders() {
  // A child with no pending value keeps its current place as key; stable_sort keeps equal keys in
  // their list order. Pending A 2, B 0, C 1 give B, C, A.
  auto Key = [this](const TWinControl* Child) {
    return Child->FPendingTabOrder >= 0 ? Child->FPendingTabOrder : Child->TabOrder();
  };
  std::vector<std::pair<int, TWinControl*>> Keyed;
  for (TWinControl* Child : FTabList) Keyed.emplace_back(Key(Child), Child);
  std::stable_sort(Keyed.begin(), Keyed.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  for (size_t I = 0; I < Keyed.size(); ++I) {
    FTabList[I] = Keyed[I].second;
    FTabList[I]->FPendingTabOrder = -1;
    // Each child then applies the pending orders of its own children, and its pending value is
    // cleared so a later Loaded does not reapply it.
    FTabList[I]->ApplyPendingTabOrders();
  }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  // Pre-order: each child comes before every control inside it.
  for (TWinControl* Child : FTabList) {
    List.push_back(Child);
    Child->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  const int Count = int(List.size());
  int Start = int(std::find(List.begin(), List.end(), CurControl) - List.begin());
  // When CurControl is not in the list, a forward search starts after the last entry so it first
  // tries entry 0, and a backward one first tries the last entry.
  if (Start == Count) Start = GoForward ? Count - 1 : 0;
  int I = Start;
  do {
    // Every entry is tried once, CurControl last: with 4 entries and Start 2 going forward, the
    // order is 3, 0, 1, 2.
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* Candidate = List[size_t(I)];
    if (Candidate->CanFocus() && (!CheckTabStop || Candidate->TabStop()) &&
        (!CheckParent || Candidate->Parent() == this))
      return Candidate;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Without the tab-stop check the search keeps to direct children of this control.
  if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    Next->SetFocus();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (!FHandle) return TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // With a window, the window is moved and the fields are read back from it, so they hold what the
  // system allowed; negative sizes become 0.
  SetWindowPos(FHandle, nullptr, ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateBounds();
}

// The fields follow the window: in the parent's client coordinates, or on the screen for a
// top-level window (a drop-down detached from its parent included).
void TWinControl::UpdateBounds() {
  TRect R;
  if (!GetWindowRect(FHandle, R)) return;
  const HWND ParentWnd = GetParent(FHandle);
  // A true child gets its screen rectangle mapped into its parent's client coordinates; any other
  // window keeps screen coordinates.
  if (ParentWnd && IsChild(ParentWnd, FHandle)) MapWindowPoints(nullptr, ParentWnd, R);
  FLeft = R.Left;
  FTop = R.Top;
  FWidth = R.Width();
  FHeight = R.Height();
}

TRect TWinControl::ClientRect() const {
  TRect R;
  if (FHandle && GetClientRect(FHandle, R)) return R;
  return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() const {
  TPoint P;
  if (FHandle && framework::ClientToScreen(FHandle, P)) return P;
  return TControl::ClientOrigin();
}

void TWinControl::Invalidate() {
  // The background is erased on repaint unless the control paints all of it itself (csOpaque).
  if (FHandle) InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // A copy, so Proc may change the children; only controls owned by Root are reported.
  const std::vector<TControl*> Children = FControls;
  for (TControl* Child : Children)
    if (Child->Owner() == Root) Proc(Child);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  ApplyPendingTabOrders();
  // The window skipped while loading is made here, once tab orders are settled.
  if (!FHandle && Parent() && Parent()->HandleAllocated() && Visible()) CreateHandle();
}

void TWinControl::NotifyControls(UINT Msg) {
  const std::vector<TControl*> Children = FControls;
  for (TControl* Child : Children) Child->Perform(Msg);
}

// Stops at the first child that sets a nonzero Result, which then tells the sender the message was
// taken.
void TWinControl::Broadcast(TMessage& Message) {
  const std::vector<TControl*> Children = FControls;
  for (TControl* Child : Children) {
    const TWndMethod Proc = Child->WindowProc();
    Proc(Message);
    if (Message.Result) return;
  }
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: return WMSetFocus(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case WM_DESTROY: return WMDestroy(Message);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return WMKeyDown(Message);
    case WM_CHAR: return WMChar(Message);
    case WM_KEYUP:
    case WM_SYSKEYUP: return WMKeyUp(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_SIZE:
    case WM_MOVE: return WMPositionChanged(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    // Notifications and colour requests come from a child window and are sent back to that child
    // as CN_ messages.
    case WM_CTLCOLORLISTBOX: return ReflectToChild(Message);
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX: return CNCtlColor(Message);
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: return CNKeyDown(Message);
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case CM_CHILDKEY: return CMChildKey(Message);
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_FOCUSCHANGED: return Broadcast(Message);
    case CM_COLORCHANGED: return CMColorChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    case CM_SHOWHINTCHANGED: return CMShowHintChanged(Message);
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_VISIBLECHANGED: return CMVisibleChanged(Message);
    default: return TControl::WndProc(Message);
  }
}

// The form hears first; when a CM_EXIT handler moved the focus elsewhere meanwhile, the window
// does not get its default handling of a focus it no longer has.
void TWinControl::WMSetFocus(TMessage& Message) {
  if (TCustomForm* Form = GetParentForm(this); Form && !Form->SetFocusedControl(this)) return;
  DefaultHandler(Message);
}

void TWinControl::WMDestroy(TMessage& Message) {
  if (FControlState.Contains(csDestroyingHandle)) FText = Text();
  DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
  // Default handling comes first; the form is then told which window is receiving the focus.
  if (TCustomForm* Form = GetParentForm(this)) Form->FocusLeaving(HWND(Message.WParam));
}

void TWinControl::WMKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

bool TWinControl::FormPreviews(TMessage& Message, bool (TWinControl::*Handler)(TMessage&)) {
  TCustomForm* Form = GetParentForm(this);
  // The form's own handler runs with the same message; for the form itself this returns false, so
  // the form's handler does not call itself again.
  if (!Form || Form == this || !Form->KeyPreview()) return false;
  return (static_cast<TWinControl*>(Form)->*Handler)(Message);
}

bool TWinControl::DoKeyDown(TMessage& Message) {
  if (FormPreviews(Message, &TWinControl::DoKeyDown)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  // The handler's key is written back, so a changed key reaches the default handling and a key set
  // to 0 counts as taken.
  Word Key = Word(Message.WParam);
  KeyDown(Key, KeyDataToShiftState(Message.LParam));
  Message.WParam = Key;
  return Key == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  if (FormPreviews(Message, &TWinControl::DoKeyPress)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  char Key = char(Message.WParam);
  KeyPress(Key);
  // Going through uint8_t keeps a character above 127 in 0..255 instead of extending its sign.
  Message.WParam = WPARAM(uint8_t(Key));
  return Key == 0;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  if (FormPreviews(Message, &TWinControl::DoKeyUp)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  Word Key = Word(Message.WParam);
  KeyUp(Key, KeyDataToShiftState(Message.LParam));
  Message.WParam = Key;
  return Key == 0;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  const auto DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC) return;
  // The client area is filled with the control's colour and a result of 1 reports the background
  // as erased; without a DC nothing is painted.
  DC->FillRect(ClientRect(), ColorRefToPixel(ColorToRGB(Color())));
  Message.Result = 1;
}

void TWinControl::WMPositionChanged(TMessage& Message) {
  UpdateBounds();
  DefaultHandler(Message);
}

void TWinControl::WMSetCursor(TMessage& Message) {
  // Only the control's own window and its client area qualify; the screen's cursor outranks the
  // control's, and crDefault on both leaves the choice to the default handling.
  if (HWND(Message.WParam) == FHandle && SHORT(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT) {
    InitApplication();
    const TCursor Shape = Screen->Cursor() != crDefault ? Screen->Cursor() : Cursor();
    if (Shape != crDefault) {
      framework::SetCursor(Screen->Cursors(Shape));
      Message.Result = TRUE;
      return;
    }
  }
  DefaultHandler(Message);
}

// A child's notification comes back to the child as a CN_ message, through its window's
// procedure so that a control that subclassed its own window sees it; a window that is no
// control leaves it to the parent's default handling.
void TWinControl::ReflectToChild(TMessage& Message) {
  const HWND Child = HWND(Message.LParam);
  if (!FindControl(Child)) return DefaultHandler(Message);
  // The reflected message number is CN_BASE plus the original, for example CN_BASE + WM_COMMAND.
  Message.Result = SendMessage(Child, CN_BASE + Message.Msg, Message.WParam, Message.LParam);
}

// A control asked for its colours paints in its font's colour on its own colour.
void TWinControl::CNCtlColor(TMessage& Message) {
  const auto DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC) return;
  DC->SetTextColor(Font()->Color());
  DC->SetBkColor(Color());
  // The result carries the control's colour back to the parent that asked.
  Message.Result = LRESULT(Color());
}

void TWinControl::CNKeyDown(TMessage& Message) {
  // A result of 1 means the key was taken; at design time every key goes to the default handling.
  Message.Result = 1;
  if (ComponentState().Contains(csDesigning)) {
    Message.Result = 0;
    return;
  }
  const Word Key = Word(Message.WParam);
  // Any parent answering CM_CHILDKEY with nonzero takes the key.
  if (Perform(CM_CHILDKEY, Key, LPARAM(this)) != 0) return;
  const LRESULT Mask = DialogKeyMask(Key);
  // A navigation key goes to the form only when the control neither wants it specially nor claims
  // it in its dialog code: Tab reaches the form when the code lacks DLGC_WANTTAB.
  if (Mask && Perform(CM_WANTSPECIALKEY, Key) == 0 && (Perform(WM_GETDLGCODE) & Mask) == 0) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form->Perform(CM_DIALOGKEY, Key, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CMEnter(TMessage&) {
  DoEnter();
}

void TWinControl::CMExit(TMessage&) {
  DoExit();
}

void TWinControl::CMChildKey(TMessage& Message) {
  // Passes the key up the chain; the topmost answer comes back.
  if (Parent()) Message.Result = Parent()->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::CMDialogKey(TMessage& Message) {
  Broadcast(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  // The control's own handling runs before its children hear of the change.
  TControl::WndProc(Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::WndProc(Message);
  if (FHandle) Perform(WM_SETFONT, WPARAM(&Font()->Face()), FALSE);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage& Message) {
  TControl::WndProc(Message);
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) {
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  // The focus leaves before the window is disabled, so the form never keeps a disabled control
  // focused.
  if (!Enabled() && Parent()) RemoveFocus(false);
  if (FHandle) EnableWindow(FHandle, Enabled());
  TControl::WndProc(Message);
}

void TWinControl::CMVisibleChanged(TMessage&) {
  if (!Visible() && Parent()) RemoveFocus(false);
  // SW_SHOWNOACTIVATE shows the window without moving activation; without a window, becoming
  // visible makes one when the parent has a window and nothing is loading.
  if (FHandle)
    ShowWindow(FHandle, Visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
  else if (Visible() && Parent() && Parent()->HandleAllocated() &&
           !ComponentState().Contains(csLoading))
    CreateHandle();
}

std::vector<TPropInfo> PublishedFocusEvents() {
  // The order of the entries is the order the events are stored in.
  return {Property("OnEnter", &TWinControl::OnEnter), Property("OnExit", &TWinControl::OnExit)};
}

std::vector<TPropInfo> PublishedKeyEvents() {
  return {Property("OnKeyDown", &TWinControl::OnKeyDown),
          Property("OnKeyPress", &TWinControl::OnKeyPress),
          Property("OnKeyUp", &TWinControl::OnKeyUp)};
}

}  // namespace framework
