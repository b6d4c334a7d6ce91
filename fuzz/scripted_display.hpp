// A display for fuzzing: the keys come from batches built at run time from the fuzz
// input, and every screen the program waits on goes to a check instead of being kept, so
// memory stays bounded however long a run is.
//
// As on the headless display of the tests, each wait for a key receives the next batch at
// once (a batch of several keys is typing ahead), and a wait after the last batch throws
// console::ScriptExhausted, which ends the run.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "console/display.hpp"
#include "console/headless_display.hpp"

namespace verdure::fuzz {

class ScriptedDisplay final : public console::Display {
 public:
  using Check = std::function<void(const console::ScreenModel&)>;

  explicit ScriptedDisplay(Check check = {}) : check_(std::move(check)) {}

  void AddBatch(std::vector<console::Key> batch) { script_.push_back(std::move(batch)); }
  std::size_t batches_left() const { return script_.size(); }

  void Show(const console::ScreenModel& model) override {
    if (check_) check_(model);
  }
  void ReadKeys(console::KeyQueue& queue, bool wait) override {
    if (!wait) return;
    if (script_.empty()) throw console::ScriptExhausted{};
    queue.insert(queue.end(), script_.front().begin(), script_.front().end());
    script_.pop_front();
  }
  void Bell() override {}
  void Pause(std::chrono::milliseconds) override {}
  bool HasColour() const override { return true; }

 private:
  Check check_;
  std::deque<std::vector<console::Key>> script_;
};

}  // namespace verdure::fuzz
