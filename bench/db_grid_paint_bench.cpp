#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/db/data_source.h"
#include "framework/db/db_grid.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "order_lines.h"
#include "shown_db_grid.h"
#include "tarvex.h"

// What painting a data grid costs: the shown grid over an open table invalidated and painted
// again, beside drawing the same texts in the same cell rectangles on a canvas over a surface of
// the grid's size (each text right-aligned where its field is, over the brush of a title or of a
// data cell). Ratio is the grid's time over the canvas's.
namespace {

using namespace framework;

// A text the grid draws, its cell and how the text stands in it.
struct TCellText {
  TRect Rect;
  std::string Text;
  bool Title;
  TAlignment Alignment;
};

// The titles as the grid's columns show them and the data cells as the grid painted them.
std::vector<TCellText> CellTexts(TDBGrid& Grid) {
  std::vector<TCellText> Cells;
  for (int I = 0; I < Grid.FieldCount(); ++I)
    Cells.push_back({Grid.CellRect(I + 1, 0), Grid.Fields(I)->DisplayLabel(), true, taLeftJustify});
  Grid.OnDrawDataCell = [&](TObject*, const TRect& Rect, TField* Field, TGridDrawState) {
    Cells.push_back({Rect, Field->DisplayText(), false, Field->Alignment()});
  };
  Grid.Repaint();
  Grid.OnDrawDataCell = nullptr;
  return Cells;
}

void DrawCellTexts(TCanvas& Canvas, const std::vector<TCellText>& Cells, const TDBGrid& Grid) {
  constexpr int Margin = 2;
  for (const TCellText& Cell : Cells) {
    Canvas.SetFont(Cell.Title ? Grid.TitleFont() : Grid.Font());
    Canvas.Brush()->SetColor(Cell.Title ? Grid.FixedColor() : Grid.Color());
    const int X = Cell.Alignment == taRightJustify
                      ? Cell.Rect.Right - Margin - Canvas.TextWidth(Cell.Text)
                      : Cell.Rect.Left + Margin;
    Canvas.TextRect(Cell.Rect, X, Cell.Rect.Top + Margin, Cell.Text);
  }
}

void BM_DBGridPaintVsCanvasTexts(benchmark::State& State) {
  const std::string& Path = OrderLines(10000);
  TShownDBGrid Shown(Path);
  TTable& Table = Shown.Table;
  TDBGrid* Grid = Shown.Grid;
  Table.Open();
  input::AdvanceTime(0);
  const std::vector<TCellText> Cells = CellTexts(*Grid);
  TSurface Surface(Grid->ClientWidth(), Grid->ClientHeight());
  TDeviceContext DC(Surface);
  TCanvas Canvas;
  Canvas.SetHandle(&DC);
  double GridTime = 0, CanvasTime = 0;
  for (auto _ : State) {
    const double Time = Seconds([&] {
      Grid->Invalidate();
      PaintPendingWindows();
    });
    GridTime += Time;
    CanvasTime += Seconds([&] { DrawCellTexts(Canvas, Cells, *Grid); });
    State.SetIterationTime(Time);
  }
  State.counters["Cells"] = double(Cells.size());
  State.counters["GridUs"] = 1e6 * GridTime / double(State.iterations());
  State.counters["CanvasUs"] = 1e6 * CanvasTime / double(State.iterations());
  State.counters["Ratio"] = GridTime / CanvasTime;
}

}  // namespace

BENCHMARK(BM_DBGridPaintVsCanvasTexts)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
