#pragma once

#include "framework/db/db_image.h"

namespace tarvex {

class TPictavo;

// The enlargement an image opens: a popup of its own on the screen that stretches a picture over
// itself. The image makes one for each opening and frees it when it closes; a click on it closes
// it as Escape in the image does.
class TEnlargeImage : public framework::TDBImage {
  DECLARE_CLASS(TEnlargeImage, TDBImage)

 public:
  explicit TEnlargeImage(TComponent* AOwner);

  TPictavo* Image() const { return FImage; }

 protected:
  void CreateParams(framework::TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(framework::TMessage& Message) override;
  void Click() override;

 private:
  friend class TPictavo;

  TPictavo* FImage = nullptr;
};

}  // namespace tarvex
