#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "framework/display/surface_image.h"
#include "framework/display/x_server.h"
#include "framework/graphics/region.h"
#include "framework/graphics/surface.h"
#include "framework/rtl/geometry.h"
#include "framework/win/window_handle.h"

namespace framework {

// One top-level window of the window system as a real X window: same place, same size, its
// caption as the title, its surface as its pixels. A window without a caption (a drop-down, a
// popup, a fly-over) is override-redirect: the window manager neither frames nor moves it, so it
// shows exactly where the window system put it, over its owner.
class TLiveWindow {
 public:
  TLiveWindow(const TXServer& Server, HWND Wnd, const TRect& Rect, bool Popup, Window Owner);
  ~TLiveWindow();
  TLiveWindow(const TLiveWindow&) = delete;
  TLiveWindow& operator=(const TLiveWindow&) = delete;

  Window XWindow() const { return FWindow; }
  HWND Handle() const { return FWnd; }
  bool Popup() const { return FPopup; }
  // The window system's rectangle the X window stands for: X coordinates inside the window are
  // offsets from its top-left corner.
  const TRect& Rect() const { return FRect; }
  bool Mapped() const { return FMapped; }
  void SetMapped(bool Mapped) { FMapped = Mapped; }

  // Brings the X window to Rect and Title and sends what Damage covers of Surface; everything
  // the first time and after a change of size.
  void Show(const TRect& Rect, const std::string& Title, const TSurface& Surface,
            const TRegion& Damage);
  // A rectangle of the window, in its coordinates, the server lost (an Expose): sent again by
  // the next Show.
  void Exposed(const TRect& R) { FExposed.Union(R); }
  // The window manager moved the X window there (screen coordinates).
  void Moved(TPoint TopLeft) { OffsetRect(FRect, TopLeft.X - FRect.Left, TopLeft.Y - FRect.Top); }
  bool SharedImage() const { return FImage && FImage->Shared(); }

 private:
  void SetTitle(const std::string& Title);
  void Place(const TRect& Rect);

  const TXServer& FServer;
  HWND FWnd;
  bool FPopup;
  Window FWindow = 0;
  GC FContext = nullptr;
  TRect FRect;
  std::string FTitle;
  bool FShown = false;
  bool FMapped = false;
  TRegion FExposed;
  std::unique_ptr<TSurfaceImage> FImage;
};

}  // namespace framework
