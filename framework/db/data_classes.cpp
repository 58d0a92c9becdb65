/*
 * Adds the table, query and data source classes to the class registry, then has
 * RegisterFieldClasses register each field class.
 */
#include "framework/db/data_classes.h"

#include "framework/classes/object.h"
#include "framework/db/data_source.h"
#include "framework/db/field_classes.h"
#include "framework/db/query.h"
#include "framework/db/table.h"

namespace framework {

void RegisterDataClasses() {
  RegisterClass(TTable::StaticClass());
  RegisterClass(TQuery::StaticClass());
  RegisterClass(TDataSource::StaticClass());
  RegisterFieldClasses();
}

}  // namespace framework
