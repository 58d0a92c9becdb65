/*
 * Mirrors one window of the window system as a real X window. The constructor creates, hints and
 * maps it. Show then keeps title, place and pixels in step. The destructor frees the image before
 * the graphics context and the window. The first Show, and any Show after a change of size, sends
 * the whole surface; otherwise only the damage and the rectangles the server reported exposed are
 * sent. SetTitle and Place run only from Show, when the title or rectangle differs from what was
 * last sent.
 */
#include "framework/display/live_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "framework/rtl/code_page.h"

namespace framework {

namespace {

// Keys, buttons and motion feed TXInput, Expose feeds Exposed, and structure and focus events
// report moves, mapping and focus.
constexpr long InputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | ExposureMask | StructureNotifyMask |
                             FocusChangeMask;

// The window manager is asked to keep the window system's place, not to choose one.
void HoldPlace(Display* D, Window W, const TRect& R) {
  // Both the user and program flags are set, so a window manager that honours either one keeps the
  // given position and size.
  XSizeHints Hints{};
  Hints.flags = USPosition | USSize | PPosition | PSize;
  Hints.x = R.Left;
  Hints.y = R.Top;
  Hints.width = R.Width();
  Hints.height = R.Height();
  XSetWMNormalHints(D, W, &Hints);
}

}  // namespace

TLiveWindow::TLiveWindow(const TXServer& Server, HWND Wnd, const TRect& Rect, bool Popup,
                         Window Owner)
    : FServer(Server), FWnd(Wnd), FPopup(Popup), FRect(Rect) {
  Display* D = Server.Connection;
  XSetWindowAttributes Attributes{};
  Attributes.override_redirect = Popup ? True : False;
  Attributes.event_mask = InputEvents;
  // With no background pixmap the server does not clear exposed areas, and north-west bit gravity
  // keeps the old pixels at the top-left on a resize, until Show repaints.
  Attributes.background_pixmap = None;
  Attributes.bit_gravity = NorthWestGravity;
  // X refuses a window of zero size, so an empty rectangle still makes a 1x1 window.
  FWindow = XCreateWindow(
      D, Server.Root, Rect.Left, Rect.Top, unsigned(std::max(Rect.Width(), 1)),
      unsigned(std::max(Rect.Height(), 1)), 0, Server.Depth, InputOutput, Server.DefaultVisual,
      CWOverrideRedirect | CWEventMask | CWBackPixmap | CWBitGravity, &Attributes);
  FContext = XCreateGC(D, FWindow, 0, nullptr);
  HoldPlace(D, FWindow, Rect);
  // With WM_DELETE_WINDOW registered, the window manager asks through a client message to close
  // the window rather than ending the connection.
  Atom Protocols[] = {Server.WmDeleteWindow};
  XSetWMProtocols(D, FWindow, Protocols, 1);
  // The transient-for hint lets the window manager keep the window with its owner.
  if (Owner) XSetTransientForHint(D, FWindow, Owner);
  XMapWindow(D, FWindow);
}

TLiveWindow::~TLiveWindow() {
  // The image goes first, while the window and context still exist, instead of after the body as
  // member destruction would order it.
  FImage.reset();
  XFreeGC(FServer.Connection, FContext);
  XDestroyWindow(FServer.Connection, FWindow);
}

void TLiveWindow::Show(const TRect& Rect, const std::string& Title, const TSurface& Surface,
                       const TRegion& Damage) {
  // The empty initial FTitle would match an empty caption, so the first Show always sends the
  // title.
  if (Title != FTitle || !FShown) SetTitle(Title);
  // Example: an image of 640x400 and a surface of 640x480 give Resized, a new image and the whole
  // surface sent.
  const bool Resized =
      !FImage || FImage->Width() != Surface.Width() || FImage->Height() != Surface.Height();
  if (Rect != FRect) Place(Rect);
  if (Resized) FImage = std::make_unique<TSurfaceImage>(FServer, Surface.Width(), Surface.Height());
  // A region overlapping the exposed set is sent twice, and Put clips each rectangle to the image
  // and surface.
  if (Resized || !FShown)
    FImage->Put(FWindow, FContext, Surface, {0, 0, Surface.Width(), Surface.Height()});
  else
    for (const TRegion* Part : {&Damage, static_cast<const TRegion*>(&FExposed)})
      for (const TRect& R : Part->Rects()) FImage->Put(FWindow, FContext, Surface, R);
  FExposed.Clear();
  FShown = true;
}

// WM_NAME is Latin-1 and misses the few Windows-1252 letters beyond it; a window manager that
// reads _NET_WM_NAME gets them all.
void TLiveWindow::SetTitle(const std::string& Title) {
  // WM_NAME takes the code-page bytes as they are; _NET_WM_NAME gets the same title converted to
  // UTF-8, stored in format 8 (bytes).
  FTitle = Title;
  Display* D = FServer.Connection;
  XStoreName(D, FWindow, Title.c_str());
  const std::string Utf8 = AnsiToUtf8(Title);
  XChangeProperty(D, FWindow, FServer.NetWmName, FServer.Utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Utf8.data()), int(Utf8.size()));
}

void TLiveWindow::Place(const TRect& Rect) {
  FRect = Rect;
  // Popups are override-redirect and the window manager does not place them, so only framed
  // windows get new hints.
  if (!FPopup) HoldPlace(FServer.Connection, FWindow, Rect);
  XMoveResizeWindow(FServer.Connection, FWindow, Rect.Left, Rect.Top,
                    unsigned(std::max(Rect.Width(), 1)), unsigned(std::max(Rect.Height(), 1)));
}

}  // namespace framework
