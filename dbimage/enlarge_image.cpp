#include "dbimage/enlarge_image.h"

#include "common/drop_down_window.h"
#include "dbimage/pictavo.h"
#include "framework/graphics/picture.h"
#include "framework/win/keyboard.h"
#include "framework/win/message_queue.h"

namespace tarvex {

using namespace framework;

const TClass& TEnlargeImage::StaticClass() {
  return TClass::Describe<TEnlargeImage>("TEnlargeImage");
}

TEnlargeImage::TEnlargeImage(TComponent* AOwner) : TDBImage(AOwner) {
  SetControlStyle(ControlStyle().Include(csReplicatable));
  SetTabStop(false);
  SetVisible(false);
  SetStretch(true);
}

void TEnlargeImage::CreateParams(TCreateParams& Params) {
  TDBImage::CreateParams(Params);
  SetDropDownParams(Params);
}

void TEnlargeImage::CreateWnd() {
  TDBImage::CreateWnd();
  DetachDropDown(*this, DefWndProc());
}

void TEnlargeImage::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_PAINT:
      if (ControlState().Contains(csPaintCopy)) return;
      return WMPaint(Message);
    default: return TDBImage::WndProc(Message);
  }
}

// The image closes the enlargement once this click is over: freeing it here would pull it from
// under its own handler. The pointer must leave the image before a fly-over opens it again.
void TEnlargeImage::Click() {
  TDBImage::Click();
  if (!FImage) return;
  FImage->FFlyOverReady = false;
  PostMessage(FImage->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace tarvex
