// X errors at the window's end.
//
// SDL wakes its own wait with a message to the window, sent on a second X connection. When the
// window closes while SDL waits, that message can reach the X server after the window is gone;
// the server's error comes back as SDL closes the connection, and Xlib's default handler would
// end the program there with status 1, after it ended well. So the error handler that SDL
// finds when it opens the display, and puts back before it closes it, is one of the program's:
// Xlib's own until the window goes, silent after.
#pragma once

namespace verdure::window {

// Before SDL opens the display, once SDL's library (which loads Xlib) is loaded.
void WatchXErrors();

// Once the window is going: no X error can matter any more.
void IgnoreXErrorsFromNowOn();

}  // namespace verdure::window
