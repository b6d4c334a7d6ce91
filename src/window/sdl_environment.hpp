// SPDX-License-Identifier: GPL-3.0-or-later
// What SDL and the libraries under it are told through the environment before SDL starts.
//
// SDL connects to the D-Bus session bus as it starts (for input methods and the screen saver).
// Where no session bus is known (DBUS_SESSION_BUS_ADDRESS unset), the D-Bus library would
// look for one in the user's runtime directory and else start one with `dbus-launch
// --autolaunch`, found on PATH: the program starts no other program. So the address is set:
// the runtime directory's bus where there is one, else an address that fails at once.
//
// SDL also opens X's input method, whose local form reads and parses the locale's whole
// table of compose sequences (some 6000 lines, half of the window's start-up) for dead keys
// the program has no use for: every key it acts on is on the keyboard as it is. Where the user
// names no compose file of their own (XCOMPOSEFILE), an empty one is named. Input method
// servers (XMODIFIERS) are left alone.
#pragma once

namespace verdure::window {

// Sets DBUS_SESSION_BUS_ADDRESS and XCOMPOSEFILE where they are unset; call before SDL_Init.
void PrepareSdlEnvironment();

}  // namespace verdure::window
