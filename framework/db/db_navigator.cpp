/*
 * A panel holding one button for each TNavigateBtn, made in enum order with captions and hints
 * from Looks. A private data link passes the dataset's activation, data and editing changes to
 * UpdateButtons, which works out again which buttons are enabled. A click goes to BtnClick, which
 * calls the matching dataset method. SetBounds spreads the buttons across the panel's width.
 */
#include "framework/db/db_navigator.h"

#include "framework/controls/button.h"
#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"

namespace framework {

namespace {

struct TButtonLook {
  const char* Caption;
  const char* Hint;
};

// Indexed by TNavigateBtn, so the ten entries must stay in enum order from nbFirst to nbRefresh.
constexpr TButtonLook Looks[] = {
    {"|<", "First record"}, {"<", "Prior record"},  {">", "Next record"}, {">|", "Last record"},
    {"+", "Insert record"}, {"-", "Delete record"}, {"^", "Edit record"}, {"OK", "Post edit"},
    {"X", "Cancel edit"},   {"R", "Refresh data"}};

bool IsEditing(TDataSetState State) {
  // Insert counts as editing too, so Post and Cancel are enabled while inserting as well.
  return State == dsEdit || State == dsInsert;
}

}  // namespace

// Whatever the dataset does, the buttons follow.
class TDBNavigator::TNavDataLink : public TDataLink {
 public:
  // Holds a reference only; the navigator owns the link and releases it first in its destructor.
  explicit TNavDataLink(TDBNavigator& Navigator) : FNavigator(Navigator) {}

 protected:
  void ActiveChanged() override { FNavigator.UpdateButtons(); }
  void DataSetChanged() override { FNavigator.UpdateButtons(); }
  void EditingChanged() override { FNavigator.UpdateButtons(); }

 private:
  TDBNavigator& FNavigator;
};

const TClass& TDBNavigator::StaticClass() {
  return TClass::Describe<TDBNavigator>("TDBNavigator");
}

const TPropertyList& TDBNavigator::Published() {
  using C = TDBNavigator;
  static const TPropertyList List(
      TCustomPanel::Published(),
      Join({Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true).StoredIf(&C::IsCtl3DStored),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
            Property("ShowHint", &C::ShowHint, &C::SetShowHint, false)
                .StoredIf(&C::IsShowHintStored),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, false),
            Property("Visible", &C::Visible, &C::SetVisible, true)},
           PublishedMouseEvents()));
  return List;
}

TDBNavigator::TDBNavigator(TComponent* AOwner)
    : TCustomPanel(AOwner), FDataLink(std::make_unique<TNavDataLink>(*this)) {
  SetBevelOuter(bvNone);
  for (int I = nbFirst; I <= nbRefresh; ++I) {
    auto* Button = new TButton(this);
    Button->SetParent(this);
    Button->SetCaption(Looks[I].Caption);
    Button->SetHint(Looks[I].Hint);
    Button->SetTabStop(false);
    Button->OnClick = [this, I](TObject*) { BtnClick(TNavigateBtn(I)); };
    FButtons[size_t(I)] = Button;
  }
  // Set after every button exists, so LayoutButtons can place all of them.
  SetBounds(Left(), Top(), 240, 25);
  // With no data source yet, every button starts disabled.
  UpdateButtons();
}

// The link goes first: its last notifications must not reach buttons already freed.
TDBNavigator::~TDBNavigator() {
  FDataLink.reset();
}

TDataSource* TDBNavigator::DataSource() const {
  return FDataLink->DataSource();
}

void TDBNavigator::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  UpdateButtons();
}

void TDBNavigator::BtnClick(TNavigateBtn Index) {
  TDataSet* Data = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  // With an inactive link or no dataset, a click does nothing.
  if (!Data) return;
  switch (Index) {
    case nbFirst: return Data->First();
    case nbPrior: return Data->Prior();
    case nbNext: return Data->Next();
    case nbLast: return Data->Last();
    case nbInsert: return Data->Insert();
    case nbDelete: return Data->Delete();
    case nbEdit: return Data->Edit();
    case nbPost: return Data->Post();
    case nbCancel: return Data->Cancel();
    case nbRefresh: return Data->Refresh();
  }
}

// Moving is possible away from an end not yet reached; changing needs a dataset that allows it,
// and deleting or editing a record to act on.
void TDBNavigator::UpdateButtons() {
  // FDataLink is null once the destructor has released it.
  TDataSet* Data = FDataLink && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  const bool Editing = Data && IsEditing(Data->State());
  const bool CanModify = Data && Data->CanModify();
  // An empty dataset is at both Bof and Eof, so it has no record to delete or edit.
  const bool HasRecord = Data && !(Data->Bof() && Data->Eof());
  // Indexed by TNavigateBtn in enum order. Worked example: browsing the first of three records
  // gives Bof true and Eof false, so First and Prior are off, Next and Last are on, Post and
  // Cancel are off, and Refresh is on.
  const bool Enabled[] = {Data && !Data->Bof(),
                          Data && !Data->Bof(),
                          Data && !Data->Eof(),
                          Data && !Data->Eof(),
                          CanModify,
                          CanModify && HasRecord && !Editing,
                          CanModify && HasRecord && !Editing,
                          Editing,
                          Editing,
                          Data && !Editing};
  for (int I = nbFirst; I <= nbRefresh; ++I) FButtons[size_t(I)]->SetEnabled(Enabled[I]);
}

void TDBNavigator::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  LayoutButtons();
}

// The buttons share the width; the last one takes what the division leaves.
void TDBNavigator::LayoutButtons() {
  // The last button is made last, so a null back means the row is not complete yet.
  if (!FButtons.back()) return;
  const int Count = int(FButtons.size());
  // Worked example: a width of 240 gives each of the ten buttons 24; a width of 245 also gives 24,
  // and the last button gets 245 - 216 = 29.
  const int Each = Width() / Count;
  for (int I = 0; I < Count; ++I)
    FButtons[size_t(I)]->SetBounds(I * Each, 0, I == Count - 1 ? Width() - I * Each : Each,
                                   Height());
}

}  // namespace framework
