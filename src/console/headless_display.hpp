// A display without a terminal, for tests: keys come from a script, and every screen the
// program waited on can be looked at afterwards.
//
// The script is a list of batches. Each time the program waits for a key, the next batch
// arrives at once, as if typed in one burst; a batch of several keys is typing ahead.
// When the program waits and the script is used up, ReadKeys throws ScriptExhausted, so
// a test ends where its keys end.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/display.hpp"

namespace verdure::console {

struct ScriptExhausted {};

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(bool colour = true) : colour_(colour) {}

  // Adds one batch of keys.
  void Type(std::initializer_list<Key> batch);
  // Adds each key as a batch of its own.
  void TypeEach(std::initializer_list<Key> keys);
  // Adds each byte of the CP437 text as a key of its own.
  void TypeText(std::string_view text);
  // Adds the whole CP437 text as one batch.
  void TypeAhead(std::string_view text);

  void Show(const ScreenModel& model) override;
  void ReadKeys(KeyQueue& queue, bool wait) override;
  void Bell() override { ++bells_; }
  void Pause(std::chrono::milliseconds duration) override { pauses_.push_back(duration); }
  bool HasColour() const override { return colour_; }

  // What was shown each time the program waited for a key, oldest first.
  const std::vector<ScreenModel>& frames() const { return frames_; }
  int bells() const { return bells_; }
  const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }
  std::size_t batches_left() const { return script_.size(); }

 private:
  bool colour_;
  std::deque<std::vector<Key>> script_;
  std::vector<ScreenModel> frames_;
  std::vector<std::chrono::milliseconds> pauses_;
  int bells_ = 0;
};

// --- Reading a model, for assertions and failure messages ---

// Row 1-25 as UTF-8 text, every cell's glyph (code 0 as a blank).
std::string RowText(const ScreenModel& model, int row);
// `length` cells of row 1-25 from column 1-80, as UTF-8.
std::string TextAt(const ScreenModel& model, int row, int column, int length);
// The raw CP437 bytes of `length` cells from row/column (1-based).
std::string BytesAt(const ScreenModel& model, int row, int column, int length);
Attribute AttributeAt(const ScreenModel& model, int row, int column);
// The whole screen: every row's text, then a map of its Attributes as hex runs.
std::string Dump(const ScreenModel& model);

}  // namespace verdure::console
