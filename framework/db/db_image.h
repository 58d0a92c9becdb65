#pragma once

#include <memory>
#include <string>

#include "framework/controls/border_style.h"
#include "framework/controls/custom_control.h"
#include "framework/db/db_field_control.h"

namespace framework {

class TPicture;

// Shows the picture held in a blob field, loaded again whenever the record or the field changes
// (AutoDisplay), or on a double-click or Enter (without AutoDisplay, the field's name stands in
// until then). Pictures are cut, copied and pasted through the clipboard; a changed picture is
// written to the field when the record is updated. A blob that holds no picture shows as empty,
// its error handed to the application once.
class TDBImage : public TDBFieldControl<TCustomControl> {
  DECLARE_CLASS(TDBImage, TCustomControl)

 public:
  explicit TDBImage(TComponent* AOwner);

  static const TPropertyList& Published();

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture* Value);
  bool AutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  // Raises EInvalidOperation for a border style that only a form has.
  void SetBorderStyle(TBorderStyle Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  // Passed on to a bitmap drawn as its palette-ignoring flag.
  bool QuickDraw() const { return FQuickDraw; }
  void SetQuickDraw(bool Value);

  // Reads the field's picture now, when it has not been read since the record changed.
  void LoadPicture();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

 protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The framework's painting of the message's device context (or a paint cycle's).
  void WMPaint(TMessage& Message);

 private:
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);
  void PictureChanged(TObject* Sender);
  void PaintCopy();
  void PaintPicture(const TPicture& Shown);
  void PaintFieldName();

  void CMEnter(TMessage& Message);
  void WMKillFocus(TMessage& Message);

  std::unique_ptr<TPicture> FPicture;
  TBorderStyle FBorderStyle = bsSingle;
  bool FAutoDisplay = true;
  bool FCenter = true;
  bool FStretch = false;
  bool FQuickDraw = true;
  // The picture shows the field of the current record (or its failed reading).
  bool FPictureLoaded = false;
  // Set while the field's picture is read into Picture: that change is not the user's.
  bool FPictureLoading = false;
};

}  // namespace framework
