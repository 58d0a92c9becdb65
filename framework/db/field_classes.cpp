/*
 * Maps engine field types to the field classes that serve them, creates fields and registers the
 * classes. FieldClassOf is the one mapping, and CreateField builds on it. The float class serves
 * ftFloat, ftCurrency and ftBCD, so it is constructed with the type; every other class is created
 * through TClass::Create from Owner alone. RegisterFieldClasses registers the same fourteen
 * classes the switch returns.
 */
#include "framework/db/field_classes.h"

#include "framework/db/blob_fields.h"
#include "framework/db/boolean_field.h"
#include "framework/db/date_time_fields.h"
#include "framework/db/db_errors.h"
#include "framework/db/numeric_fields.h"
#include "framework/db/string_field.h"

namespace framework {

const TClass& FieldClassOf(TFieldType Type) {
  switch (Type) {
    case ftString: return TStringField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftLargeint: return TLargeintField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftFloat:
    case ftCurrency:
    case ftBCD: return TFloatField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftBlob: return TBlobField::StaticClass();
    case ftMemo: return TMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    // The message gives only the type's number, since no class exists to name it.
    default: DatabaseError("No field class serves field type " + std::to_string(int(Type)));
  }
}

// The float class serves several types, which its fields report.
TField* CreateField(TComponent* Owner, TFieldType Type) {
  // Classes are compared by address. Constructing the float field directly keeps the requested
  // type, such as ftCurrency, as its DataType.
  if (&FieldClassOf(Type) == &TFloatField::StaticClass()) return new TFloatField(Owner, Type);
  // An unserved type has already raised inside FieldClassOf, so Create is reached only for a
  // served one.
  return static_cast<TField*>(FieldClassOf(Type).Create(Owner));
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
