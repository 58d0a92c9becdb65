/*
 * Checks and applies the frame of a control that is not a form. Only bsNone and bsSingle pass the
 * check, and bsSingle turns into a client edge or a plain border line in the create params.
 */
#include "framework/controls/border_style.h"

#include <string>

#include "framework/controls/new_style_controls.h"
#include "framework/rtl/exceptions.h"

namespace framework {

void CheckControlBorderStyle(TBorderStyle Value) {
  if (Value != bsNone && Value != bsSingle)
    throw EInvalidOperation("Invalid border style for a control (" + std::to_string(Value) + ")");
}

bool HasClientEdge(bool Ctl3D) {
  return Ctl3D && NewStyleControls;
}

void AddControlBorderStyle(TCreateParams& Params, TBorderStyle Style, bool Ctl3D) {
  if (Style != bsSingle) return;
  if (HasClientEdge(Ctl3D))
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

}  // namespace framework
