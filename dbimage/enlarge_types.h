#pragma once

#include <cstdint>

#include "common/drop_down_types.h"
#include "framework/classes/event.h"
#include "framework/classes/type_info.h"
#include "framework/rtl/geometry.h"
#include "framework/rtl/set.h"

// What the enlarging image's settings and events are made of.
namespace tarvex {

// Why the enlargement opens.
enum TEnlargeState : uint8_t { esClick, esDblClick, esFlyOver, esFocus };
const TTypeInfo& EnumTypeInfo(TEnlargeState);

// What opens the enlargement: a click, a double-click, the pointer resting over the image, or
// the image receiving the focus.
enum TEnlargeWhen : uint8_t { ewClick, ewDblClick, ewFlyOver, ewFocus };
const TTypeInfo& EnumTypeInfo(TEnlargeWhen);
using TEnlargeWhens = framework::TSet<TEnlargeWhen>;

// How big the enlargement is: the picture's own size, a percentage of it, or a fixed size.
enum TEnlargeMethod : uint8_t { emOriginalSize, emPercentage, emFixed };
const TTypeInfo& EnumTypeInfo(TEnlargeMethod);

// Which edges of the enlargement line up with the image's: the drop-downs' alignments, whose
// values (daLeft, daRight, daTop, daBottom) mean the same here.
using TEnlargeAlignHorizontally = TDropDownAlignHorizontally;
using TEnlargeAlignVertically = TDropDownAlignVertically;

// Fired before the enlargement first shows; the handler may move the screen point it is placed
// from.
using TEnlargeEvent =
    framework::TEvent<void(TObject* Sender, TEnlargeState State, framework::TPoint& ScreenPoint)>;

}  // namespace tarvex
