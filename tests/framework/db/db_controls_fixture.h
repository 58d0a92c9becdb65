#pragma once

#include <memory>
#include <string>

#include "framework/controls/application.h"
#include "framework/controls/form.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/win/input.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {

// A shown form on a fresh desktop, and a table of a database the test makes, behind a data
// source, for data controls to be placed on the form and bound to.
class DbControlsTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    input::Reset();
    InitApplication();
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 500, 400);
  }
  void TearDown() override {
    DoneApplication();
    input::Reset();
    Source.reset();
    Table.reset();
    Plain.reset();
    DbTest::TearDown();
  }

  // Makes the database, then opens Table over Name behind Source.
  void OpenTable(const std::string& Sql, const std::string& Name) {
    MakeDatabase(Sql);
    Table = MakeTable(Name);
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Table->Open();
  }

  template <class T>
  T* Place(int Left, int Top, int Width, int Height) {
    auto* Control = new T(Form);
    Control->SetParent(Form);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
  }

  static TPoint Middle(const TControl* Control) {
    return Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
  }

  TField* Field(const std::string& Name) const { return Table->FieldByName(Name); }

  TForm* Form = nullptr;
  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
};

}  // namespace framework::test
