#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/controls/custom_panel.h"

namespace framework {

class TButton;
class TDataSource;

enum TNavigateBtn : uint8_t {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};

// A row of buttons that move through a data source's dataset and edit it. Each button is enabled
// only while its action makes sense in the dataset's state and position; a click does the action,
// and an error it raises (a refused post, say) goes to the application, the dataset keeping its
// state and the user's edits.
class TDBNavigator : public TCustomPanel {
  DECLARE_CLASS(TDBNavigator, TCustomPanel)

 public:
  explicit TDBNavigator(TComponent* AOwner);
  ~TDBNavigator() override;

  static const TPropertyList& Published();

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  TButton* Button(TNavigateBtn Index) const { return FButtons[Index]; }
  // Does what the button does, enabled or not.
  void BtnClick(TNavigateBtn Index);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  class TNavDataLink;

  void UpdateButtons();
  void LayoutButtons();

  std::unique_ptr<TNavDataLink> FDataLink;
  std::array<TButton*, nbRefresh + 1> FButtons{};
};

}  // namespace framework
