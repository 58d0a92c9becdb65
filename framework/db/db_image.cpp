/*
 * A data-aware control that shows the picture held in a blob field of its data link's current
 * record. The link's data-change event clears the picture and, with AutoDisplay, reads it again. A
 * user's change to the picture reaches PictureChanged, which marks the link modified, and the
 * link's update event writes the picture's bytes back to the field or clears it. FPictureLoading
 * tells reads from the field apart from user changes. FPictureLoaded tells Paint whether to show
 * the picture or the field's label.
 */
#include "framework/db/db_image.h"

#include "framework/classes/memory_stream.h"
#include "framework/controls/application.h"
#include "framework/db/blob_picture.h"
#include "framework/db/field.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/picture.h"
#include "framework/rtl/guards.h"
#include "framework/win/clipboard.h"

namespace framework {

namespace {

// The picture is saved to a memory stream and the whole stream is copied out as a byte string;
// that string is what goes to the field and the clipboard.
std::string PictureBytes(const TPicture& Picture) {
  TMemoryStream Stream;
  Picture.SaveToStream(Stream);
  return std::string(static_cast<const char*>(Stream.Memory()), size_t(Stream.Size()));
}

// A null graphic and an empty one both count as no picture.
bool HoldsPicture(const TPicture& Picture) {
  return Picture.Graphic() && !Picture.Graphic()->Empty();
}

// Only a bitmap has the flag; any other kind of graphic is left as it is.
void SetIgnorePalette(TPicture& Picture, bool Value) {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Picture.Graphic())) Bitmap->SetIgnorePalette(Value);
}

}  // namespace

const TClass& TDBImage::StaticClass() {
  return TClass::Describe<TDBImage>("TDBImage");
}

const TPropertyList& TDBImage::Published() {
  using C = TDBImage;
  static const TPropertyList List(
      TCustomControl::Published(),
      Join({Property("AutoDisplay", &C::AutoDisplay, &C::SetAutoDisplay, true),
            Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("Center", &C::Center, &C::SetCenter, true),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true).StoredIf(&C::IsCtl3DStored),
            Property("DataField", &C::DataField, &C::SetDataField, ""),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("QuickDraw", &C::QuickDraw, &C::SetQuickDraw, true),
            Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
            Property("Stretch", &C::Stretch, &C::SetStretch, false),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnClick", &C::OnClick),
            Property("OnDblClick", &C::OnDblClick)},
           PublishedFocusEvents(), PublishedKeyEvents(), PublishedMouseEvents()));
  return List;
}

TDBImage::TDBImage(TComponent* AOwner)
    : TDBFieldControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  // Opaque fits Paint, which fills the whole client area itself before drawing.
  SetControlStyle(ControlStyle().Include(csOpaque));
  // Keeps the current position and sets a default size of 105 by 105.
  SetBounds(Left(), Top(), 105, 105);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // These handlers connect the picture and the data link to this control.
  FPicture->OnChange = TNotifyEvent(this, &TDBImage::PictureChanged);
  DataLink().OnDataChange = TEvent<void(TObject*)>(this, &TDBImage::DataChange);
  DataLink().OnUpdateData = TEvent<void(TObject*)>(this, &TDBImage::UpdateData);
}

void TDBImage::SetPicture(const TPicture* Value) {
  FPicture->Assign(Value);
}

void TDBImage::SetAutoDisplay(bool Value) {
  // Turning AutoDisplay on reads the current record's picture at once; turning it off leaves the
  // picture already shown.
  if (FAutoDisplay == Value) return;
  FAutoDisplay = Value;
  if (Value) LoadPicture();
}

void TDBImage::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value);
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style set in CreateParams, so the window must be made again for it to
  // change.
  RecreateWnd();
}

void TDBImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TDBImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TDBImage::SetQuickDraw(bool Value) {
  // There is no equality check; the flag is applied to the current picture now, and LoadPicture
  // applies it again to each picture read later.
  FQuickDraw = Value;
  SetIgnorePalette(*FPicture, Value);
}

// A blob that holds no picture is reported once, as it is read, and then shows as empty: the
// record stays readable and painting does not try again.
void TDBImage::LoadPicture() {
  const TField* F = Field();
  if (FPictureLoaded || !F || !F->IsBlob()) return;
  TFlagGuard Loading(FPictureLoading, true);
  // Marked loaded before reading, so a failed read is not tried again on the next paint or
  // double-click.
  FPictureLoaded = true;
  try {
    LoadBlobPicture(*FPicture, *F);
    SetIgnorePalette(*FPicture, FQuickDraw);
  } catch (...) {
    FPicture->SetGraphic(nullptr);
    InitApplication();
    // The error is reported here and not thrown on, so the caller carries on with an empty
    // picture.
    Application->HandleException(this);
  }
}

void TDBImage::DataChange(TObject*) {
  {
    // The picture is cleared under the loading flag so this reset is not taken as the user's edit.
    TFlagGuard Loading(FPictureLoading, true);
    FPicture->SetGraphic(nullptr);
  }
  // Forgets the previous record's read so the next LoadPicture reads the new record.
  FPictureLoaded = false;
  if (FAutoDisplay) LoadPicture();
  Invalidate();
}

void TDBImage::UpdateData(TObject*) {
  TField* F = Field();
  // An empty picture clears the field, so no empty stream is stored.
  if (HoldsPicture(*FPicture))
    F->SetAsString(PictureBytes(*FPicture));
  else
    F->Clear();
}

void TDBImage::PictureChanged(TObject*) {
  if (!FPictureLoading) {
    // A user's picture counts as loaded, so Paint shows it instead of the field's label; Modified
    // tells the link the record needs writing, which later leads to UpdateData.
    FPictureLoaded = true;
    DataLink().Modified();
  }
  Invalidate();
}

void TDBImage::CopyToClipboard() {
  if (HoldsPicture(*FPicture)) SetClipboardData(CF_PICTURE, PictureBytes(*FPicture));
}

void TDBImage::CutToClipboard() {
  if (!HoldsPicture(*FPicture)) return;
  CopyToClipboard();
  // The picture is cleared only when the link could put the dataset into edit mode; otherwise it
  // stays on screen as before.
  if (DataLink().Edit()) FPicture->SetGraphic(nullptr);
}

// The picture is checked before the record is touched: bytes that are no picture raise and
// change nothing.
void TDBImage::PasteFromClipboard() {
  if (!IsClipboardFormatAvailable(CF_PICTURE)) return;
  TPicture Pasted;
  TMemoryStream Stream;
  const std::string Bytes = GetClipboardData(CF_PICTURE);
  Stream.Write(Bytes.data(), int64_t(Bytes.size()));
  // Writing leaves the position at the end, so it is rewound before the picture is read.
  Stream.SetPosition(0);
  Pasted.LoadFromStream(Stream);
  if (DataLink().Edit()) FPicture->Assign(&Pasted);
}

void TDBImage::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Ctl3D chooses how the border is drawn.
  AddControlBorderStyle(Params, FBorderStyle, Ctl3D());
}

void TDBImage::Paint() {
  TCanvas& Canvas = *this->Canvas();
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(Color());
  // Three cases follow: a copy painted for another record, the field's label while the current
  // record is unread, and otherwise the picture, which may be empty.
  const bool Copy = ControlState().Contains(csPaintCopy);
  if (Copy)
    PaintCopy();
  else if (!FPictureLoaded && Field())
    PaintFieldName();
  else
    PaintPicture(*FPicture);
  const TCustomForm* Form = GetParentForm(this);
  // The focus frame is drawn only for the live control that is its form's active control, and not
  // at design time; CMEnter and WMKillFocus repaint so it appears and goes.
  if (!Copy && Form && Form->ActiveControl() == this && !ComponentState().Contains(csDesigning)) {
    Canvas.Brush()->SetColor(clWindowFrame);
    Canvas.FrameRect(ClientRect());
  }
}

// A control grid paints this for each of its other records: the picture of that record, and
// empty when it holds none (its error is not reported from every paint).
void TDBImage::PaintCopy() {
  TPicture Shown;
  try {
    if (Field() && Field()->IsBlob()) LoadBlobPicture(Shown, *Field());
    SetIgnorePalette(Shown, FQuickDraw);
  } catch (const std::exception&) {
  }
  PaintPicture(Shown);
}

void TDBImage::PaintPicture(const TPicture& Shown) {
  TCanvas& Canvas = *this->Canvas();
  const TRect Client = ClientRect();
  Canvas.FillRect(Client);
  if (!HoldsPicture(Shown)) return;
  const TGraphic* Graphic = Shown.Graphic();
  // Stretch takes precedence over Center.
  if (FStretch) return Canvas.StretchDraw(Client, Graphic);
  if (!FCenter) return Canvas.Draw(0, 0, Graphic);
  // Worked example: a 105-wide client and a 65-wide graphic give x = 20; a graphic wider than the
  // client gives a negative offset, so it is cut off equally on both sides.
  Canvas.Draw((Client.Width() - Graphic->Width()) / 2, (Client.Height() - Graphic->Height()) / 2,
              Graphic);
}

void TDBImage::PaintFieldName() {
  TCanvas& Canvas = *this->Canvas();
  const TRect Client = ClientRect();
  const std::string Name = Field()->DisplayLabel();
  Canvas.SetFont(Font());
  // The label is centred the same way, and TextRect clips it to the client area.
  Canvas.TextRect(Client, (Client.Width() - Canvas.TextWidth(Name)) / 2,
                  (Client.Height() - Canvas.TextHeight(Name)) / 2, Name);
}

void TDBImage::DblClick() {
  // The picture is read before the base double-click runs, so an OnDblClick handler already sees
  // it.
  LoadPicture();
  TCustomControl::DblClick();
}

void TDBImage::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A click takes focus only when the control is a tab stop and can be focused.
  if (TabStop() && CanFocus()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDBImage::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The shift state must match exactly, so Ctrl+Shift+Insert does none of these.
  if (Key == VK_INSERT && Shift == TShiftState{ssShift}) PasteFromClipboard();
  if (Key == VK_INSERT && Shift == TShiftState{ssCtrl}) CopyToClipboard();
  if (Key == VK_DELETE && Shift == TShiftState{ssShift}) CutToClipboard();
}

void TDBImage::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // The base handler runs first and may change Key through the reference. 'C' - '@' is the control
  // character typed as Ctrl+C, and likewise for X and V; Enter reads the picture and Escape resets
  // the data link.
  switch (Key) {
    case 'C' - '@': return CopyToClipboard();
    case 'X' - '@': return CutToClipboard();
    case 'V' - '@': return PasteFromClipboard();
    case '\r': return LoadPicture();
    case '\x1b': return DataLink().Reset();
  }
}

void TDBImage::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: return WMPaint(Message);
    case CM_ENTER: return CMEnter(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case WM_CUT: return CutToClipboard();
    case WM_COPY: return CopyToClipboard();
    case WM_PASTE: return PasteFromClipboard();
    default: return TDBFieldControl::WndProc(Message);
  }
}

void TDBImage::WMPaint(TMessage& Message) {
  // No painting of its own: the base class's handling of the message does the painting.
  TDBFieldControl::WndProc(Message);
}

void TDBImage::CMEnter(TMessage& Message) {
  Invalidate();
  TDBFieldControl::WndProc(Message);
}

void TDBImage::WMKillFocus(TMessage& Message) {
  Invalidate();
  TDBFieldControl::WndProc(Message);
}

}  // namespace framework
