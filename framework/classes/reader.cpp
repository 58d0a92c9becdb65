/*
 * Reads a component and everything nested in it from the text form, where each component is
 * written as object Name: TClass ... end. Components are created through their registered classes,
 * and published properties are set by their type kind. References to other components become
 * fixups, which are resolved only after the whole text is read, since the target may come later.
 * Then the reading state is cleared and Loaded runs on each loaded component. Each created
 * component enters FLoaded as soon as it exists, so that on failure ReadRootComponent can discard
 * them. Errors come out as parser errors that name what was read and the line.
 */
#include "framework/classes/reader.h"

#include "framework/classes/component.h"
#include "framework/classes/errors.h"
#include "framework/classes/memory_stream.h"
#include "framework/classes/property.h"
#include "framework/classes/stream.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// Runs Step; an error in it (a malformed value, a setter refusing a value, a name taken) is raised
// again as a parser error that says what was being read, at the line of the error.
template <class F>
void AtLine(int Line, const std::string& What, F Step) {
  try {
    Step();
  } catch (const EParserError& E) {
    // A parser error keeps the line where the parser met it, while any other Exception is given
    // the line where the step began.
    TParser::ErrorAt(E.Line(), What + ": " + E.Text());
  } catch (const Exception& E) {
    TParser::ErrorAt(Line, What + ": " + E.Message());
  }
}

}  // namespace

TComponent* TReader::ReadRootComponent(TComponent* Instance, TComponent* Owner) {
  // Must be taken before reading, so that Discard knows whether FLoaded[0] was created here or
  // given by the caller.
  const bool CreatedRoot = Instance == nullptr;
  try {
    return ReadRoot(Instance, Owner);
  } catch (...) {
    Discard(CreatedRoot);
    throw;
  }
}

TComponent* TReader::ReadRoot(TComponent* Instance, TComponent* Owner) {
  const int Line = FParser.SourceLine();
  std::string ClassName;
  const std::string Name = ReadHeader(ClassName);
  // A given root must be of the class the text names, compared without regard to case.
  if (Instance && !SameText(Instance->ClassName(), ClassName))
    TParser::ErrorAt(
        Line, "Class " + ClassName + " found where " + Instance->ClassName() + " was expected");
  AtLine(Line, "Cannot create " + Name,
         [&] { FRoot = Instance ? Instance : FindClass(ClassName).Create(Owner); });
  BeginLoading(FRoot, Name, Line);
  ReadBody(FRoot);
  // Nothing may follow the root's end.
  FParser.CheckToken(toEOF);
  // References are resolved only once every component exists, and before Loaded runs, so that
  // Loaded sees them set.
  ResolveFixups();
  FinishLoading();
  return FRoot;
}

// "object Name: TClass", or "object TClass" for a component without a name.
std::string TReader::ReadHeader(std::string& ClassName) {
  // For object OK: TButton this returns OK and sets ClassName to TButton. For object TButton it
  // returns an empty name.
  FParser.CheckSymbol("object");
  FParser.NextToken();
  FParser.CheckToken(toSymbol);
  std::string Name = FParser.TokenString();
  FParser.NextToken();
  if (FParser.TokenChar() != ':') {
    ClassName = Name;
    return "";
  }
  FParser.NextToken();
  FParser.CheckToken(toSymbol);
  ClassName = FParser.TokenString();
  FParser.NextToken();
  return Name;
}

TComponent* TReader::ReadComponent(TComponent* Parent) {
  const int Line = FParser.SourceLine();
  std::string ClassName;
  const std::string Name = ReadHeader(ClassName);
  TComponent* Component = nullptr;
  // Every nested component is owned by the root, not by its parent. Parent only decides placement
  // through SetParentComponent.
  AtLine(Line, "Cannot create " + Name, [&] { Component = FindClass(ClassName).Create(FRoot); });
  BeginLoading(Component, Name, Line);
  // Placing comes after BeginLoading, so that a component refused here is already in FLoaded and
  // gets discarded.
  AtLine(Line, "Cannot place " + Name,
         [&] { Component->SetParentComponent(Parent->GetChildParent()); });
  ReadBody(Component);
  return Component;
}

// The component joins the loaded list before anything can fail, so that an error leaves nothing
// behind.
void TReader::BeginLoading(TComponent* Component, const std::string& Name, int Line) {
  FLoaded.push_back(Component);
  Component->SetComponentState(csLoading, true);
  Component->SetComponentState(csReading, true);
  AtLine(Line, "Invalid name " + Name, [&] { Component->SetName(Name); });
}

void TReader::ReadBody(TComponent* Component) {
  while (!FParser.TokenSymbolIs("end")) {
    // Running out of text inside a body is an error, so the loop ends only on end, which is then
    // consumed.
    if (FParser.Token() == toEOF) FParser.Error("'end' expected for " + Component->Name());
    if (FParser.TokenSymbolIs("object"))
      ReadComponent(Component);
    else
      ReadProperty(Component);
  }
  FParser.NextToken();
}

// Name = value, where Name may run through sub-objects (Font.Name) and may be a defined property
// (Items.Strings).
void TReader::ReadProperty(TComponent* Component) {
  FParser.CheckToken(toSymbol);
  const int Line = FParser.SourceLine();
  const std::string Path = FParser.TokenString();
  const std::string Context = "Error reading " + Component->Name() + "." + Path;
  AtLine(Line, Context, [&] {
    FParser.NextToken();
    FParser.CheckChar('=');
    FParser.NextToken();
    TPersistent* Instance = Component;
    std::string_view Name = Path;
    // For Font.Name, the loop moves Instance to the Font object and leaves Name as Name.
    for (size_t Dot; (Dot = Name.find('.')) != std::string_view::npos; Name.remove_prefix(Dot + 1))
      Instance = SubObject(Instance, Name.substr(0, Dot));
    // A name that is not published is looked up among the properties the instance defines for
    // streaming.
    if (const TPropInfo* Info = GetPropInfo(Instance, Name))
      ReadPropValue(Instance, *Info, Context);
    else
      ReadDefinedProperty(Instance, std::string(Name));
  });
}

TPersistent* TReader::SubObject(TPersistent* Instance, std::string_view Name) {
  const TPropInfo* Info = GetPropInfo(Instance, Name);
  // Only class properties that are not components can be walked into. A component-typed step is
  // refused.
  const bool IsSubObject = Info && Info->PropType().Kind() == tkClass &&
                           !Info->PropType().ClassType()->InheritsFrom(TComponent::StaticClass());
  TObject* Sub = IsSubObject ? GetObjectProp(Instance, Info) : nullptr;
  if (!Sub) FParser.Error(Instance->ClassName() + " has no sub-object " + std::string(Name));
  return static_cast<TPersistent*>(Sub);
}

void TReader::ReadDefinedProperty(TPersistent* Instance, const std::string& Name) {
  FDefinedName = Name;
  FDefinedFound = false;
  // DefineProperties calls back DefineProperty or DefineBinaryProperty on this reader for each
  // name it defines. The one matching FDefinedName reads the value.
  Instance->DefineProperties(*this);
  if (!FDefinedFound)
    FParser.Error("Property " + Name + " does not exist in " + Instance->ClassName());
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Info,
                            const std::string& Context) {
  const TTypeInfo& Type = Info.PropType();
  switch (Type.Kind()) {
    // Integers, floats, strings and sets return here. Every other kind is written as an
    // identifier.
    case tkInteger: Info.Set(*Instance, ReadIntegerOrIdent(Type)); return;
    case tkFloat: Info.Set(*Instance, ReadFloat()); return;
    case tkString: Info.Set(*Instance, ReadString()); return;
    case tkSet: Info.Set(*Instance, ReadSet(Info)); return;
    default: break;
  }
  const int Line = FParser.SourceLine();
  const std::string Ident = ReadIdent();
  if (Type.Kind() == tkEnumeration) {
    const int64_t Value = Type.EnumValue(Ident);
    // EnumValue gives a negative number for an unknown name.
    if (Value < 0) TParser::ErrorAt(Line, "Invalid property value " + Ident);
    Info.Set(*Instance, Value);
  } else if (SameText(Ident, "nil")) {
    Info.Set(*Instance, Type.Kind() == tkClass ? TPropValue(nullptr) : TPropValue(TMethod{}));
  } else if (Type.Kind() == tkMethod) {
    // Handlers are looked up on the root's class and bound to the root.
    const TMethodList::TEntry* Method = FRoot->ClassType().Methods().Find(Ident);
    if (!Method) TParser::ErrorAt(Line, "Method " + Ident + " not found in " + FRoot->ClassName());
    Info.Set(*Instance, Method->Bind(*FRoot));
  } else if (Type.ClassType()->InheritsFrom(TComponent::StaticClass())) {
    // A component reference waits until the whole text is read. Context is kept for its error
    // message.
    FFixups.push_back({Instance, &Info, Ident, Line, Context});
  } else {
    TParser::ErrorAt(Line, "Invalid property value " + Ident);
  }
}

int64_t TReader::ReadSet(const TPropInfo& Info) {
  FParser.CheckChar('[');
  FParser.NextToken();
  uint64_t Bits = 0;
  while (FParser.TokenChar() != ']') {
    // Every element after the first needs a comma before it. Bits is nonzero once any element is
    // read, because 1 << Element is never zero.
    if (Bits != 0 || FParser.TokenChar() == ',') {
      FParser.CheckChar(',');
      FParser.NextToken();
    }
    const int64_t Element = Info.PropType().EnumValue(FParser.TokenString());
    if (FParser.Token() != toSymbol || Element < 0)
      FParser.Error("Invalid set element " + FParser.TokenString());
    // Elements of value 0 and 2 give Bits 5.
    Bits |= uint64_t(1) << Element;
    FParser.NextToken();
  }
  FParser.NextToken();
  return int64_t(Bits);
}

void TReader::ResolveFixups() {
  for (const TFixup& Fixup : FFixups)
    AtLine(Fixup.Line, Fixup.Context, [&] {
      TComponent* Target =
          SameText(Fixup.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(Fixup.Name);
      if (!Target) throw EReadError("Component " + Fixup.Name + " not found");
      Fixup.Info->Set(*Fixup.Instance, static_cast<TObject*>(Target));
    });
}

void TReader::FinishLoading() {
  // All components leave csReading before any Loaded runs. Loaded then clears each one's
  // csLoading.
  for (TComponent* Component : FLoaded) Component->SetComponentState(csReading, false);
  for (TComponent* Component : FLoaded) Component->Loaded();
}

// After an error: the components this reader created go, last first, so that a child never
// outlives a parent that might free it; a root that was given stays, no longer loading.
void TReader::Discard(bool CreatedRoot) {
  if (FLoaded.empty()) return;
  // Deletes from the last component down to index 1, children before their parents. Each
  // destructor takes the component off its owner's list, so deleting the root afterwards does not
  // free them again.
  for (size_t I = FLoaded.size() - 1; I > 0; --I) delete FLoaded[I];
  if (CreatedRoot) {
    delete FLoaded[0];
  } else {
    FLoaded[0]->SetComponentState(csReading, false);
    FLoaded[0]->SetComponentState(csLoading, false);
  }
  FLoaded.clear();
}

int64_t TReader::ReadIntegerOrIdent(const TTypeInfo& Type) {
  // A number is read directly. A symbol must name a constant that IdentToInt knows.
  if (FParser.Token() != toSymbol) return ReadInteger();
  int64_t Value = 0;
  if (!Type.IdentToInt(FParser.TokenString(), Value))
    FParser.Error("Invalid property value " + FParser.TokenString());
  FParser.NextToken();
  return Value;
}

int64_t TReader::ReadInteger() {
  const int64_t Value = FParser.TokenInt();
  FParser.NextToken();
  return Value;
}

double TReader::ReadFloat() {
  const double Value = FParser.TokenFloat();
  FParser.NextToken();
  return Value;
}

std::string TReader::ReadString() {
  FParser.CheckToken(toString);
  std::string Value = FParser.TokenString();
  FParser.NextToken();
  return Value;
}

bool TReader::ReadBoolean() {
  const std::string Ident = ReadIdent();
  // True and False are matched without regard to case.
  if (SameText(Ident, "True")) return true;
  if (!SameText(Ident, "False")) FParser.Error("Invalid Boolean value " + Ident);
  return false;
}

std::string TReader::ReadIdent() {
  FParser.CheckToken(toSymbol);
  std::string Ident = FParser.TokenString();
  FParser.NextToken();
  return Ident;
}

// Readers of defined properties use these three: ReadListBegin, then loop while EndOfList() is
// false, then ReadListEnd.
void TReader::ReadListBegin() {
  FParser.CheckChar('(');
  FParser.NextToken();
}

bool TReader::EndOfList() const {
  return FParser.TokenChar() == ')';
}

void TReader::ReadListEnd() {
  FParser.CheckChar(')');
  FParser.NextToken();
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
  // A DefineProperties call may announce several names. Only the first that matches reads, and the
  // rest are skipped.
  if (FDefinedFound || !SameText(Name, FDefinedName)) return;
  FDefinedFound = true;
  ReadData(*this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FDefinedFound || !SameText(Name, FDefinedName)) return;
  FDefinedFound = true;
  FParser.CheckToken(toBinary);
  TMemoryStream Data;
  Data.WriteBuffer(FParser.TokenString().data(), int64_t(FParser.TokenString().size()));
  // The stream is rewound so that ReadData reads the binary token's bytes from the start.
  Data.SetPosition(0);
  FParser.NextToken();
  ReadData(Data);
}

TComponent* ReadComponentText(std::string_view Text, TComponent* Instance, TComponent* Owner) {
  TReader Reader(Text);
  return Reader.ReadRootComponent(Instance, Owner);
}

TComponent* ReadComponent(TStream& Stream, TComponent* Instance, TComponent* Owner) {
  // Reads from the stream's current position to its end.
  std::string Text(size_t(Stream.Size() - Stream.Position()), '\0');
  Stream.ReadBuffer(Text.data(), int64_t(Text.size()));
  return ReadComponentText(Text, Instance, Owner);
}

}  // namespace framework
