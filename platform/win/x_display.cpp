#include "platform/win/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace win {
namespace {

struct Connection {
    bool wanted = true;
    bool tried = false;
    Display* display = nullptr;
    Atom delete_window = 0;
};

Connection& connection() {
    static Connection c;
    return c;
}

// A server that goes away must not end the program (Xlib's default handler exits).
int ignore_error(Display*, XErrorEvent*) { return 0; }

Display* display() {
    Connection& c = connection();
    if (!c.wanted) return nullptr;
    if (!c.tried) {
        c.tried = true;
        const char* name = std::getenv("DISPLAY");
        if (name && *name) c.display = XOpenDisplay(nullptr);
        if (c.display) {
            XSetErrorHandler(ignore_error);
            c.delete_window = XInternAtom(c.display, "WM_DELETE_WINDOW", False);
        }
    }
    return c.display;
}

}  // namespace

void use_x_display(bool on) {
    Connection& c = connection();
    c.wanted = on;
    if (!on && c.display) {
        XCloseDisplay(c.display);
        c.display = nullptr;
    }
    // Switched on again: the next use tries the server anew, unless it is still connected.
    if (!c.display) c.tried = false;
}

bool x_display_available() { return display() != nullptr; }

namespace x11 {

bool query_keymap(uint8_t keys[32]) {
    Display* d = display();
    if (!d) return false;
    char map[32];
    XQueryKeymap(d, map);
    std::memcpy(keys, map, 32);
    return true;
}

bool query_pointer(int& x, int& y, unsigned& buttons) {
    Display* d = display();
    if (!d) return false;
    Window root, child;
    int wx, wy;
    unsigned mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask)) return false;
    buttons = ((mask & Button1Mask) ? 1u : 0u) | ((mask & Button2Mask) ? 2u : 0u) | ((mask & Button3Mask) ? 4u : 0u);
    return true;
}

bool warp_pointer(int x, int y) {
    Display* d = display();
    if (!d) return false;
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XSync(d, False);
    return true;
}

uint32_t create_window(int width, int height, const char* title) {
    Display* d = display();
    if (!d || width <= 0 || height <= 0) return 0;
    const int screen = DefaultScreen(d);
    const Window w =
        XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            0, BlackPixel(d, screen), BlackPixel(d, screen));
    XStoreName(d, w, title);
    XSelectInput(d, w, ExposureMask | StructureNotifyMask);
    XSetWMProtocols(d, w, &connection().delete_window, 1);
    XMapWindow(d, w);
    XSync(d, False);
    // Pictures put before the window is shown are lost: wait (a while) until it is.
    XEvent e;
    for (int tries = 0; tries < 100; ++tries) {
        if (XCheckTypedWindowEvent(d, w, Expose, &e)) {
            XPutBackEvent(d, &e);
            break;
        }
        usleep(10000);
    }
    return static_cast<uint32_t>(w);
}

void destroy_window(uint32_t window) {
    if (Display* d = display()) {
        XDestroyWindow(d, window);
        XFlush(d);
    }
}

void put_picture(uint32_t window, const uint32_t* pixels, int width, int height) {
    Display* d = display();
    if (!d || width <= 0 || height <= 0) return;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    // Pixels as the server's 24- or 32-bit TrueColor visual takes them (0x00RRGGBB).
    XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, width * 4);
    if (!image) return;
    GC gc = XCreateGC(d, window, 0, nullptr);
    XPutImage(d, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(d, gc);
    image->data = nullptr;  // the caller's pixels
    XDestroyImage(image);
    XSync(d, False);
}

WindowEvents take_events(uint32_t window) {
    WindowEvents events;
    Display* d = display();
    if (!d) return events;
    XEvent e;
    while (XCheckWindowEvent(d, window, ExposureMask | StructureNotifyMask, &e)) {
        if (e.type == Expose) events.exposed = true;
        if (e.type == ConfigureNotify) {
            events.width = e.xconfigure.width;
            events.height = e.xconfigure.height;
        }
        if (e.type == DestroyNotify) events.closed = true;
    }
    while (XCheckTypedWindowEvent(d, window, ClientMessage, &e))
        if (static_cast<Atom>(e.xclient.data.l[0]) == connection().delete_window) events.closed = true;
    Window child;
    if (!events.closed && XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &events.x, &events.y, &child))
        events.moved = true;
    return events;
}

}  // namespace x11
}  // namespace win
