#include "dbimage/pictavo.h"

#include "common/grid_cell_editor.h"
#include "dbimage/enlarge_image.h"
#include "framework/controls/custom_grid.h"
#include "framework/graphics/picture.h"
#include "framework/win/keyboard.h"
#include "framework/win/timers.h"
#include "framework/win/window_procedure.h"
#include "lodestem/floater.h"

namespace tarvex {

using namespace framework;

namespace {

constexpr UINT FlyOverPeriod = 100;

// The keys that move in a grid: while the image floats over one, the grid takes them too.
bool MovesInGrid(WPARAM Key) {
  switch (Key) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return false;
  }
}

}  // namespace

const TClass& TPictavo::StaticClass() {
  return TClass::Describe<TPictavo>("TPictavo");
}

const TPropertyList& TPictavo::Published() {
  using C = TPictavo;
  static const TPropertyList List(
      TDBImage::Published(),
      {Property("EnlargeOptions", &C::EnlargeOptions), Property("GridParent", &C::GridParent),
       Property("OnCloseUp", &C::OnCloseUp), Property("OnEnlarge", &C::OnEnlarge)});
  return List;
}

TPictavo::TPictavo(TComponent* AOwner)
    : TDBImage(AOwner),
      FGridParent(std::make_unique<TImgGridParent>(this)),
      FEnlargeOptions(std::make_unique<TEnlargeOptions>(this)) {
  SetControlStyle(ControlStyle().Include(csReplicatable));
}

// The grid parent puts the image back before the popup closes.
TPictavo::~TPictavo() {
  FGridParent.reset();
  CloseUp();
  FEnlargeOptions.reset();
}

void TPictavo::SetFlyOverTimer(bool Running) {
  if (!HandleAllocated()) return;
  if (Running)
    SetTimer(Handle(), FlyOverTimer(), FlyOverPeriod);
  else
    KillTimer(Handle(), FlyOverTimer());
}

void TPictavo::CreateWnd() {
  TDBImage::CreateWnd();
  if (!ComponentState().Contains(csDesigning) && FEnlargeOptions->EnlargeWhen().Contains(ewFlyOver))
    SetFlyOverTimer(true);
}

// The grid named in a stored form is there by now: the image floats from here on, without a
// border of its own, and hears the grid's messages (its grid parent's Attach).
void TPictavo::Loaded() {
  if (!ComponentState().Contains(csDesigning) && FGridParent->Grid() &&
      !FGridParent->Field().empty())
    FGridParent->SetAttached(true);
  TDBImage::Loaded();
}

void TPictavo::Notification(TComponent* AComponent, TOperation Operation) {
  TDBImage::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FEnlargeImage) FEnlargeImage = nullptr;
  if (FGridParent && AComponent == static_cast<TComponent*>(FGridParent->Grid()))
    FGridParent->SetGrid(nullptr);
}

void TPictavo::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER: return CMEnter(Message);
    case WM_KEYDOWN: return WMKeyDown(Message);
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case CM_CANCELMODE: return CMCancelMode(Message);
    case WM_TIMER: return WMTimer(Message);
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_PAINT: return WMPaint(Message);
    default: return TDBImage::WndProc(Message);
  }
}

TPoint TPictavo::TopLeftOnScreen() const {
  return ClientToScreen({0, 0});
}

TCustomGrid* TPictavo::ParentGrid() const {
  return dynamic_cast<TCustomGrid*>(Parent());
}

bool TPictavo::ParentGridTracking() const {
  const TCustomGrid* Grid = ParentGrid();
  return Grid && (Grid->GridState() == gsColSizing || Grid->GridState() == gsColMoving);
}

void TPictavo::EnlargeOnTrigger(TEnlargeWhen When, TEnlargeState State) {
  if (!FEnlargeOptions->EnlargeWhen().Contains(When) || !Parent()) return;
  TPoint Corner = TopLeftOnScreen();
  Enlarge(State, Corner);
}

void TPictavo::Click() {
  TDBImage::Click();
  EnlargeOnTrigger(ewClick, esClick);
}

void TPictavo::DblClick() {
  TDBImage::DblClick();
  EnlargeOnTrigger(ewDblClick, esDblClick);
}

// Entering by a column being sized or moved in the grid is no request to see the picture.
void TPictavo::CMEnter(TMessage& Message) {
  TDBImage::WndProc(Message);
  if (!FEnlargeOptions->EnlargeWhen().Contains(ewFocus) || !Parent() || ParentGridTracking())
    return;
  FFlyOverReady = false;
  RefreshEnlargement();
  EnlargeOnTrigger(ewFocus, esFocus);
}

void TPictavo::GridMessage(TMessage& Message) {
  if (Message.Msg != WM_LBUTTONDOWN || !FEnlargeImage || !ParentGrid()) return;
  TPoint Corner = TopLeftOnScreen();
  Enlarge(esFocus, Corner);
}

void TPictavo::WMKeyDown(TMessage& Message) {
  TDBImage::WndProc(Message);
  if (MovesInGrid(Message.WParam) && FGridParent->GetAttached())
    KeyToGrid(*FGridParent->Grid(), Message.WParam, Message.LParam);
  if (Message.WParam == VK_ESCAPE) CloseUp();
}

void TPictavo::WMGetDlgCode(TMessage& Message) {
  TDBImage::WndProc(Message);
  if (FGridParent->GetAttached()) Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB;
}

void TPictavo::WMKillFocus(TMessage& Message) {
  CloseUp();
  TDBImage::WndProc(Message);
}

// A press elsewhere closes the popup; the image's own presses and its popup's do not.
void TPictavo::CMCancelMode(TMessage& Message) {
  const auto* Sender = reinterpret_cast<const TControl*>(Message.LParam);
  if (Sender != this && Sender != FEnlargeImage) CloseUp();
  TDBImage::WndProc(Message);
}

}  // namespace tarvex
