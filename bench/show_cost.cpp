// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/show_cost.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace verdure::bench {

std::size_t BytesToShow(pty::DisplayInPty& pty, const console::ScreenModel& model) {
  // Drops output left from earlier, so that only this Show() is counted.
  pty.TakeOutput();
  pty.display().Show(model);
  return pty.TakeOutput().size();
}

// `rounds` must be at least 1, as the median, the mean and the slowest are taken from the samples.
Timing TimeChange(pty::DisplayInPty& pty, const console::ScreenModel& before,
                  const console::ScreenModel& after, int rounds) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::chrono::nanoseconds> times;
  times.reserve(static_cast<std::size_t>(rounds));
  for (int round = 0; round < rounds; ++round) {
    // Puts the display back to `before` outside the time; otherwise later rounds would show
    // `after` over itself.
    pty.display().Show(before);
    pty.TakeOutput();
    const Clock::time_point start = Clock::now();
    pty.display().Show(after);
    times.push_back(Clock::now() - start);
    pty.TakeOutput();
  }
  std::sort(times.begin(), times.end());
  Timing timing;
  // For an even count this is the upper of the two middle times: of 4, the third.
  timing.median = times[times.size() / 2];
  // Whole nanoseconds, the fraction dropped: a sum of 10 over 4 rounds gives 2.
  timing.mean = std::accumulate(times.begin(), times.end(), std::chrono::nanoseconds{}) /
                static_cast<long>(times.size());
  timing.slowest = times.back();
  return timing;
}

std::string Microseconds(std::chrono::nanoseconds time) {
  char text[32];
  // 1260 ns prints as "1.3 us".
  std::snprintf(text, sizeof text, "%.1f us", static_cast<double>(time.count()) / 1000.0);
  return text;
}

void PrintTable(const std::string& title, const std::vector<Figure>& figures) {
  std::size_t width = 0;
  // The widest label sets the first column, for the heading and the rows alike.
  for (const Figure& figure : figures) width = std::max(width, figure.what.size());
  const int what_width = static_cast<int>(width);
  std::printf("%s\n\n%-*s  %10s  %s\n", title.c_str(), what_width, "", "bytes", "time");
  for (const Figure& figure : figures) {
    std::printf("%-*s  %10s  %s\n", what_width, figure.what.c_str(),
                figure.bytes.empty() ? "-" : figure.bytes.c_str(),
                figure.time.empty() ? "-" : figure.time.c_str());
  }
  std::printf("\n");
}

}  // namespace verdure::bench
