#include "framework/engine/record_cursor.h"

#include <cstdlib>

namespace framework {

int TRecordCursor::MoveBy(int Distance) {
  const int Steps = std::abs(Distance);
  int Moved = 0;
  while (Moved < Steps && (Distance > 0 ? Next() : Prior())) ++Moved;
  return Distance > 0 ? Moved : -Moved;
}

}  // namespace framework
