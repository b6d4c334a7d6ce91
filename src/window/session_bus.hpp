// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps SDL's connection to the D-Bus session bus from starting a bus.
//
// SDL connects to the session bus as it starts (for input methods and the screen saver).
// Where no session bus is known (DBUS_SESSION_BUS_ADDRESS unset), the D-Bus library would
// look for one in the user's runtime directory and else start one with `dbus-launch
// --autolaunch`, found on PATH: the program starts no other program. So the address is set
// before SDL starts: the runtime directory's bus where there is one, else an address that
// fails at once.
#pragma once

namespace verdure::window {

// Sets DBUS_SESSION_BUS_ADDRESS where it is unset; call before SDL_Init.
void KeepSessionBusFromLaunching();

}  // namespace verdure::window
