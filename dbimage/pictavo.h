#pragma once

#include <memory>
#include <string>

#include "dbimage/enlarge_options.h"
#include "dbimage/enlarge_types.h"
#include "dbimage/img_grid_parent.h"
#include "framework/db/db_image.h"

namespace framework {
class TCustomGrid;
class TDataLink;
class TPicture;
}  // namespace framework

namespace tarvex {

class TEnlargeImage;

// The data image with an enlargement: on a click, a double-click, the pointer resting over it or
// the focus coming to it (as EnlargeOptions chooses) a popup shows the field's picture at its own
// size, at a percentage of it or at a fixed size, laid over the image with two edges aligned to
// the image's and kept on the screen. Escape, a click on the popup, the focus leaving, a press
// elsewhere and the pointer leaving a fly-over close it. Through GridParent the image floats over
// one column of a data grid; there the pointer resting over any cell of the column shows that
// row's picture without moving the grid's current record. The image paints its copies in a
// control grid, reading the stored blobs while the dataset inserts.
class TPictavo : public framework::TDBImage {
  DECLARE_CLASS(TPictavo, TDBImage)

 public:
  explicit TPictavo(TComponent* AOwner);
  ~TPictavo() override;

  static const framework::TPropertyList& Published();

  TImgGridParent* GridParent() const { return FGridParent.get(); }
  TEnlargeOptions* EnlargeOptions() const { return FEnlargeOptions.get(); }
  // The open popup, or nullptr.
  TEnlargeImage* EnlargeImage() const { return FEnlargeImage; }

  // The grid's messages while the image floats over it: a press in the grid moves an open
  // enlargement to the image's new cell.
  void GridMessage(framework::TMessage& Message);
  // Whether ScreenPoint lies over Control's client area where nothing covers it.
  bool IsFlyOver(framework::TControl* Control, framework::TPoint ScreenPoint);
  // Starts or stops the 100 ms timer of the fly-over while the window exists.
  void SetFlyOverTimer(bool Running);
  static constexpr framework::UINT_PTR FlyOverTimer() { return 1; }

  TEnlargeEvent OnEnlarge;
  framework::TNotifyEvent OnCloseUp;

  // The class's own virtual methods, in their slot order.
  virtual void CreateEnlarge();
  // Places the popup at its size from ScreenPoint (the top-left corner of the image, or of the
  // hovered cell) and shows it.
  virtual void DoEnlarge(TEnlargeState State, framework::TPoint& ScreenPoint);
  virtual void DoCloseUp();
  // Opens the popup, or refreshes its place while it is open; OnEnlarge fires before it shows.
  virtual void Enlarge(TEnlargeState State, framework::TPoint& ScreenPoint);
  virtual void CloseUp();

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, framework::TOperation Operation) override;
  void CreateWnd() override;
  void WndProc(framework::TMessage& Message) override;
  void Click() override;
  void DblClick() override;

 private:
  friend class TEnlargeImage;

  void EnlargeOnTrigger(TEnlargeWhen When, TEnlargeState State);
  framework::TPoint TopLeftOnScreen() const;
  // The popup's picture read again from the field of the active record.
  void RefreshEnlargement();
  void LoadEnlargement(framework::TPicture& Shown);
  void ReportBadEnlargement();
  framework::TRect PopupBounds(framework::TPoint ScreenPoint, int Width, int Height) const;
  void ShowPopup(const framework::TRect& Bounds);
  framework::TCustomGrid* ParentGrid() const;
  bool ParentGridTracking() const;

  bool FlyOverInGrid(framework::TDataLink& Link);
  void ShowFlyOverRow(framework::TDataLink& Link, int Row, framework::TPoint Corner);
  bool FlyOverHere();
  bool PointerOverActiveForm(framework::TControl* Control, framework::TPoint& Pointer);

  static bool HoldsPicture(const framework::TPicture& Picture);
  void PaintImage(framework::TCanvas& Canvas);
  void LoadPaintedPicture(framework::TPicture& Shown);
  void DrawPicture(framework::TCanvas& Canvas, const framework::TPicture& Shown);

  void CMEnter(framework::TMessage& Message);
  void WMKeyDown(framework::TMessage& Message);
  void WMGetDlgCode(framework::TMessage& Message);
  void WMKillFocus(framework::TMessage& Message);
  void CMCancelMode(framework::TMessage& Message);
  void WMTimer(framework::TMessage& Message);
  void WMPaint(framework::TMessage& Message);

  std::unique_ptr<TImgGridParent> FGridParent;
  std::unique_ptr<TEnlargeOptions> FEnlargeOptions;
  TEnlargeImage* FEnlargeImage = nullptr;
  bool FFlyOverReady = true;
  bool FFlyOverShown = false;
  int FFlyOverRecord = 0;
  framework::TRect FFlyOverCell;
  // Set while a fly-over shows a row other than the image's own record.
  bool FShowingOtherRecord = false;
  // The record whose bad picture the popup last reported: resting over it reports no more.
  std::string FReportedRecord;
};

}  // namespace tarvex
