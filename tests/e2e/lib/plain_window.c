/* A plain X window as a screen saver or its settings program makes one for a hack: black,
   WIDTH x HEIGHT, taking the keys and buttons itself. Prints its id (hex) and waits until
   it is killed.   plain_window WIDTH HEIGHT */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  int width = argc > 1 ? atoi(argv[1]) : 320, height = argc > 2 ? atoi(argv[2]) : 240;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, width, height, 0, 0, BlackPixel(d, DefaultScreen(d)));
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
