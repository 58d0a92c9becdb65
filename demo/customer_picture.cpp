/*
 * Draws a customer's square portrait and returns it as PNG bytes. Seed picks a pair of colours,
 * the first filling the whole tile and the second a disc inset by 6 pixels. Up to two initials of
 * Name are written in bold white over the disc. Initials supplies the text, and FillDisc builds
 * the disc from one-pixel rows.
 */
#include "demo/customer_picture.h"

#include <array>
#include <cmath>

#include "tarvex.h"

using namespace framework;

namespace {

// Edge of the square in pixels; the disc's radius is Side / 2 - 6 = 26, centred at (32, 32).
const int Side = 64;

struct TTint {
  TColor Tile, Disc;
};

// Seed % 6 selects a pair, for example Seed 13 gives index 1; each pair's Disc colour is painted
// over its Tile colour.
const std::array<TTint, 6> Tints{{{RGB(0x2F, 0x5D, 0x8A), RGB(0x6F, 0x9C, 0xC8)},
                                  {RGB(0x8A, 0x3B, 0x2F), RGB(0xC8, 0x7A, 0x6A)},
                                  {RGB(0x2F, 0x7A, 0x45), RGB(0x74, 0xB8, 0x86)},
                                  {RGB(0x6B, 0x3F, 0x8A), RGB(0xA6, 0x86, 0xC4)},
                                  {RGB(0x8A, 0x6D, 0x1F), RGB(0xC9, 0xAE, 0x5E)},
                                  {RGB(0x1F, 0x6F, 0x78), RGB(0x5F, 0xAF, 0xB8)}}};

// The first letter of each word.
std::string Initials(const std::string& Name) {
  std::string Letters;
  for (size_t I = 0; I < Name.size(); ++I)
    if (Name[I] != ' ' && (I == 0 || Name[I - 1] == ' ')) Letters += Name[I];
  // A letter is taken where a non-space follows a space or starts the name, so "Ana  de Lima"
  // gives "AdL" and then "Ad"; a blank or empty name gives "".
  return Letters.substr(0, 2);
}

// A disc of rows, since the canvas has rectangles only.
void FillDisc(TCanvas& Canvas, int CentreX, int CentreY, int Radius) {
  for (int Dy = -Radius; Dy < Radius; ++Dy) {
    // The half-width is measured at the middle of the row, Dy + 0.5, so the sum under the square
    // root stays positive: for Radius 26 and Dy = -26, 676 - 650.25 = 25.75, whose root rounds to
    // 5, a top row 10 pixels wide.
    const int Half = int(std::lround(std::sqrt(double(Radius * Radius - (Dy + 0.5) * (Dy + 0.5)))));
    // Rows run from Dy = -Radius to Radius - 1, so the disc is 2 * Radius rows tall.
    Canvas.FillRect(Rect(CentreX - Half, CentreY + Dy, CentreX + Half, CentreY + Dy + 1));
  }
}

}  // namespace

std::string DrawCustomerPicture(const std::string& Name, uint32_t Seed) {
  const TTint& Tint = Tints[Seed % Tints.size()];
  TBitmap Bitmap;
  Bitmap.SetSize(Side, Side);
  TCanvas& Canvas = Bitmap.Canvas();
  Canvas.Brush()->SetColor(Tint.Tile);
  Canvas.FillRect(Rect(0, 0, Side, Side));
  Canvas.Brush()->SetColor(Tint.Disc);
  FillDisc(Canvas, Side / 2, Side / 2, Side / 2 - 6);
  // The clear brush lets the letters be drawn without filling a box of the disc colour behind
  // them.
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.Font()->SetSize(18);
  Canvas.Font()->SetStyle({fsBold});
  Canvas.Font()->SetColor(clWhite);
  const std::string Letters = Initials(Name);
  const TSize Extent = Canvas.TextExtent(Letters);
  // The text is centred by its measured extent: with an extent of 30 x 22 it starts at (17, 21).
  Canvas.TextOut((Side - Extent.cx) / 2, (Side - Extent.cy) / 2, Letters);
  TMemoryStream Png;
  WritePng(Bitmap.Surface(), Png);
  // The size is passed explicitly because the PNG bytes can contain zero bytes.
  return std::string(static_cast<const char*>(Png.Memory()), size_t(Png.Size()));
}
