#include <algorithm>
#include <cstdint>
#include <utility>

#include "dbimage/enlarge_image.h"
#include "dbimage/pictavo.h"
#include "framework/controls/application.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/new_style_controls.h"
#include "framework/db/blob_picture.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/graphics/picture.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

namespace {

// A picture larger than the screen opens scaled down to fit it, its proportions kept: the popup
// never needs a window larger than the screen, however large the picture.
void FitScreen(int& Width, int& Height, int ScreenWidth, int ScreenHeight) {
  if (Width <= ScreenWidth && Height <= ScreenHeight) return;
  if (int64_t(Width) * ScreenHeight > int64_t(Height) * ScreenWidth) {
    Height = std::max(1, int(int64_t(Height) * ScreenWidth / Width));
    Width = ScreenWidth;
  } else {
    Width = std::max(1, int(int64_t(Width) * ScreenHeight / Height));
    Height = ScreenHeight;
  }
}

}  // namespace

void TPictavo::Enlarge(TEnlargeState State, TPoint& ScreenPoint) {
  if (!FEnlargeImage) CreateEnlarge();
  if (FEnlargeImage && !FEnlargeImage->Visible() && OnEnlarge) OnEnlarge(this, State, ScreenPoint);
  DoEnlarge(State, ScreenPoint);
}

void TPictavo::CreateEnlarge() {
  FEnlargeImage = new TEnlargeImage(this);
  FEnlargeImage->SetParent(this);
  FEnlargeImage->FImage = this;
  FEnlargeOptions->InitEnlarge();
  LoadEnlargement(*FEnlargeImage->Picture());
}

void TPictavo::RefreshEnlargement() {
  if (FEnlargeImage) LoadEnlargement(*FEnlargeImage->Picture());
}

// The image reads its own record's picture first: a bad one it reports itself, once, and shows
// empty, so the popup adds no report of its own for it. The popup reports what only it failed to
// read: another row's picture, or a read error the image did not meet.
void TPictavo::LoadEnlargement(TPicture& Shown) {
  const TField* F = Field();
  if (!FShowingOtherRecord) LoadPicture();
  try {
    if (F && F->IsBlob())
      LoadBlobPicture(Shown, *F);
    else
      Shown.Assign(Picture());
  } catch (...) {
    Shown.SetGraphic(nullptr);
    if (FShowingOtherRecord || HoldsPicture(*Picture())) ReportBadEnlargement();
  }
}

// Called while the error is being handled. A fly-over resting over a row shows its picture again
// at every tick: its error goes to the application once.
void TPictavo::ReportBadEnlargement() {
  TDataSet* DataSet = Field()->DataSet();
  const std::string Record = DataSet->Active() ? DataSet->GetBookmark() : std::string();
  if (!Record.empty() && Record == FReportedRecord) return;
  FReportedRecord = Record;
  InitApplication();
  Application->HandleException(this);
}

void TPictavo::DoEnlarge(TEnlargeState, TPoint& ScreenPoint) {
  if (!FEnlargeImage) CreateEnlarge();
  if (!FEnlargeImage) return;
  if (TCustomForm* Form = GetParentForm(FEnlargeImage)) Form->SendCancelMode(FEnlargeImage);
  if (!FEnlargeImage) return;
  int Width = 0, Height = 0;
  FEnlargeOptions->GetDimensions(Width, Height);
  ShowPopup(PopupBounds(ScreenPoint, Width, Height));
}

// Top edges aligned (the popup below the image's top), or bottom edges with daTop when there is
// room above, or when the popup would run off the screen's bottom; left edges aligned, or right
// edges with daRight or when the popup would run off the screen's right. Whatever still lies off
// the screen is then moved onto it.
TRect TPictavo::PopupBounds(TPoint ScreenPoint, int Width, int Height) const {
  const int ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  FitScreen(Width, Height, ScreenWidth, ScreenHeight);
  int X = ScreenPoint.X, Y = ScreenPoint.Y;
  if (NewStyleControls) {
    if (Ctl3D() && BorderStyle() == bsSingle) X -= 2 * GetSystemMetrics(SM_CXBORDER);
    Y -= GetSystemMetrics(SM_CYBORDER);
  }
  const int Upward = Y + ClientHeight() + 2 - Height;
  const bool RoomAbove = Y - Height - 1 >= 0;
  int Top = FEnlargeOptions->AlignVertically() == daTop && RoomAbove ? Upward : Y;
  if (ScreenHeight < Top + Height && RoomAbove) Top = Upward;
  const int RightAligned = X + this->Width() - Width;
  const TEnlargeAlignHorizontally Horizontally = FEnlargeOptions->AlignHorizontally();
  int Left = X;
  if ((Horizontally == daRight && RightAligned > 0) ||
      (Horizontally == daLeft && ScreenWidth < X + Width))
    Left = RightAligned;
  Left = std::clamp(Left, 0, ScreenWidth - Width);
  Top = std::clamp(Top, 0, ScreenHeight - Height);
  return TRect(Left, Top, Left + Width, Top + Height);
}

void TPictavo::ShowPopup(const TRect& Bounds) {
  const HWND Wnd = FEnlargeImage->Handle();
  SetWindowPos(Wnd, HWND_TOP, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(),
               SWP_SHOWWINDOW);
  const auto* Form = dynamic_cast<const TCustomForm*>(Owner());
  if (Form && Form->FormStyle() == fsStayOnTop)
    SetWindowPos(Wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FEnlargeImage->SetVisible(true);
}

void TPictavo::CloseUp() {
  if (!FEnlargeImage || !FEnlargeImage->Visible()) return;
  FFlyOverReady = false;
  FFlyOverShown = false;
  if (OnCloseUp) OnCloseUp(this);
  DoCloseUp();
}

void TPictavo::DoCloseUp() {
  if (!FEnlargeImage || !FEnlargeImage->Visible()) return;
  TEnlargeImage* Closed = std::exchange(FEnlargeImage, nullptr);
  Closed->Hide();
  delete Closed;
}

}  // namespace tarvex
