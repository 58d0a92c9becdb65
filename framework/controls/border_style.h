#pragma once

#include "framework/controls/custom_form.h"
#include "framework/controls/win_control.h"

namespace framework {

// The border of a control that is no form: bsNone or bsSingle. Streamed as the form's values,
// whose first two it shares; a setter refuses the others.
using TBorderStyle = TFormBorderStyle;

// Raises EInvalidOperation for a border style that only a form has.
void CheckControlBorderStyle(TBorderStyle Value);
// Whether a bsSingle control's frame is the sunken client edge: only in 3-D, and only with
// new-style controls.
bool HasClientEdge(bool Ctl3D);
// The frame of a bsSingle control: a sunken client edge in 3-D with new-style controls, a line
// otherwise (the client edge is a new-style look).
void AddControlBorderStyle(TCreateParams& Params, TBorderStyle Style, bool Ctl3D);

}  // namespace framework
