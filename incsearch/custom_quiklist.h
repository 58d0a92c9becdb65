#pragma once

#include <memory>
#include <string>

#include "common/drop_down_types.h"
#include "framework/controls/custom_edit.h"
#include "framework/graphics/canvas.h"
#include "incsearch/combo_types.h"

namespace tarvex {

using framework::HDC;
using framework::TComponent;
using framework::TCursor;
using framework::TMessage;
using framework::TPoint;
using framework::TRect;
using framework::TShiftState;
using framework::Word;

class TDropDownOptions;

// The base of every incremental-search combo: an edit with a combo button at its right end and
// a drop-down window that a descendant supplies. Each typed character becomes a search text; the
// descendant searches (DoSearch) and the base shows the found entry's text with the part beyond
// the typed prefix selected, so that the next character continues the prefix. In csIncSearch a
// character that leads to no entry is refused; in csIncSearchEdit any text may stay.
//
// The search, keys and notifications are in custom_quiklist.cpp; the drop-down, the button and
// the painting in custom_quiklist_drop_down.cpp.
class TCustomQuiklist : public framework::TCustomEdit {
  DECLARE_CLASS(TCustomQuiklist, TCustomEdit)

 public:
  explicit TCustomQuiklist(TComponent* AOwner);
  ~TCustomQuiklist() override;

  bool Found() const { return FFound; }
  void SetFound(bool Value) { FFound = Value; }

  // Places the combo over a rectangle of its parent's client area (a grid's cell) and shows it.
  void FloatOverGrid(const TRect& R, bool Focus);

  // Counts the leading characters in which the two texts agree, comparing upper-cased a to z
  // only unless CaseSensitive. True when the count is not 0 and covers the search text (and with
  // Exact the found text too).
  static bool CompareSearchText(const std::string& SearchText, const std::string& FoundText,
                                bool CaseSensitive, bool Exact, int& Length);

  // The class's own virtual methods, in their slot order.
  virtual void SetEditRect();
  virtual void DoSearch(bool Flag);
  virtual bool CompareAndHighlight();
  virtual void InitCombo();
  virtual void GetTextMargins(TPoint& Margins);
  virtual int CalculateListWidth();
  virtual std::string GetDisplayText(bool PaintCopy);
  virtual void TextChanged();
  virtual void ReSyncGrid(bool Flag);
  virtual void DoNewItem();
  virtual void DrawComboButton(HDC DC);
  virtual void DefaultTextRect(const TRect& R, const TPoint& Margins, const std::string& S);
  virtual void CreateDropDown();
  virtual void DoDropDown(TDropDownState State);
  virtual void DoCloseUp();
  virtual void StopTracking();
  virtual bool TrackButton(int X, int Y);
  virtual void SetCanvasTextColors();
  virtual void SetCanvasBackGroundColors();
  virtual void DropDown(TDropDownState State);
  virtual void CloseUp();
  virtual void UndoChanges();
  virtual framework::TWinControl* DropDownList() const;
  virtual TDropDownOptions* DropDownListOptions() const;
  virtual bool CanDropDown();
  virtual bool CanModify();

  TAutoDropDown AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(TAutoDropDown Value) { FAutoDropDown = Value; }
  TCursor ButtonCursor() const { return FButtonCursor; }
  void SetButtonCursor(TCursor Value) { FButtonCursor = Value; }
  bool CanBeBlank() const { return FCanBeBlank; }
  void SetCanBeBlank(bool Value) { FCanBeBlank = Value; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TShowComboButton ShowComboButton() const { return FShowComboButton; }
  void SetShowComboButton(TShowComboButton Value);
  TComboStyle Style() const { return FStyle; }
  void SetStyle(TComboStyle Value) { FStyle = Value; }

  TDropDownEvent OnDropDown;
  framework::TNotifyEvent OnCloseUp;

 protected:
  void Loaded() override;
  void CreateParams(framework::TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void Change() override;

  void ReSyncGridLow(bool Flag);
  bool GetComboButtonVisible() const;
  void SetComboButtonPressed(bool Value);
  void SetFocused(bool Value);
  framework::LRESULT IncWndProc(framework::HWND Wnd, framework::UINT Msg, framework::WPARAM W,
                                framework::LPARAM L);
  bool DropDownVisible() const;
  // The base class's own change notification, for descendants that must skip their override.
  void NotifyChange();

  framework::TCanvas* Canvas() const { return FCanvas.get(); }

  bool FEdited = false;
  bool FIdle = true;
  int FButtonWidth = 0;
  TRect FButtonRect;
  bool FButtonPressed = false;
  bool FFound = false;
  int FListRows = 0;
  std::string FSearchText;
  std::string FFoundText;
  int FTextHeight = 0;
  std::string FChangeText;
  std::string FLastText;
  std::string FEnterText;

 private:
  bool IsLoadingOrDesigning() const { return !ComponentState().Empty(); }
  void IncrementalStep(char& Key);
  void OpenWhileTyping();
  bool StepBackspace(char& Key);
  void PassEscape();
  TRect ButtonHitRect() const;

  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMCutOrClear(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void CMCancelMode(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);

  TAutoDropDown FAutoDropDown = adNever;
  TCursor FButtonCursor = framework::crDefault;
  bool FCanBeBlank = false;
  std::unique_ptr<framework::TCanvas> FCanvas;
  bool FReadOnly = false;
  TShowComboButton FShowComboButton = scAlways;
  TComboStyle FStyle = csIncSearch;
  bool FTracking = false;
  framework::WNDPROC FOldWndProc;
  framework::WNDPROC FObjectInstance;
};

}  // namespace tarvex
