#pragma once

#include <memory>
#include <string>

#include "framework/classes/component.h"
#include "framework/classes/property.h"

namespace framework::test {

// Registrations last for the whole program, so each test takes a family of its own, numbered
// N, that no other test registers anything for: TFamilyBase<N> <- TFamilyMiddle<N> <-
// TFamilyLeaf<N>, publishing the strings Caption and Hint, the integer Width, and a string
// named after the family, "Own" N, for registrations that serve any class.
template <int N>
class TFamilyBase : public TComponent {
  DECLARE_CLASS(TFamilyBase, TComponent)

 public:
  using TComponent::TComponent;

  static const TPropertyList& Published() {
    static const TPropertyList List(
        TComponent::Published(),
        {Property("Caption", &TFamilyBase::Caption, &TFamilyBase::SetCaption, ""),
         Property("Hint", &TFamilyBase::Hint, &TFamilyBase::SetHint, ""),
         Property("Width", &TFamilyBase::Width, &TFamilyBase::SetWidth, 0),
         Property(OwnName(), &TFamilyBase::Hint, &TFamilyBase::SetHint, "")});
    return List;
  }

  static std::string OwnName() { return "Own" + std::to_string(N); }

  const std::string& Caption() const { return FCaption; }
  // Refused while Hint reads "locked", as a setter refuses what its instance's state forbids.
  void SetCaption(const std::string& Value) {
    if (FHint == "locked") throw EInvalidOperation("The caption is locked");
    FCaption = Value;
  }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }

 private:
  std::string FCaption;
  std::string FHint;
  int FWidth = 0;
};

template <int N>
const TClass& TFamilyBase<N>::StaticClass() {
  return TClass::Describe<TFamilyBase>("TFamilyBase" + std::to_string(N));
}

template <int N>
class TFamilyMiddle : public TFamilyBase<N> {
  DECLARE_CLASS(TFamilyMiddle, TFamilyBase<N>)

 public:
  using TFamilyBase<N>::TFamilyBase;
};

template <int N>
const TClass& TFamilyMiddle<N>::StaticClass() {
  return TClass::Describe<TFamilyMiddle>("TFamilyMiddle" + std::to_string(N));
}

template <int N>
class TFamilyLeaf : public TFamilyMiddle<N> {
  DECLARE_CLASS(TFamilyLeaf, TFamilyMiddle<N>)

 public:
  using TFamilyMiddle<N>::TFamilyMiddle;
};

template <int N>
const TClass& TFamilyLeaf<N>::StaticClass() {
  return TClass::Describe<TFamilyLeaf>("TFamilyLeaf" + std::to_string(N));
}

// A family seen at run time: its classes by depth (0 base, 1 middle, 2 leaf), its own property's
// name and a maker of an instance of each.
struct TFamily {
  const TClass* Classes[3];
  std::string Own;
  std::unique_ptr<TComponent> (*Make)(int Depth);
};

template <int N>
const TFamily& Family() {
  static const TFamily Result{{&TFamilyBase<N>::StaticClass(), &TFamilyMiddle<N>::StaticClass(),
                               &TFamilyLeaf<N>::StaticClass()},
                              TFamilyBase<N>::OwnName(),
                              [](int Depth) -> std::unique_ptr<TComponent> {
                                if (Depth == 0) return std::make_unique<TFamilyBase<N>>(nullptr);
                                if (Depth == 1) return std::make_unique<TFamilyMiddle<N>>(nullptr);
                                return std::make_unique<TFamilyLeaf<N>>(nullptr);
                              }};
  return Result;
}

}  // namespace framework::test
