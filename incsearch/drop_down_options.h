#pragma once

#include <memory>

#include "common/drop_down_types.h"
#include "framework/classes/persistent.h"
#include "framework/classes/property.h"
#include "framework/controls/control.h"
#include "framework/graphics/font.h"

namespace tarvex {

class TCustomQuiklist;

// How an incremental combo's drop-down looks and where it opens. Each setting streams with the
// combo and goes at once to the drop-down while one exists; the colour, the 3-D look and the font
// follow the combo while their Parent flags are set.
class TDropDownOptions : public framework::TPersistent {
  DECLARE_CLASS(TDropDownOptions, TPersistent)

 public:
  explicit TDropDownOptions(TCustomQuiklist* ACombo);
  ~TDropDownOptions() override;

  static const framework::TPropertyList& Published();

  TDropDownAlignHorizontally AlignHorizontally() const { return FAlignHorizontally; }
  void SetAlignHorizontally(TDropDownAlignHorizontally Value) { FAlignHorizontally = Value; }
  TDropDownAlignVertically AlignVertically() const { return FAlignVertically; }
  void SetAlignVertically(TDropDownAlignVertically Value) { FAlignVertically = Value; }
  framework::TColor Color() const { return FColor; }
  void SetColor(framework::TColor Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  framework::TCursor Cursor() const { return FCursor; }
  void SetCursor(framework::TCursor Value);
  framework::TFont* Font() const { return FFont.get(); }
  void SetFont(const framework::TFont* Value);
  int MaxRows() const { return FMaxRows; }
  void SetMaxRows(int Value) { FMaxRows = Value; }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  bool ParentFont() const { return FParentFont; }
  // 0: the combo's width (with its borders) when the drop-down has no width yet; -1: the
  // combo's width at every opening; otherwise the width in pixels.
  int Width() const { return FWidth; }
  void SetWidth(int Value);

  void SetColorLow(framework::TColor Value);
  void SetCtl3DLow(bool Value);
  void SetListWidth();
  bool IsFontStored() const { return !FParentFont; }

  // The class's own virtual methods, in their slot order.
  virtual void SetParentFont(bool Value);
  // Gives the drop-down every option.
  virtual void InitDropDownList();

 protected:
  TCustomQuiklist* Combo() const { return FCombo; }

 private:
  framework::TWinControl* DropDown() const;
  bool ComboLoading() const;
  void FontChanged(framework::TObject* Sender);

  TDropDownAlignHorizontally FAlignHorizontally = daLeft;
  TDropDownAlignVertically FAlignVertically = daBottom;
  framework::TColor FColor = framework::clWindow;
  bool FCtl3D = true;
  framework::TCursor FCursor = framework::crDefault;
  std::unique_ptr<framework::TFont> FFont;
  int FMaxRows = 7;
  bool FParentColor = false;
  bool FParentCtl3D = true;
  bool FParentFont = true;
  int FWidth = 0;
  TCustomQuiklist* FCombo;
};

}  // namespace tarvex
