/*
 * Holds one XImage in the server's default visual and depth. The image lives in a System V
 * shared-memory segment attached through MIT-SHM when the server allows it and the attach
 * succeeds; otherwise it lives in zeroed client memory. Put clips the rectangle to both the image
 * and the surface, CopyPixels writes it into the image, and the same rectangle is then sent to the
 * same place of the target. FSameLayout is decided once at construction and picks between copying
 * whole rows and converting pixel by pixel. The destructor undoes whichever kind of memory was
 * made.
 */
#include "framework/display/surface_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "framework/display/x_errors.h"

namespace framework {

namespace {

// A surface pixel (0xAARRGGBB) in a visual's channel masks.
unsigned long ToVisual(uint32_t Pixel, const XImage& Image) {
  // The 8-bit channel is shifted to the mask's width and then to the mask's lowest bit; alpha is
  // dropped. Example: a 565 green mask 0x07E0 has 6 bits, so 0xFF becomes 0x3F, shifted left by 5
  // to 0x07E0.
  const auto Channel = [Pixel](int Shift, unsigned long Mask) {
    const unsigned long Value = (Pixel >> Shift) & 0xFF;
    const int Bits = std::popcount(Mask);
    return ((Bits >= 8 ? Value << (Bits - 8) : Value >> (8 - Bits)) << std::countr_zero(Mask)) &
           Mask;
  };
  return Channel(16, Image.red_mask) | Channel(8, Image.green_mask) | Channel(0, Image.blue_mask);
}

bool HostIsLittleEndian() {
  return std::endian::native == std::endian::little;
}

}  // namespace

TSurfaceImage::TSurfaceImage(const TXServer& Server, int Width, int Height) : FServer(Server) {
  // A zero-sized window still gets a 1x1 image.
  Width = std::max(Width, 1);
  Height = std::max(Height, 1);
  // When shared memory is unavailable, or any step of it fails, plain memory is used instead.
  if (!Server.SharedMemory || !MakeShared(Width, Height)) MakePlain(Width, Height);
  // Rows can be copied whole only when each 32-bit surface word lands in the image as the visual
  // reads it: 32 bits per pixel, 8-bit channels at those masks, and the image's byte order equal
  // to the host's.
  FSameLayout = FImage->bits_per_pixel == 32 && FImage->red_mask == 0xFF0000 &&
                FImage->green_mask == 0xFF00 && FImage->blue_mask == 0xFF &&
                (FImage->byte_order == LSBFirst) == HostIsLittleEndian();
}

TSurfaceImage::~TSurfaceImage() {
  // The server detaches first, and XSync waits for that before the client unmaps the segment.
  // Nulling data stops XDestroyImage from freeing memory it did not allocate.
  if (FShared) {
    XShmDetach(FServer.Connection, &FSegment);
    XSync(FServer.Connection, False);
    shmdt(FSegment.shmaddr);
    FImage->data = nullptr;
  }
  XDestroyImage(FImage);
}

// The segment is marked for removal as soon as both sides hold it, so that it goes with the
// process even when the process does not end cleanly.
bool TSurfaceImage::MakeShared(int Width, int Height) {
  Display* D = FServer.Connection;
  FImage = XShmCreateImage(D, FServer.DefaultVisual, unsigned(FServer.Depth), ZPixmap, nullptr,
                           &FSegment, unsigned(Width), unsigned(Height));
  if (!FImage) return false;
  // One segment holds every padded row of the image.
  FSegment.shmid =
      shmget(IPC_PRIVATE, size_t(FImage->bytes_per_line) * size_t(Height), IPC_CREAT | 0600);
  if (FSegment.shmid >= 0) {
    FSegment.shmaddr = FImage->data = static_cast<char*>(shmat(FSegment.shmid, nullptr, 0));
    FSegment.readOnly = False;
    // The trap syncs before and after, so an attach that the server refuses shows up now, not as a
    // later error.
    const TXErrorTrap Trap(D);
    const bool Attached = FSegment.shmaddr != reinterpret_cast<char*>(-1) &&
                          XShmAttach(D, &FSegment) && !Trap.Failed();
    // Marking the segment for removal after both sides attach leaves it in place until the last
    // detach.
    shmctl(FSegment.shmid, IPC_RMID, nullptr);
    if (Attached) return FShared = true;
    // shmat signals failure with (char*)-1, and only a real address is detached.
    if (FSegment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(FSegment.shmaddr);
  }
  // The data pointer is cleared before XDestroyImage, because the segment is not memory it may
  // free.
  FImage->data = nullptr;
  XDestroyImage(FImage);
  FImage = nullptr;
  return false;
}

void TSurfaceImage::MakePlain(int Width, int Height) {
  // A bytes_per_line of 0 lets Xlib work out the row stride, padded to 32 bits; calloc then starts
  // every pixel at zero.
  FImage = XCreateImage(FServer.Connection, FServer.DefaultVisual, unsigned(FServer.Depth), ZPixmap,
                        0, nullptr, unsigned(Width), unsigned(Height), 32, 0);
  FImage->data = static_cast<char*>(std::calloc(size_t(FImage->bytes_per_line), size_t(Height)));
}

void TSurfaceImage::CopyPixels(const TSurface& Source, const TRect& R) {
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const uint32_t* From = Source.Row(Y) + R.Left;
    if (FSameLayout) {
      // The stride comes from bytes_per_line, which can be wider than Width * 4.
      char* To = FImage->data + size_t(Y) * size_t(FImage->bytes_per_line) + size_t(R.Left) * 4;
      std::memcpy(To, From, size_t(R.Width()) * 4);
      continue;
    }
    // Other layouts take XPutPixel per pixel, in the image's own format.
    for (int X = R.Left; X < R.Right; ++X) XPutPixel(FImage, X, Y, ToVisual(*From++, *FImage));
  }
}

void TSurfaceImage::Put(Drawable Target, GC Context, const TSurface& Source, const TRect& R) {
  TRect Part;
  // Example: an 800x600 image, a 640x480 surface and R {600,0,700,100} give Part {600,0,640,100}.
  const TRect Limit{0, 0, std::min(Width(), Source.Width()), std::min(Height(), Source.Height())};
  if (!IntersectRect(Part, R, Limit)) return;
  CopyPixels(Source, Part);
  const auto W = unsigned(Part.Width()), H = unsigned(Part.Height());
  // The shared put asks for no completion event, which is why the caller syncs before the next
  // Put.
  if (FShared)
    XShmPutImage(FServer.Connection, Target, Context, FImage, Part.Left, Part.Top, Part.Left,
                 Part.Top, W, H, False);
  else
    XPutImage(FServer.Connection, Target, Context, FImage, Part.Left, Part.Top, Part.Left, Part.Top,
              W, H);
}

}  // namespace framework
