/*
 * Keeps an image's enlargement settings, publishes them for stored forms and turns them into the
 * size of the open popup. Setters ignore values out of range. Outside form reading, a percentage
 * or fixed size also switches the sizing method. Outside design time, changes to ewFlyOver start
 * or stop the image's timer. GetDimensions measures the picture that the popup shows.
 */
#include "dbimage/enlarge_options.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dbimage/enlarge_image.h"
#include "dbimage/pictavo.h"
#include "framework/graphics/picture.h"

namespace tarvex {

using namespace framework;

namespace {

// The product is taken in 64 bits so that a large size times a large percentage cannot overflow
// int, and the result is capped at int's maximum. For example, 200 at 150 gives 300.
int Percent(int Size, int Percentage) {
  return int(std::min<int64_t>(int64_t(Size) * Percentage / 100, std::numeric_limits<int>::max()));
}

}  // namespace

const TClass& TEnlargeOptions::StaticClass() {
  return TClass::Describe<TEnlargeOptions>("TEnlargeOptions");
}

const TPropertyList& TEnlargeOptions::Published() {
  using C = TEnlargeOptions;
  static const TPropertyList List(
      {Property("AlignHorizontally", &C::AlignHorizontally, &C::SetAlignHorizontally, daLeft),
       Property("AlignVertically", &C::AlignVertically, &C::SetAlignVertically, daBottom),
       Property("EnlargeMethod", &C::EnlargeMethod, &C::SetEnlargeMethod, emOriginalSize),
       Property("EnlargePercentage", &C::EnlargePercentage, &C::SetEnlargePercentage, 100),
       Property("EnlargeWhen", &C::EnlargeWhen, &C::SetEnlargeWhen, TEnlargeWhens{ewDblClick}),
       Property("FixedHeight", &C::FixedHeight, &C::SetFixedHeight, 0),
       Property("FixedWidth", &C::FixedWidth, &C::SetFixedWidth, 0)});
  return List;
}

bool TEnlargeOptions::ImageReading() const {
  return FImage->ComponentState().Contains(csReading);
}

bool TEnlargeOptions::ImageDesigning() const {
  return FImage->ComponentState().Contains(csDesigning);
}

void TEnlargeOptions::SetEnlargePercentage(int Value) {
  if (Value <= 0) return;
  FEnlargePercentage = Value;
  // While a form is read, the stored EnlargeMethod decides and these setters leave it alone.
  if (!ImageReading()) FEnlargeMethod = emPercentage;
}

void TEnlargeOptions::SetFixedHeight(int Value) {
  if (Value < 0) return;
  FFixedHeight = Value;
  if (!ImageReading()) FEnlargeMethod = emFixed;
}

void TEnlargeOptions::SetFixedWidth(int Value) {
  if (Value < 0) return;
  FFixedWidth = Value;
  if (!ImageReading()) FEnlargeMethod = emFixed;
}

void TEnlargeOptions::SetEnlargeWhen(TEnlargeWhens Value) {
  // An unchanged set returns here, so the timer is not touched.
  if (Value == FEnlargeWhen) return;
  const bool Timed = !ImageDesigning();
  // The timer is stopped only when ewFlyOver is dropped. It is started whenever the new set holds
  // ewFlyOver, even if the old one already did.
  if (Timed && FEnlargeWhen.Contains(ewFlyOver) && !Value.Contains(ewFlyOver))
    FImage->SetFlyOverTimer(false);
  FEnlargeWhen = Value;
  if (Timed && Value.Contains(ewFlyOver)) FImage->SetFlyOverTimer(true);
}

void TEnlargeOptions::GetDimensions(int& Width, int& Height) {
  const TEnlargeImage* Popup = FImage->EnlargeImage();
  if (!Popup) return;
  const TPicture& Shown = *Popup->Picture();
  // The size comes from the popup's picture, not from the image's bounds. For example, at 50
  // percent a 400 by 300 picture gives 200 by 150.
  switch (FEnlargeMethod) {
    case emOriginalSize:
      Width = Shown.Width();
      Height = Shown.Height();
      break;
    case emPercentage:
      Width = Percent(Shown.Width(), FEnlargePercentage);
      Height = Percent(Shown.Height(), FEnlargePercentage);
      break;
    case emFixed:
      Width = FFixedWidth;
      Height = FFixedHeight;
      break;
  }
}

}  // namespace tarvex
