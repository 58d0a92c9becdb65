#pragma once

#include "dbimage/enlarge_types.h"
#include "framework/classes/persistent.h"
#include "framework/classes/property.h"

namespace tarvex {

class TPictavo;

// What opens an image's enlargement, how big it is and which of its edges line up with the
// image's. A percentage or a fixed size set by a program (not read from a stored form) also
// chooses that way of sizing; values out of range are ignored.
class TEnlargeOptions : public framework::TPersistent {
  DECLARE_CLASS(TEnlargeOptions, TPersistent)

 public:
  explicit TEnlargeOptions(TPictavo* AImage) : FImage(AImage) {}

  static const framework::TPropertyList& Published();

  TEnlargeAlignHorizontally AlignHorizontally() const { return FAlignHorizontally; }
  void SetAlignHorizontally(TEnlargeAlignHorizontally Value) { FAlignHorizontally = Value; }
  TEnlargeAlignVertically AlignVertically() const { return FAlignVertically; }
  void SetAlignVertically(TEnlargeAlignVertically Value) { FAlignVertically = Value; }
  TEnlargeMethod EnlargeMethod() const { return FEnlargeMethod; }
  void SetEnlargeMethod(TEnlargeMethod Value) { FEnlargeMethod = Value; }
  int EnlargePercentage() const { return FEnlargePercentage; }
  // Values <= 0 are ignored.
  void SetEnlargePercentage(int Value);
  // Adding or removing ewFlyOver starts or stops the image's fly-over timer.
  TEnlargeWhens EnlargeWhen() const { return FEnlargeWhen; }
  void SetEnlargeWhen(TEnlargeWhens Value);
  int FixedHeight() const { return FFixedHeight; }
  // Negative values are ignored.
  void SetFixedHeight(int Value);
  int FixedWidth() const { return FFixedWidth; }
  void SetFixedWidth(int Value);

  // The class's own virtual methods, in their slot order.
  // A hook for descendants; does nothing here.
  virtual void InitEnlarge() {}
  // The size of the open enlargement; both stay as they are while none is open.
  virtual void GetDimensions(int& Width, int& Height);

 private:
  bool ImageReading() const;
  bool ImageDesigning() const;

  TPictavo* FImage;
  TEnlargeAlignHorizontally FAlignHorizontally = daLeft;
  TEnlargeAlignVertically FAlignVertically = daBottom;
  TEnlargeMethod FEnlargeMethod = emOriginalSize;
  int FEnlargePercentage = 100;
  TEnlargeWhens FEnlargeWhen{ewDblClick};
  int FFixedHeight = 0;
  int FFixedWidth = 0;
};

}  // namespace tarvex
