#pragma once

#include <string>

#include "framework/db/data_source.h"
#include "framework/db/db_grid.h"
#include "framework/db/table.h"
#include "tarvex.h"

// A shown form with a focused data grid over the table Line of the file Path, the table not yet
// open; the application and its form go with it.
struct TShownDBGrid {
  explicit TShownDBGrid(const std::string& Path) {
    using namespace framework;
    input::Reset();
    InitApplication();
    auto* Form = new TForm(Application);
    Form->SetBounds(0, 0, 500, 400);
    Grid = new TDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 460, 340);
    Table.SetDatabaseName(Path);
    Table.SetTableName("Line");
    Source.SetDataSet(&Table);
    Grid->SetDataSource(&Source);
    Form->Show();
    Grid->SetFocus();
  }
  ~TShownDBGrid() {
    Grid->SetDataSource(nullptr);
    framework::DoneApplication();
  }
  TShownDBGrid(const TShownDBGrid&) = delete;
  TShownDBGrid& operator=(const TShownDBGrid&) = delete;

  framework::TTable Table{nullptr};
  framework::TDataSource Source{nullptr};
  framework::TDBGrid* Grid = nullptr;
};
