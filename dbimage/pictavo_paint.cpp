/*
 * Paints the data image itself. WMPaint binds the canvas to a device context, either the one the
 * message gives or one from BeginPaint. PaintImage then picks the picture: the control's own, or a
 * copy read afresh when a control grid paints with csPaintCopy. DrawPicture lays that picture out
 * stretched, centred or at the corner and fills the rest of the client with the brush, and
 * PaintImage frames the image when it has the focus.
 */
#include "dbimage/pictavo.h"
#include "dbimage/read_only_blob_stream.h"
#include "framework/controls/custom_form.h"
#include "framework/db/blob_picture.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/picture.h"
#include "framework/rtl/guards.h"
#include "framework/win/painting.h"

namespace tarvex {

using namespace framework;

bool TPictavo::HoldsPicture(const TPicture& Picture) {
  return Picture.Graphic() && !Picture.Graphic()->Empty();
}

// A message whose WParam carries a device context is painted straight onto it, with no BeginPaint
// and EndPaint pair. Otherwise the invalid region is painted between BeginPaint and EndPaint.
// Either way the canvas is unbound from the context on leaving, even when painting throws.
void TPictavo::WMPaint(TMessage& Message) {
  TCanvas& Canvas = *this->Canvas();
  const auto PaintOn = [&](HDC DC) {
    Canvas.SetHandle(DC);
    TScopeExit Unbound([&Canvas] { Canvas.SetHandle(nullptr); });
    PaintImage(Canvas);
  };
  if (const auto Given = reinterpret_cast<HDC>(Message.WParam)) return PaintOn(Given);
  TPaintStruct Paint;
  const HWND Wnd = Handle();
  if (const HDC DC = BeginPaint(Wnd, Paint)) {
    TScopeExit Ended([&] { EndPaint(Wnd, Paint); });
    PaintOn(DC);
  }
}

void TPictavo::PaintImage(TCanvas& Canvas) {
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(Color());
  // In a control grid's copy paint, the control's own Picture belongs to its current record, so
  // the painted row's picture is read into the local Copied instead.
  const bool Copy = ControlState().Contains(csPaintCopy);
  TPicture Copied;
  if (Copy) LoadPaintedPicture(Copied);
  DrawPicture(Canvas, Copy ? Copied : *Picture());
  const TCustomForm* Form = GetParentForm(this);
  // The frame goes only on the live control that has the focus, never on grid copies or at design
  // time.
  if (!Copy && Form && Form->ActiveControl() == this && !ComponentState().Contains(csDesigning)) {
    Canvas.Brush()->SetColor(clWindowFrame);
    Canvas.FrameRect(ClientRect());
  }
}

// The record a control grid paints: while the dataset inserts, its field would read the insert
// buffer, so the stored blob is read from the engine instead. A blob that holds no picture shows
// empty, unreported on every paint; an engine error reaches the application.
void TPictavo::LoadPaintedPicture(TPicture& Shown) {
  TField* F = Field();
  // A missing or non-blob field leaves Shown empty, which DrawPicture paints as plain background.
  if (!F || !F->IsBlob()) return;
  try {
    if (F->DataSet()->State() == dsInsert) {
      TReadOnlyBlobStream Stream(F);
      LoadBlobPicture(Shown, Stream);
    } else {
      LoadBlobPicture(Shown, *F);
    }
  } catch (const EInvalidGraphic&) {
    Shown.SetGraphic(nullptr);
  }
  // This runs whether or not the read gave a picture; an empty picture holds no bitmap, so nothing
  // is set.
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Shown.Graphic())) Bitmap->SetIgnorePalette(QuickDraw());
}

void TPictavo::DrawPicture(TCanvas& Canvas, const TPicture& Shown) {
  const TRect Client = ClientRect();
  const TGraphic* Graphic = Shown.Graphic();
  // With Stretch the whole client is either the stretched picture or the fill, so nothing needs
  // clipping.
  if (Stretch()) {
    if (HoldsPicture(Shown))
      Canvas.StretchDraw(Client, Graphic);
    else
      Canvas.FillRect(Client);
    return;
  }
  TRect Drawn;
  if (HoldsPicture(Shown)) {
    // With Center, a client 100 pixels wide and a picture 60 wide give X = 20; a picture wider
    // than the client gets a negative X, so its middle shows.
    const int X = Center() ? (Client.Width() - Graphic->Width()) / 2 : 0;
    const int Y = Center() ? (Client.Height() - Graphic->Height()) / 2 : 0;
    Canvas.Draw(X, Y, Graphic);
    Drawn = TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height());
  }
  // The clip region is saved and restored around the exclusion, so the fill covers only the part
  // of the client outside the drawn picture. With no picture, Drawn stays empty and the whole
  // client is filled.
  TDeviceContext& DC = *Canvas.Handle();
  DC.Save();
  TScopeExit Unclipped([&DC] { DC.Restore(); });
  Canvas.ExcludeClipRect(Drawn);
  Canvas.FillRect(Client);
}

}  // namespace tarvex
