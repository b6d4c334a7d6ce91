// SPDX-License-Identifier: GPL-3.0-or-later
// A display without a terminal, for tests: keys come from a script, and every screen the
// program waited on can be looked at afterwards.
//
// The script is a list of batches. Each time the program waits for a key, the next batch
// arrives at once, as if typed in one burst; a batch of several keys is typing ahead.
// When the program waits and the script is used up, ReadKeys throws ScriptExhausted, so
// a test ends where its keys end. A fuzz target builds the script from its input and hands
// each screen to a check instead of keeping it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/display.hpp"

namespace verdure::headless {

struct ScriptExhausted {};

class HeadlessDisplay final : public console::Display {
 public:
  explicit HeadlessDisplay(bool colour = true) : colour_(colour) {}

  // Adds one batch of keys.
  void Type(std::initializer_list<console::Key> batch);
  void TypeBatch(std::vector<console::Key> batch);
  // Adds each key as a batch of its own.
  void TypeEach(std::initializer_list<console::Key> keys);
  // Adds each byte of the CP437 text as a key of its own.
  void TypeText(std::string_view text);
  // Adds the whole CP437 text as one batch.
  void TypeAhead(std::string_view text);

  // From now on every screen shown goes to `check` and none is kept in frames(), so that
  // memory stays bounded however long the script is.
  void CheckEachScreen(std::function<void(const console::ScreenModel&)> check);

  void Show(const console::ScreenModel& model) override;
  void ReadKeys(console::KeyQueue& queue, bool wait) override;
  void Bell() override { ++bells_; }
  void Pause(std::chrono::milliseconds duration) override { pauses_.push_back(duration); }
  bool HasColour() const override { return colour_; }
  void NoteFocus(const console::Focus& focus) override { focus_ = focus; }

  // What was shown each time the program waited for a key, oldest first.
  const std::vector<console::ScreenModel>& frames() const { return frames_; }
  // The focus in force when each of frames() was shown.
  const std::vector<console::Focus>& focuses() const { return focuses_; }
  // The last focus noted.
  const console::Focus& focus() const { return focus_; }
  int bells() const { return bells_; }
  const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }
  std::size_t batches_left() const { return script_.size(); }

 private:
  bool colour_;
  std::deque<std::vector<console::Key>> script_;
  std::vector<console::ScreenModel> frames_;
  std::vector<console::Focus> focuses_;
  console::Focus focus_;
  std::function<void(const console::ScreenModel&)> check_;
  std::vector<std::chrono::milliseconds> pauses_;
  int bells_ = 0;
};

// --- Reading a model, for assertions and failure messages ---

// Row 1-25 as UTF-8 text, every cell's glyph (code 0 as a blank).
std::string RowText(const console::ScreenModel& model, int row);
// `length` cells of row 1-25 from column 1-80, as UTF-8.
std::string TextAt(const console::ScreenModel& model, int row, int column, int length);
// The raw CP437 bytes of `length` cells from row/column (1-based).
std::string BytesAt(const console::ScreenModel& model, int row, int column, int length);
console::Attribute AttributeAt(const console::ScreenModel& model, int row, int column);
// The whole screen: every row's text, then a map of its Attributes as hex runs.
std::string Dump(const console::ScreenModel& model);

}  // namespace verdure::headless
