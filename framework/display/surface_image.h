#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "framework/display/x_server.h"
#include "framework/graphics/surface.h"
#include "framework/rtl/geometry.h"

namespace framework {

// A window's pixels on their way to the X server: an image of the window's size, in a segment
// of shared memory when the server offers it (the server then reads the pixels in place), else
// in the client's memory and sent over the connection by XPutImage.
class TSurfaceImage {
 public:
  TSurfaceImage(const TXServer& Server, int Width, int Height);
  ~TSurfaceImage();
  TSurfaceImage(const TSurfaceImage&) = delete;
  TSurfaceImage& operator=(const TSurfaceImage&) = delete;

  int Width() const { return FImage->width; }
  int Height() const { return FImage->height; }
  bool Shared() const { return FShared; }
  // Copies the rectangle R of Source (cut to both) into the image and sends it to the same place
  // of Target. The caller syncs before the next Put: the server may still read a shared image.
  void Put(Drawable Target, GC Context, const TSurface& Source, const TRect& R);

 private:
  bool MakeShared(int Width, int Height);
  void MakePlain(int Width, int Height);
  void CopyPixels(const TSurface& Source, const TRect& R);

  const TXServer& FServer;
  XImage* FImage = nullptr;
  XShmSegmentInfo FSegment{};
  bool FShared = false;
  // The image holds 0x00RRGGBB words as the surface does, so that rows are copied whole.
  bool FSameLayout = false;
};

}  // namespace framework
