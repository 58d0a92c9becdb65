/*
 * Behaviour shared by every cursor, built on each cursor's own moves.
 */
#include "framework/engine/record_cursor.h"

#include <cstdlib>
#include <utility>

namespace framework {

void TRecordCursor::SetCondition(std::string Where, std::vector<TStoredValue> Binds) {
  FWhere = std::move(Where);
  FWhereBinds = std::move(Binds);
}

int TRecordCursor::MoveBy(int Distance) {
  const int Steps = std::abs(Distance);
  int Moved = 0;
  while (Moved < Steps && (Distance > 0 ? Next() : Prior())) ++Moved;
  return Distance > 0 ? Moved : -Moved;
}

}  // namespace framework
