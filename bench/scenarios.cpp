// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scenarios.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace verdure::bench {
namespace {

// No output for this long: a screen has been drawn whole. Generous, as these waits are not
// timed; the timed ones wait for the screen itself.
constexpr auto kScreenQuiet = 200ms;
// Between the timed bar moves: any trailing output is read before the next key.
constexpr auto kMoveQuiet = 2ms;
// For each move of the lap, whose bytes are counted.
constexpr auto kLapQuiet = 30ms;

// After a resize: dialog gathers the resizes that follow for half a second before it draws.
constexpr auto kResizeQuiet = 1s;
// A terminal size other than 80x25, to resize to and back.
constexpr int kOtherRows = 30;
constexpr int kOtherColumns = 100;

// The screens on the way from the first to the list (index 0: the first), each drawn whole,
// and the bytes each took.
struct Road {
  std::vector<Snapshot> screens;
  std::vector<std::size_t> bytes;
};

Road GoToList(PtySession& session, const MenuProgram& program) {
  Road road;
  const auto arrive = [&] {
    session.Settle(kScreenQuiet);
    road.screens.push_back(TakeSnapshot(session.terminal()));
    road.bytes.push_back(session.TakeByteCount());
  };
  arrive();
  for (const Keystroke& keystroke : program.to_list) {
    Strike(session, keystroke);
    arrive();
  }
  return road;
}

// Types a key and reads until the screen has settled; the bytes it took.
std::size_t BytesOfKey(PtySession& session, const Keystroke& keystroke,
                       std::chrono::milliseconds quiet) {
  session.TakeByteCount();
  Strike(session, keystroke);
  session.Settle(quiet);
  return session.TakeByteCount();
}

void ExpectScreen(const PtySession& session, const Snapshot& expected, const char* what) {
  if (!Shows(session.terminal(), expected)) {
    throw BenchFailure(std::string("not the screen expected ") + what + ":\n" + session.Dump());
  }
}

}  // namespace

Durations::Durations(std::vector<Clock::duration> samples) : samples_(std::move(samples)) {
  std::sort(samples_.begin(), samples_.end());
}

Clock::duration Durations::Percentile(int percent) const {
  if (samples_.empty()) return {};
  // The nearest-rank percentile.
  const std::size_t rank = (samples_.size() * static_cast<std::size_t>(percent) + 99) / 100;
  return samples_[std::max<std::size_t>(rank, 1) - 1];
}

std::vector<StartUpFigures> MeasureStartUps(const std::vector<const MenuProgram*>& programs,
                                            int runs) {
  // The first screen and the ones the keys lead to, of each program.
  std::vector<std::vector<Snapshot>> expected;
  for (const MenuProgram* program : programs) {
    PtySession session(program->options);
    expected.push_back(GoToList(session, *program).screens);
  }
  std::vector<std::vector<Clock::duration>> first_screen(programs.size());
  std::vector<std::vector<Clock::duration>> main_menu(programs.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t index = 0; index < programs.size(); ++index) {
      const MenuProgram& program = *programs[index];
      PtySession session(program.options);
      const auto shows = [&session, &screens = expected[index]](std::size_t step) {
        return [&session, &screens, step] { return Shows(session.terminal(), screens[step]); };
      };
      const Clock::duration first = session.WaitUntil(shows(0)) - session.started();
      first_screen[index].push_back(first);
      // Each key counts from when it is typed, as if by a user who types the moment a screen
      // is whole: the time the benchmark takes to see that is not the program's.
      Clock::duration to_menu = first;
      for (std::size_t step = 1; step <= program.main_menu_keys; ++step) {
        const Clock::time_point typed = Strike(session, program.to_list[step - 1]);
        to_menu += session.WaitUntil(shows(step)) - typed;
      }
      main_menu[index].push_back(to_menu);
    }
  }
  std::vector<StartUpFigures> figures;
  for (std::size_t index = 0; index < programs.size(); ++index) {
    figures.push_back(
        {Durations(std::move(first_screen[index])), Durations(std::move(main_menu[index]))});
  }
  return figures;
}

Durations MeasureFirstOutput(const SessionOptions& options, int runs) {
  std::vector<Clock::duration> times;
  for (int run = 0; run < runs; ++run) {
    PtySession session(options);
    const auto written = [&session] { return session.terminal().Cell(0, 0).character != U' '; };
    times.push_back(session.WaitUntil(written) - session.started());
  }
  return Durations(std::move(times));
}

ListFigures MeasureList(const MenuProgram& program, int moves) {
  PtySession session(program.options);
  const Road road = GoToList(session, program);
  ListFigures figures;
  figures.list_screen_bytes = road.bytes.back();
  const Snapshot& list = road.screens.back();

  // The whole list again: a resize, and back.
  session.Resize(kOtherRows, kOtherColumns);
  session.Settle(kResizeQuiet);
  session.TakeByteCount();
  session.Resize(program.options.rows, program.options.columns);
  session.Settle(kResizeQuiet);
  figures.repaint_bytes = session.TakeByteCount();
  ExpectScreen(session, list, "after the resize");

  // One move, and back.
  if (program.layout != nullptr) {
    figures.first_move_floor =
        FloorOfBarMove(program.options.term, *program.layout, 0, 1, session.terminal());
  }
  figures.first_move_bytes = BytesOfKey(session, KeyOf(VTERM_KEY_DOWN), kScreenQuiet);
  const Snapshot moved = TakeSnapshot(session.terminal());
  BytesOfKey(session, KeyOf(VTERM_KEY_UP), kScreenQuiet);
  ExpectScreen(session, list, "after a move down and up");

  // Many moves, timed from the key to the screen that shows the bar moved.
  const std::vector<int> rows = RowsThatDiffer(list, moved);
  std::vector<Clock::duration> times;
  for (int move = 0; move < moves; ++move) {
    const bool down = move % 2 == 0;
    const Snapshot& target = down ? moved : list;
    const Clock::time_point typed = session.Press(down ? VTERM_KEY_DOWN : VTERM_KEY_UP);
    times.push_back(session.WaitUntil([&] { return Shows(session.terminal(), target, rows); }) -
                    typed);
    session.Settle(kMoveQuiet);
  }
  figures.key_to_screen = Durations(std::move(times));
  if (moves % 2 == 1) BytesOfKey(session, KeyOf(VTERM_KEY_UP), kScreenQuiet);
  ExpectScreen(session, list, "after the timed moves");

  // A lap down the list, one move at a time.
  figures.screens_after_downs.push_back(list);
  const int lap = program.wraps ? program.item_count : program.item_count - 1;
  for (int move = 1; move <= lap; ++move) {
    if (program.layout != nullptr) {
      figures.lap_floors.push_back(FloorOfBarMove(program.options.term, *program.layout,
                                                  program.IndexAfterDowns(move - 1),
                                                  program.IndexAfterDowns(move), session.terminal())
                                       .bytes);
    }
    figures.lap_bytes.push_back(BytesOfKey(session, KeyOf(VTERM_KEY_DOWN), kLapQuiet));
    figures.screens_after_downs.push_back(TakeSnapshot(session.terminal()));
  }
  return figures;
}

TypeAheadFigures MeasureTypeAheadIdleAndMemory(const MenuProgram& program, const ListFigures& list,
                                               int keys, std::chrono::seconds idle_time) {
  PtySession session(program.options);
  const Road road = GoToList(session, program);
  TypeAheadFigures figures;
  figures.keys = keys;

  std::string downs;
  const std::string down = session.KeyBytes(VTERM_KEY_DOWN);
  for (int key = 0; key < keys; ++key) downs += down;
  const Clock::time_point typed = session.Type(downs);
  figures.settled = session.Settle(kScreenQuiet * 2) - typed;
  figures.bytes = session.TakeByteCount();
  const auto index = static_cast<std::size_t>(program.IndexAfterDowns(keys));
  figures.right_item = index < list.screens_after_downs.size() &&
                       Shows(session.terminal(), list.screens_after_downs[index]);

  const ProcessUsage before = UsageOf(session.pid());
  session.ReadFor(idle_time);
  figures.idle = UsageOf(session.pid()) - before;
  figures.idle_time = idle_time;

  for (const Keystroke& keystroke : program.tour) {
    Strike(session, keystroke);
    session.Settle(kScreenQuiet);
  }
  if (!program.tour.empty()) {
    ExpectScreen(session, road.screens[program.main_menu_keys], "at the end of the tour");
  }
  figures.peak_resident_kb = PeakResidentKb(session.pid());
  return figures;
}

}  // namespace verdure::bench
