#include "framework/db/field_classes.h"

#include "framework/db/blob_fields.h"
#include "framework/db/boolean_field.h"
#include "framework/db/date_time_fields.h"
#include "framework/db/db_errors.h"
#include "framework/db/numeric_fields.h"
#include "framework/db/string_field.h"

namespace framework {

TField* CreateField(TComponent* Owner, TFieldType Type) {
  switch (Type) {
    case ftString: return new TStringField(Owner);
    case ftSmallint: return new TSmallintField(Owner);
    case ftInteger: return new TIntegerField(Owner);
    case ftWord: return new TWordField(Owner);
    case ftAutoInc: return new TAutoIncField(Owner);
    case ftLargeint: return new TLargeintField(Owner);
    case ftBoolean: return new TBooleanField(Owner);
    case ftFloat:
    case ftCurrency:
    case ftBCD: return new TFloatField(Owner, Type);
    case ftDate: return new TDateField(Owner);
    case ftTime: return new TTimeField(Owner);
    case ftDateTime: return new TDateTimeField(Owner);
    case ftBlob: return new TBlobField(Owner);
    case ftMemo: return new TMemoField(Owner);
    case ftGraphic: return new TGraphicField(Owner);
    default: DatabaseError("No field class serves field type " + std::to_string(int(Type)));
  }
}

void RegisterFieldClasses() {
  for (const TClass* Class :
       {&TStringField::StaticClass(), &TSmallintField::StaticClass(), &TIntegerField::StaticClass(),
        &TWordField::StaticClass(), &TAutoIncField::StaticClass(), &TLargeintField::StaticClass(),
        &TBooleanField::StaticClass(), &TFloatField::StaticClass(), &TDateField::StaticClass(),
        &TTimeField::StaticClass(), &TDateTimeField::StaticClass(), &TBlobField::StaticClass(),
        &TMemoField::StaticClass(), &TGraphicField::StaticClass()})
    RegisterClass(*Class);
}

}  // namespace framework
