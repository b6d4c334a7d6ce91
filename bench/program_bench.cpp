// SPDX-License-Identifier: GPL-3.0-or-later
// verdure as a user meets it, side by side with `dialog --menu` in the same pseudo-terminal:
// the bytes of a bar move and of a whole list screen, the time from a key to the settled
// screen, the processor used while waiting for a key, start-up times, peak memory and keys
// typed ahead. Prints one table with each figure, its target and whether verdure meets it.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bench/comparison_table.hpp"
#include "bench/menu_programs.hpp"
#include "bench/process_figures.hpp"
#include "bench/scenarios.hpp"

namespace verdure::bench {
namespace {

constexpr int kStartUpRuns = 30;
constexpr int kTimedMoves = 1000;
constexpr int kTypedAheadKeys = 1000;
constexpr std::chrono::seconds kIdleTime{5};
// A bar move may cost this much more than its floor.
constexpr double kFloorAllowance = 1.2;
// The comparison is strict, so a median of exactly 1 ms misses the target.
constexpr auto kKeyToScreenTarget = std::chrono::milliseconds(1);

// The parts are filled at different times: start_up from the runs in which the programs take
// turns, then list and type_ahead one program at a time in Measure.
struct ProgramFigures {
  StartUpFigures start_up;
  ListFigures list;
  TypeAheadFigures type_ahead;
};

// The start-up figures are handed in because they were taken earlier, for all programs together.
// The type-ahead part begins empty, since its measurement needs the finished list figures.
ProgramFigures Measure(const MenuProgram& program, StartUpFigures start_up) {
  std::fprintf(stderr, "measuring %s...\n", program.name.c_str());
  ProgramFigures figures{std::move(start_up), MeasureList(program, kTimedMoves), {}};
  figures.type_ahead =
      MeasureTypeAheadIdleAndMemory(program, figures.list, kTypedAheadKeys, kIdleTime);
  return figures;
}

// The worst of a lap's moves against its floor.
struct WorstMove {
  std::size_t bytes = 0;
  std::size_t floor = 0;
  double ratio = 0;
};

// The worst move is the one with the highest ratio, not the most bytes: 60 bytes against a floor
// of 40 (1.50) outranks 100 against 90 (1.11). Entry n of lap_bytes belongs to entry n of
// lap_floors. Without floors the result stays all zero.
WorstMove WorstOfLap(const ListFigures& list) {
  WorstMove worst;
  for (std::size_t move = 0; move < list.lap_floors.size(); ++move) {
    const double ratio =
        static_cast<double>(list.lap_bytes[move]) / static_cast<double>(list.lap_floors[move]);
    if (ratio > worst.ratio) worst = {list.lap_bytes[move], list.lap_floors[move], ratio};
  }
  return worst;
}

// Rounding is for display only. A ratio of 1.204 prints as "1.20" yet still fails a limit of 1.2,
// because verdicts use the unrounded value.
std::string Ratio(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", ratio);
  return text;
}

// The tick count is what the idle row is judged by; the time on the processor and the wake-ups are
// printed as detail that ticks are too coarse to show.
std::string Idle(const TypeAheadFigures& figures) {
  return std::to_string(figures.idle.cpu_ticks) + " ticks (" + Milliseconds(figures.idle.on_cpu) +
         " on CPU, " + std::to_string(figures.idle.wakeups) + " wake-ups)";
}

// Each row is built from a small function that picks one figure out of a ProgramFigures, so the
// same choice serves verdure and dialog alike. Lower is better for every figure compared here, and
// without dialog the reference column shows "-".
std::vector<Comparison> Compare(const ProgramFigures& v, const std::optional<ProgramFigures>& d) {
  // Verdure passes a figure when it meets its own target, if any, and is no worse than dialog.
  const auto row = [&](std::string figure, std::string verdure, std::string reference,
                       std::string target, bool own_target, auto value) {
    // A tie counts as no worse. Without dialog this is true, leaving the verdict to verdure's own
    // target; rows that pass `true` for that target then pass outright.
    const bool no_worse = !d || value(v) <= value(*d);
    return Comparison{std::move(figure), std::move(verdure), d ? std::move(reference) : "-",
                      std::move(target), own_target && no_worse};
  };
  // This formats one figure for both programs, for rows whose cells need no extra text.
  const auto shown = [&](auto format, auto value) {
    return std::pair{format(value(v)), d ? format(value(*d)) : std::string("-")};
  };
  std::vector<Comparison> rows;

  // The floor must be present for verdure, as it is read here without a check, and it must not be
  // zero because it divides below.
  const std::size_t floor = v.list.first_move_floor->bytes;
  // The conversion drops the fraction, so the limit is never rounded up: a floor of 101 bytes
  // allows 121, not 121.2.
  const std::size_t allowed =
      static_cast<std::size_t>(static_cast<double>(floor) * kFloorAllowance);
  const auto first_move = [](const ProgramFigures& f) { return f.list.first_move_bytes; };
  rows.push_back(row("bar move, item 1 to 2",
                     Bytes(first_move(v)) + " (" +
                         Ratio(static_cast<double>(first_move(v)) / static_cast<double>(floor)) +
                         " x floor " + Bytes(floor) + ")",
                     d ? Bytes(first_move(*d)) : "", "<= 1.2 x floor (" + Bytes(allowed) + ")",
                     first_move(v) <= allowed, first_move));

  // Two measures of "worst" meet in this row. The cell and the 1.2 limit use the move with the
  // highest ratio to its floor, while the comparison with dialog uses the largest byte count,
  // which needs no floor. They may therefore come from different moves.
  const WorstMove worst = WorstOfLap(v.list);
  const auto worst_bytes = [](const ProgramFigures& f) {
    // The result of max_element is dereferenced at once, so a lap must hold at least one move.
    return *std::max_element(f.list.lap_bytes.begin(), f.list.lap_bytes.end());
  };
  rows.push_back(row(
      "bar move, worst of a lap down the list",
      Bytes(worst.bytes) + " (" + Ratio(worst.ratio) + " x its floor " + Bytes(worst.floor) + ")",
      d ? Bytes(worst_bytes(*d)) : "", "<= 1.2 x floor", worst.ratio <= kFloorAllowance,
      worst_bytes));

  const auto repaint = [](const ProgramFigures& f) { return f.list.repaint_bytes; };
  auto [v_repaint, d_repaint] = shown(Bytes, repaint);
  // `true` means that there is no fixed limit: only the comparison with dialog can fail this row.
  rows.push_back(row("full list screen, drawn whole after a resize", v_repaint, d_repaint,
                     "<= dialog", true, repaint));

  const auto first_list = [](const ProgramFigures& f) { return f.list.list_screen_bytes; };
  auto [v_first, d_first] = shown(Bytes, first_list);
  rows.push_back(
      row("list screen as first drawn", v_first, d_first, "<= dialog", true, first_list));

  const auto median = [](const ProgramFigures& f) { return f.list.key_to_screen.Median(); };
  auto [v_median, d_median] = shown(Milliseconds, median);
  rows.push_back(row("key to settled screen, median of " + std::to_string(kTimedMoves), v_median,
                     d_median, "< 1 ms", median(v) < kKeyToScreenTarget, median));

  const auto p99 = [](const ProgramFigures& f) { return f.list.key_to_screen.Percentile(99); };
  auto [v_p99, d_p99] = shown(Milliseconds, p99);
  rows.push_back(
      row("key to settled screen, 99th percentile", v_p99, d_p99, "<= dialog", true, p99));

  // Only whole ticks are compared, so a single tick during the wait fails the row, whereas
  // processor time too short to register as a tick does not.
  const auto idle = [](const ProgramFigures& f) { return f.type_ahead.idle.cpu_ticks; };
  rows.push_back(row("CPU while waiting " + std::to_string(kIdleTime.count()) + " s for a key",
                     Idle(v.type_ahead), d ? Idle(d->type_ahead) : "", "0 ticks", idle(v) == 0,
                     idle));

  const auto first_screen = [](const ProgramFigures& f) {
    return f.start_up.first_screen.Median();
  };
  auto [v_start, d_start] = shown(Milliseconds, first_screen);
  rows.push_back(row("start-up to the first full screen, median of " + std::to_string(kStartUpRuns),
                     v_start, d_start, "<= dialog", true, first_screen));

  // For dialog this median comes from the start with two message boxes, which Run puts in place
  // before calling Compare.
  const auto main_menu = [](const ProgramFigures& f) { return f.start_up.main_menu.Median(); };
  auto [v_menu, d_menu] = shown(Milliseconds, main_menu);
  rows.push_back(row("start-up to the main menu after two keys, median", v_menu, d_menu,
                     "<= dialog", true, main_menu));

  const auto peak = [](const ProgramFigures& f) { return f.type_ahead.peak_resident_kb; };
  auto [v_peak, d_peak] = shown(Kilobytes, peak);
  rows.push_back(row("peak resident memory (VmHWM) after every view", v_peak, d_peak, "<= dialog",
                     true, peak));

  // Speed alone is not enough: verdure must also end with the bar on the right item, or the row
  // fails however soon the screen settled. The same remark is added to dialog's cell, but there it
  // does not affect the verdict.
  const auto ahead_time = [](const ProgramFigures& f) { return f.type_ahead.settled; };
  const auto wrong = [](const ProgramFigures& f) {
    return f.type_ahead.right_item ? std::string() : std::string(" (bar on the wrong item)");
  };
  rows.push_back(
      row(std::to_string(kTypedAheadKeys) + " Down arrows typed ahead: to settled screen",
          Milliseconds(ahead_time(v)) + wrong(v), d ? Milliseconds(ahead_time(*d)) + wrong(*d) : "",
          "<= dialog", v.type_ahead.right_item, ahead_time));

  const auto ahead_bytes = [](const ProgramFigures& f) { return f.type_ahead.bytes; };
  auto [v_ahead, d_ahead] = shown(Bytes, ahead_bytes);
  // The limit is the repaint size measured in this same run, not a constant, so a larger list
  // screen raises it. Verdure must also write no more than dialog.
  rows.push_back(row(std::to_string(kTypedAheadKeys) + " Down arrows typed ahead: bytes written",
                     v_ahead, d_ahead,
                     "<= one frame (full list screen, " + Bytes(v.list.repaint_bytes) + ")",
                     ahead_bytes(v) <= v.list.repaint_bytes, ahead_bytes));
  return rows;
}

int Run() {
  // The directories are declared first so that they are destroyed last, after the programs and
  // figures that were made with them. Each program has its own.
  const ScratchDirectory verdure_directory;
  const ScratchDirectory dialog_directory;
  const MenuProgram verdure = Verdure(verdure_directory.path());
  // The menu at once for everything, and for the time to the main menu with as many screens
  // and keys before it as verdure has.
  const std::optional<MenuProgram> dialog = Dialog(dialog_directory.path(), DialogStart::kMenu);
  // Both calls test for the same executable, so checking `dialog` alone decides below whether the
  // two are used.
  const std::optional<MenuProgram> dialog_after_boxes =
      Dialog(dialog_directory.path(), DialogStart::kTwoMessageBoxesFirst);
  if (!dialog) std::fprintf(stderr, "dialog is not installed: no reference figures\n");

  // The order here fixes the indices of start_ups: 0 is verdure, 1 the plain dialog menu, 2 dialog
  // after its boxes. The pointers refer to locals that outlive the measuring.
  std::vector<const MenuProgram*> programs = {&verdure};
  if (dialog) programs.insert(programs.end(), {&*dialog, &*dialog_after_boxes});
  std::fprintf(stderr, "measuring start-ups...\n");
  std::vector<StartUpFigures> start_ups = MeasureStartUps(programs, kStartUpRuns);
  // This baseline appears only in the notes and has no part in any verdict.
  const Durations any_program = MeasureFirstOutput(
      {.argv = {"/bin/echo", "verdure"}, .directory = verdure_directory.path()}, kStartUpRuns);
  const ProgramFigures v = Measure(verdure, std::move(start_ups[0]));
  std::optional<ProgramFigures> d;
  if (dialog) {
    d = Measure(*dialog, std::move(start_ups[1]));
    // Only the main menu time is replaced; the time to the first screen stays that of the plain
    // menu. It must happen before Compare reads the figures.
    d->start_up.main_menu = std::move(start_ups[2].main_menu);
  }
  const std::vector<Comparison> rows = Compare(v, d);
  // The temporary string behind c_str() lives until the end of the whole printf call, so the
  // pointer stays valid while it is printed. Progress messages go to standard error, which keeps
  // standard output to the report alone.
  std::printf(
      "verdure and %s on an 80x25 %s pseudo-terminal\n\n",
      d ? ("dialog --menu (" + FirstLineOf("/usr/bin/dialog --version 2>/dev/null") + ")").c_str()
        : "no reference",
      verdure.options.term.c_str());
  PrintComparisons(
      rows,
      {"Floor of the bar move from item 1 to 2: " + v.list.first_move_floor->breakdown + ".",
       "Times run from writing the keys on the terminal's master side to reading the output "
       "that completes the screen, as libvterm shows it.",
       "dialog's list, first full screen and main menu are its menu of the same 45 names; to "
       "its main menu after two keys it shows two message boxes first, each left with RETURN.",
       "Start-ups take turns, verdure's and dialog's; for scale, /bin/echo's output shows after " +
           Milliseconds(any_program.Median()) + " (median)."});
  return ExitStatusOf(rows);
}

}  // namespace
}  // namespace verdure::bench

int main() {
  return verdure::bench::RunBenchmark("verdure_program_bench", verdure::bench::Run);
}
