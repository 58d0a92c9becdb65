#pragma once

namespace framework {
class TCustomDBGrid;
class TDataLink;
}  // namespace framework

namespace lodestem {

// A data grid seen as the source of the records its rows show.
class TLodestem {
 public:
  explicit TLodestem(framework::TCustomDBGrid& Grid) : FGrid(Grid) {}

  // The grid's data link: its active record is the row a hosted control reads; a caller that
  // moves it restores it.
  framework::TDataLink* GetDataLink() const;

 private:
  framework::TCustomDBGrid& FGrid;
};

}  // namespace lodestem
