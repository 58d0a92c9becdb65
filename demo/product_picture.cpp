/*
 * Draws a product's picture on an off-screen 160 x 120 bitmap and returns it as PNG bytes. The
 * picture is a white field, a tin in one of six colours chosen by Seed, a cream label, and Kind
 * and Make centred on the label.
 */
#include "demo/product_picture.h"

#include <array>

#include "tarvex.h"

using namespace framework;

namespace {

const int Width = 160, Height = 120;

// The tin's colour is Seed % 6, so Seed 13 picks index 1.
const std::array<TColor, 6> Tins{RGB(0x9E, 0x2A, 0x2B), RGB(0x1F, 0x4E, 0x79),
                                 RGB(0x2E, 0x6B, 0x3A), RGB(0x7A, 0x4E, 0x1D),
                                 RGB(0x5B, 0x3A, 0x7A), RGB(0x2B, 0x6E, 0x72)};

void CentredText(TCanvas& Canvas, int Top, const std::string& Text, int Size, TFontStyles Style) {
  Canvas.Font()->SetSize(Size);
  Canvas.Font()->SetStyle(Style);
  // x = (160 - text width) / 2, so a 60-pixel-wide text starts at x 50.
  Canvas.TextOut((Width - Canvas.TextWidth(Text)) / 2, Top, Text);
}

}  // namespace

std::string DrawProductPicture(const std::string& Make, const std::string& Kind, uint32_t Seed) {
  TBitmap Bitmap;
  Bitmap.SetSize(Width, Height);
  TCanvas& Canvas = Bitmap.Canvas();
  Canvas.Brush()->SetColor(clWhite);
  Canvas.FillRect(Rect(0, 0, Width, Height));
  Canvas.Brush()->SetColor(Tins[Seed % Tins.size()]);
  Canvas.FillRect(Rect(20, 8, Width - 20, Height - 8));
  Canvas.Brush()->SetColor(RGB(0xF4, 0xEE, 0xDC));
  Canvas.FillRect(Rect(20, 34, Width - 20, Height - 30));
  // A clear brush lets the following TextOut calls draw only the letters, not a filled box over
  // the label.
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.Font()->SetColor(RGB(0x30, 0x30, 0x30));
  CentredText(Canvas, 38, Kind, 13, {fsBold});
  CentredText(Canvas, 62, Make, 9, {});
  TMemoryStream Png;
  WritePng(Bitmap.Surface(), Png);
  // Copies Size() bytes from the stream's buffer into the returned string.
  return std::string(static_cast<const char*>(Png.Memory()), size_t(Png.Size()));
}
