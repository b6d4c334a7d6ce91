// SPDX-License-Identifier: GPL-3.0-or-later
// What the kernel tells of a running process, from /proc/PID.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace verdure::bench {

// Of all the process's threads together.
struct ProcessUsage {
  long cpu_ticks = 0;                 // utime + stime, in clock ticks
  std::chrono::nanoseconds on_cpu{};  // time run on a processor (schedstat), finer than ticks
  long wakeups = 0;                   // context switches, voluntary and not
};

ProcessUsage UsageOf(pid_t pid);
ProcessUsage operator-(const ProcessUsage& after, const ProcessUsage& before);

// Peak resident memory so far (VmHWM), in kB.
long PeakResidentKb(pid_t pid);

// The length of a clock tick.
std::chrono::nanoseconds ClockTick();

// The first line that the shell command `command` prints, without its line end: a reference
// program's version; "?" when it prints nothing.
std::string FirstLineOf(const char* command);

}  // namespace verdure::bench
