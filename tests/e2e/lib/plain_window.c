/* A plain X window as a screen saver or its settings program makes one for a hack: black,
   WIDTH x HEIGHT at X, Y (default 0, 0), taking the keys and buttons itself. Prints its id
   (hex) and waits until it is killed.   plain_window WIDTH HEIGHT [X Y] */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  int width = argc > 1 ? atoi(argv[1]) : 320, height = argc > 2 ? atoi(argv[2]) : 240;
  int x = argc > 4 ? atoi(argv[3]) : 0, y = argc > 4 ? atoi(argv[4]) : 0;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, width, height, 0, 0, BlackPixel(d, DefaultScreen(d)));
  XSelectInput(d, w, ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask);
  XMapWindow(d, w);
  XSync(d, False);
  printf("0x%lx\n", (unsigned long)w);
  fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
  }
}
