// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/key_script.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "headless/headless_display.hpp"
#include "shell/program.hpp"

namespace verdure::e2e {
namespace {

namespace fs = std::filesystem;

// The headless display with the screen kept at every wait: the Console shows its model
// just before it blocks for a key, so the screen last shown is the one the user waits on.
class WaitRecorder final : public console::Display {
 public:
  WaitRecorder(headless::HeadlessDisplay& keys, HeadlessRun& run) : keys_(keys), run_(run) {}

  void Show(const console::ScreenModel& model) override {
    keys_.Show(model);
    shown_ = model;
  }
  // The screen is recorded before the call is passed on, because that call may throw
  // ScriptExhausted and the last screen would be lost. A read that doesn't wait records nothing.
  // The three lists grow together, so one index fits them all.
  void ReadKeys(console::KeyQueue& queue, bool wait) override {
    if (wait) {
      run_.screens.push_back(shown_);
      run_.focuses.push_back(focus_);
      // The exchange resets the sum: after pauses of 200 and 300 ms this wait records 500, and the
      // next records 0 if none comes between.
      run_.pauses.push_back(std::exchange(paused_, {}));
    }
    keys_.ReadKeys(queue, wait);
  }
  void Bell() override { keys_.Bell(); }
  void Pause(std::chrono::milliseconds duration) override {
    paused_ += duration;
    keys_.Pause(duration);
  }
  bool HasColour() const override { return keys_.HasColour(); }
  // The focus stays until another is noted, so a wait without a new one records the earlier focus
  // again.
  void NoteFocus(const console::Focus& focus) override { focus_ = focus; }

 private:
  headless::HeadlessDisplay& keys_;
  HeadlessRun& run_;
  console::ScreenModel shown_;
  console::Focus focus_;
  std::chrono::milliseconds paused_{};
};

}  // namespace

Step::Step(const char* text) {
  const cp437::Utf8Decoding decoded = cp437::FromUtf8(text);
  // An empty text is refused too, since a step must type at least one key.
  if (decoded.bad_at || decoded.bytes.empty()) {
    throw std::invalid_argument(std::string("not a step of code page 437 keys: ") + text);
  }
  for (char byte : decoded.bytes) {
    keys.push_back(console::Key::Char(static_cast<std::uint8_t>(byte)));
  }
}

Step::Step(console::Key key) : keys{key} {}

std::string Step::Describe() const {
  std::string out;
  for (const console::Key key : keys) {
    // Tested first, since an extended key has no character to print. RETURN, code 13, falls to the
    // next branch and reads "<13>".
    if (key.IsExtended()) {
      out += "<scan " + std::to_string(key.scan_code) + ">";
    } else if (key.character < 0x20) {
      out += "<" + std::to_string(key.character) + ">";
    } else {
      out += cp437::ToUtf8(std::string(1, static_cast<char>(key.character)));
    }
  }
  return "\"" + out + "\"";
}

Script Repeat(const Step& step, int count) {
  // The count must not be negative, as the cast would make it huge; zero gives an empty script.
  return Script(static_cast<std::size_t>(count), step);
}

Script operator+(Script first, const Script& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

HeadlessRun RunHeadless(const Script& script) {
  headless::HeadlessDisplay keys;
  // Every step is queued before the program starts, one batch for each.
  for (const Step& step : script) keys.TypeBatch(step.keys);
  HeadlessRun run;
  WaitRecorder recorder(keys, run);
  console::Console console(recorder);
  try {
    // Set only when the program returns by itself; if the keys run out first, exit_status stays
    // empty.
    run.exit_status = shell::RunProgram(console);
  } catch (const headless::ScriptExhausted&) {
    // The program waits after the last step: the screen it waits on is the last one.
  }
  run.bells = keys.bells();
  return run;
}

void CopyBundledData(const fs::path& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(VERDURE_DATA_BUILT_DIR)) {
    fs::copy_file(entry.path(), directory / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace verdure::e2e
