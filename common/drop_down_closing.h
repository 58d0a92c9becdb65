#pragma once

#include "framework/classes/event.h"

namespace tarvex {

// Closes a drop-down after telling its control's OnCloseUp handler. The drop-down closes also
// when the handler raises; the error then goes on to the caller.
template <class F>
void CloseAfterHandler(const framework::TNotifyEvent& OnCloseUp, framework::TObject* Sender,
                       F Close) {
  try {
    if (OnCloseUp) OnCloseUp(Sender);
  } catch (...) {
    Close();
    throw;
  }
  Close();
}

}  // namespace tarvex
