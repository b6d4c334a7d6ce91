// SPDX-License-Identifier: GPL-3.0-or-later
// The window back end as a user meets it, on an X server of its own (Xvfb): the time from a
// key to the presented frame (the X server's own report of the drawing, XDamage), the
// processor used while waiting for a key with and without blinking text, the start-up to the
// first frame and the peak memory; beside the terminal back end in a pseudo-terminal and
// beside Debian's dosbox started on an empty drive. And, in this process, what a frame costs:
// rendered whole, scaled whole, brought up to date for a bar move. Prints one table, each
// figure with its target where it has one.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "bench/comparison_table.hpp"
#include "bench/menu_programs.hpp"
#include "bench/process_figures.hpp"
#include "bench/scenarios.hpp"
#include "frame/frame.hpp"
#include "frame/psf_font.hpp"
#include "frame/screen_frame.hpp"
#include "frame/sharp_scaler.hpp"
#include "harness/key_script.hpp"
#include "harness/temp_dir.hpp"
#include "harness/x_probe.hpp"
#include "harness/x_session.hpp"
#include "window/psf_font_file.hpp"

namespace verdure::bench {
namespace {

using window::test::WindowProgram;
using window::test::XConnection;
using window::test::XProbe;
using window::test::XvfbServer;

constexpr int kScreenWidth = 1280;  // the window starts at twice 640x480 on it
constexpr int kScreenHeight = 1024;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr int kStartUpRuns = 10;
constexpr int kDosboxStartUpRuns = 5;
constexpr int kTimedMoves = 1000;
constexpr int kRenderRounds = 1000;
constexpr int kScaleRounds = 200;
constexpr std::chrono::seconds kIdleTime{5};
constexpr auto kKeyToFrameMedianTarget = 2ms;
constexpr auto kKeyToFrameP99Target = 8ms;
constexpr auto kRenderTarget = 1ms;
// A frame is whole once no drawing followed its last piece for this long.
constexpr auto kFrameQuiet = 3ms;
// A screen reached by a key, drawn whole: not timed, so generous, but shorter than the blink's
// 229 ms between frames.
constexpr auto kScreenQuiet = 150ms;
constexpr auto kPatience = 20s;
// Each blink frame costs the wait's wake-up and the X server's answer to the drawing, and now
// and then one more for the X server's own messages; a wait that polled would cost hundreds.
constexpr long kWakeUpsPerBlinkFrame = 3;
constexpr const char* kDosbox = "/usr/bin/dosbox";

struct ProgramFigures {
  Durations start_up{{}};
  ProcessUsage idle;
  long peak_kb = 0;
};

struct WindowFigures {
  ProgramFigures program;
  Durations key_to_frame{{}};
  int idle_frames = 0;
  ProcessUsage blinking;
  int blink_frames = 0;
};

struct FrameCosts {
  Durations render{{}};
  Durations scale{{}};
  Durations bar_move{{}};
};

Clock::duration Since(Clock::time_point start) {
  return Clock::now() - start;
}

std::optional<Clock::time_point> Required(std::optional<Clock::time_point> moment,
                                          const char* what) {
  if (!moment) throw BenchFailure(std::string("nothing was drawn ") + what);
  return moment;
}

// --- The window ---

Durations WindowStartUps(const XvfbServer& server, XProbe& probe,
                         const std::vector<std::string>& argv,
                         const std::filesystem::path& directory,
                         const std::vector<std::string>& environment, int runs) {
  std::vector<Clock::duration> samples;
  for (int run = 0; run < runs; ++run) {
    probe.Forget();
    WindowProgram program(server, argv, directory, environment);
    const std::optional<Clock::time_point> shown = probe.FirstVisibleDrawing(kPatience);
    samples.push_back(*Required(shown, "after the start") - program.started());
  }
  return Durations(std::move(samples));
}

void TypeAndSettle(XProbe& probe, KeySym key, const char* what) {
  probe.Press(key);
  Required(probe.Settle(kScreenQuiet, kPatience), what);
}

WindowFigures MeasureWindow(const XvfbServer& server, const std::filesystem::path& directory) {
  std::fprintf(stderr, "measuring the window...\n");
  XProbe probe(server.display());
  WindowFigures figures;
  const std::vector<std::string> argv = {VERDURE_BINARY, "--window"};
  figures.program.start_up = WindowStartUps(server, probe, argv, directory, {}, kStartUpRuns);

  probe.Forget();
  WindowProgram program(server, argv, directory);
  XConnection x(server.display());
  const Window window = x.WindowOf(program.pid());
  if (x.SizeOf(window) != std::pair(kWindowWidth, kWindowHeight)) {
    throw BenchFailure("the window did not start at twice 640x480");
  }
  Required(probe.Settle(kScreenQuiet, kPatience), "for the title picture");
  probe.Focus(window);
  // Title picture, disclaimer, main menu "2", the vegetables notice: the list.
  for (const KeySym key : std::vector<KeySym>{XK_space, XK_space, XK_2, XK_space}) {
    TypeAndSettle(probe, key, "on the way to the list");
  }

  const ProcessUsage before_idle = UsageOf(program.pid());
  figures.idle_frames = probe.CountFrames(kIdleTime, kFrameQuiet);
  figures.program.idle = UsageOf(program.pid()) - before_idle;

  std::vector<Clock::duration> moves;
  for (int move = 0; move < kTimedMoves; ++move) {
    const KeySym key = move % 2 == 0 ? XK_Down : XK_Up;
    const Clock::time_point typed = probe.PressOnly(key);
    const std::optional<Clock::time_point> drawn = probe.Settle(kFrameQuiet, kPatience);
    moves.push_back(*Required(drawn, "for a bar move") - typed);
    probe.Release(key);
  }
  figures.key_to_frame = Durations(std::move(moves));
  figures.program.peak_kb = PeakResidentKb(program.pid());

  // The main menu again, and the notice with its blinking heading.
  TypeAndSettle(probe, XK_m, "for the main menu");
  TypeAndSettle(probe, XK_2, "for the notice");
  const ProcessUsage before_blinking = UsageOf(program.pid());
  figures.blink_frames = probe.CountFrames(kIdleTime, kFrameQuiet);
  figures.blinking = UsageOf(program.pid()) - before_blinking;

  x.Close(window);
  if (program.WaitForExit() != 0) throw BenchFailure("the closed window did not end the program");
  return figures;
}

// --- The terminal back end, in a pseudo-terminal ---

ProgramFigures MeasureTerminal(const MenuProgram& verdure) {
  std::fprintf(stderr, "measuring the terminal...\n");
  ProgramFigures figures;
  figures.start_up = std::move(MeasureStartUps({&verdure}, kStartUpRuns).front().first_screen);
  PtySession session(verdure.options);
  session.Settle();
  for (const Keystroke& keystroke : verdure.to_list) {
    Strike(session, keystroke);
    session.Settle();
  }
  const ProcessUsage before = UsageOf(session.pid());
  session.ReadFor(std::chrono::duration_cast<std::chrono::milliseconds>(kIdleTime));
  figures.idle = UsageOf(session.pid()) - before;
  figures.peak_kb = PeakResidentKb(session.pid());
  return figures;
}

// --- dosbox, on an empty drive ---

std::optional<ProgramFigures> MeasureDosbox(const XvfbServer& server) {
  if (!window::test::Installed(kDosbox)) return std::nullopt;
  std::fprintf(stderr, "measuring dosbox...\n");
  const ScratchDirectory home;
  const ScratchDirectory drive;
  // Its configuration file goes into a home of its own.
  const std::vector<std::string> environment = {"HOME=" + home.path().string()};
  const std::vector<std::string> argv = {kDosbox, drive.path().string()};
  XProbe probe(server.display());
  ProgramFigures figures;
  figures.start_up =
      WindowStartUps(server, probe, argv, home.path(), environment, kDosboxStartUpRuns);
  probe.Forget();
  WindowProgram program(server, argv, home.path(), environment);
  Required(probe.FirstVisibleDrawing(kPatience), "by dosbox");
  // Its prompt: the start-up's messages end within a second or two.
  std::this_thread::sleep_for(3s);
  const ProcessUsage before = UsageOf(program.pid());
  std::this_thread::sleep_for(kIdleTime);
  figures.idle = UsageOf(program.pid()) - before;
  figures.peak_kb = PeakResidentKb(program.pid());
  return figures;
}

// --- What a frame costs, in this process ---

template <typename Body>
Durations Time(int rounds, Body body) {
  std::vector<Clock::duration> samples;
  for (int round = 0; round < rounds; ++round) {
    const Clock::time_point start = Clock::now();
    body(round);
    samples.push_back(Since(start));
  }
  return Durations(std::move(samples));
}

FrameCosts MeasureFrames() {
  std::fprintf(stderr, "measuring frames...\n");
  const window::FontResult loaded = window::LoadFont(VERDURE_DEFAULT_FONT);
  if (!std::holds_alternative<window::Font>(loaded)) {
    throw BenchFailure(std::string(VERDURE_DEFAULT_FONT) + " is not installed (console-data)");
  }
  const window::Font& font = std::get<window::Font>(loaded);
  std::vector<console::ScreenModel> screens;
  {
    const test::TempWorkingDirectory directory;
    e2e::CopyBundledData(directory.path());
    screens = e2e::RunHeadless({" ", " ", "2", " ", e2e::kDown}).screens;
  }
  const console::ScreenModel& list = screens[screens.size() - 2];
  const console::ScreenModel& moved = screens.back();
  FrameCosts costs;
  window::Frame frame;
  costs.render = Time(kRenderRounds, [&](int) { window::RenderFrame(list, font, {}, frame); });

  std::vector<window::Pixel> target(static_cast<std::size_t>(kWindowWidth * kWindowHeight));
  window::SharpScaler scaler(window::kTextFrameWidth, kWindowWidth, kWindowHeight);
  std::bitset<window::kFrameHeight> all;
  all.set();
  costs.scale =
      Time(kScaleRounds, [&](int) { scaler.Scale(frame, all, target.data(), kWindowWidth); });

  window::ScreenFrame kept(font);
  kept.Update(list, {});
  costs.bar_move = Time(kRenderRounds, [&](int round) {
    const window::FrameChange change = kept.Update(round % 2 == 0 ? moved : list, {});
    scaler.Scale(kept.frame(), change.lines, target.data(), kWindowWidth);
  });
  return costs;
}

// --- The table ---

std::string Usage(const ProcessUsage& usage) {
  return std::to_string(usage.cpu_ticks) + " ticks (" + Milliseconds(usage.on_cpu) + " on CPU, " +
         std::to_string(usage.wakeups) + " wake-ups)";
}

std::string Verdict(bool pass) {
  return pass ? "PASS" : "FAIL";
}

int Run() {
  const FrameCosts frames = MeasureFrames();
  const XvfbServer server(kScreenWidth, kScreenHeight);
  const ScratchDirectory directory;
  const MenuProgram verdure = Verdure(directory.path());
  const WindowFigures window = MeasureWindow(server, directory.path());
  const ProgramFigures terminal = MeasureTerminal(verdure);
  const std::optional<ProgramFigures> dosbox = MeasureDosbox(server);
  const auto of_dosbox = [&](auto value) { return dosbox ? value(*dosbox) : std::string("-"); };

  const Clock::duration median = window.key_to_frame.Median();
  const Clock::duration p99 = window.key_to_frame.Percentile(99);
  const bool idle_pass = window.program.idle.cpu_ticks == 0 && window.idle_frames == 0;
  const bool blink_pass = window.blinking.wakeups <= kWakeUpsPerBlinkFrame * window.blink_frames;
  std::vector<std::vector<std::string>> rows = {
      {"figure", "window", "terminal", "dosbox", "target", "result"},
      {"one full frame rendered (720x400), median of " + std::to_string(kRenderRounds),
       Milliseconds(frames.render.Median()), "-", "-", "< 1 ms",
       Verdict(frames.render.Median() < kRenderTarget)},
      {"the whole window scaled (1280x960), median", Milliseconds(frames.scale.Median()), "-", "-",
       "-", "-"},
      {"bar move: frame and window brought up to date, median",
       Milliseconds(frames.bar_move.Median()), "-", "-", "-", "-"},
      {"key to presented frame, median of " + std::to_string(kTimedMoves), Milliseconds(median),
       "-", "-", "< 2 ms", Verdict(median < kKeyToFrameMedianTarget)},
      {"key to presented frame, 99th percentile", Milliseconds(p99), "-", "-", "< 8 ms",
       Verdict(p99 < kKeyToFrameP99Target)},
      {"CPU while waiting 5 s for a key, nothing blinking",
       Usage(window.program.idle) + ", " + std::to_string(window.idle_frames) + " frames",
       Usage(terminal.idle), of_dosbox([](const ProgramFigures& f) { return Usage(f.idle); }),
       "0 ticks, 0 frames", Verdict(idle_pass)},
      {"CPU while waiting 5 s for a key, a heading blinking",
       Usage(window.blinking) + ", " + std::to_string(window.blink_frames) + " frames", "-", "-",
       "<= 3 wake-ups a frame", Verdict(blink_pass)},
      {"start-up to the first frame, median of " + std::to_string(kStartUpRuns),
       Milliseconds(window.program.start_up.Median()), Milliseconds(terminal.start_up.Median()),
       of_dosbox([](const ProgramFigures& f) { return Milliseconds(f.start_up.Median()); }), "-",
       "-"},
      {"peak resident memory (VmHWM) at the list", Kilobytes(window.program.peak_kb),
       Kilobytes(terminal.peak_kb),
       of_dosbox([](const ProgramFigures& f) { return Kilobytes(f.peak_kb); }), "-", "-"},
  };
  std::printf(
      "verdure in its window (%dx%d, on Xvfb), on an 80x25 %s pseudo-terminal, and "
      "dosbox %s\n\n",
      kWindowWidth, kWindowHeight, verdure.options.term.c_str(),
      dosbox ? FirstLineOf("dpkg-query -W -f '${Version}' dosbox 2>/dev/null").c_str()
             : "(not installed)");
  PrintTable(rows,
             {"Key to presented frame: from the XTest key press to the last piece of drawing "
              "the X server reports (XDamage) for the moved bar, Down and Up in turn.",
              "Start-up: from the fork to the first drawing that shows anything but black; the "
              "terminal's to its title picture, whole, in the pseudo-terminal; dosbox's at its "
              "start on an empty drive (median of " +
                  std::to_string(kDosboxStartUpRuns) + ").",
              "dosbox's memory and processor are taken at its prompt, three seconds after its "
              "start."});
  const bool all_pass = frames.render.Median() < kRenderTarget &&
                        median < kKeyToFrameMedianTarget && p99 < kKeyToFrameP99Target &&
                        idle_pass && blink_pass;
  return all_pass ? 0 : 1;
}

}  // namespace
}  // namespace verdure::bench

int main() {
  return verdure::bench::RunBenchmark("verdure_window_bench", verdure::bench::Run);
}
