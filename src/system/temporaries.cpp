// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/temporaries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>

namespace verdure::system {
namespace {

// Makes files, folders and hard links and records each in a list, so that the destructor or a
// signal handler can remove those not yet forgotten. The creating methods all go through Make, and
// the handler reaches the same list through a global pointer. The list changes only while the
// calling thread blocks the three signals, so a handler there never walks a half-changed vector.
constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kFreshNameTries = 100;

// The registry the handler reads; it changes only while the signals are held.
std::atomic<const Temporaries*> active_registry{nullptr};

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kEndingSignals) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

Temporaries::Temporaries() : random_(std::random_device{}()) {
  active_registry = this;
  struct sigaction action {};
  action.sa_handler = &Temporaries::RemoveAndEnd;
  // Blocks the other two signals as well while the handler runs, so that a second one cannot
  // interrupt the removal.
  action.sa_mask = EndingSignals();
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &former_actions_[i]);
    // A signal the caller ignores (nohup) stays ignored.
    if (former_actions_[i].sa_handler == SIG_IGN) continue;
    caught_[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

Temporaries::~Temporaries() {
  RemoveAll();
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    // An ignored signal was never replaced, so there is nothing to put back.
    if (caught_[i]) sigaction(kEndingSignals[i], &former_actions_[i], nullptr);
  }
  active_registry = nullptr;
}

void Temporaries::RemoveAndEnd(int signal) {
  if (const Temporaries* registry = active_registry) registry->RemoveHeld();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal, &default_action, nullptr);
  raise(signal);  // held until the handler returns, then it ends the program
}

void Temporaries::RemoveHeld() const {
  // Newest first, so that files go before the folder made to hold them: AT_REMOVEDIR fails on a
  // folder that is not empty.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    unlinkat(entry->folder, entry->name.data(), entry->is_folder ? AT_REMOVEDIR : 0);
  }
}

std::string Temporaries::FreshName(const std::string& prefix) {
  // Both bounds are inclusive: 62 characters give indexes 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name = prefix;
  for (int i = 0; i < 8; ++i) name += kNameCharacters[pick(random_)];
  return name;
}

int Temporaries::Make(Kind kind, int folder, const std::string& name, int from) {
  Entry entry{.folder = folder, .is_folder = kind == Kind::kFolder, .name = {}};
  // The array must keep room for the final zero: with NAME_MAX at 255, a name of 255 bytes fits
  // and one of 256 is refused.
  if (name.size() >= entry.name.size()) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::copy(name.begin(), name.end(), entry.name.begin());
  // Covers both the creation and the push_back; a signal between them would leave something on
  // disk that the handler does not know of.
  const HeldSignals held;
  int made = -1;
  switch (kind) {
    case Kind::kFile:
      made = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      break;
    case Kind::kFolder:
      made = mkdirat(folder, name.c_str(), 0700);
      break;
    case Kind::kLink:
      made = linkat(from, name.c_str(), folder, name.c_str(), 0);
      break;
  }
  if (made >= 0) entries_.push_back(entry);
  return made;
}

int Temporaries::CreateFreshFile(int folder, const std::string& prefix, std::string& name) {
  for (int tries = 0; tries < kFreshNameTries; ++tries) {
    name = FreshName(prefix);
    const int file = Make(Kind::kFile, folder, name);
    // Only a name already taken is worth another try; any other error would recur, so it goes to
    // the caller with errno as Make left it.
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

int Temporaries::CreateFile(int folder, const std::string& name) {
  return Make(Kind::kFile, folder, name);
}

bool Temporaries::CreateFreshFolder(int folder, const std::string& prefix, std::string& name) {
  for (int tries = 0; tries < kFreshNameTries; ++tries) {
    name = FreshName(prefix);
    if (Make(Kind::kFolder, folder, name) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool Temporaries::Link(int from, const std::string& name, int to) {
  return Make(Kind::kLink, to, name, from) == 0;
}

void Temporaries::Forget(int folder, const std::string& name) {
  const HeldSignals held;
  std::erase_if(entries_, [&](const Entry& entry) {
    // Compared up to the first zero, as the array is padded with zeros.
    return entry.folder == folder && name == entry.name.data();
  });
}

void Temporaries::ForgetAll() {
  const HeldSignals held;
  entries_.clear();
}

void Temporaries::RemoveAll() {
  const HeldSignals held;
  RemoveHeld();
  entries_.clear();
}

HeldSignals::HeldSignals() {
  const sigset_t signals = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, &former_mask_);
}

HeldSignals::~HeldSignals() {
  // Restores the earlier mask rather than unblocking, so an inner hold that ends leaves the
  // signals blocked for the outer one.
  pthread_sigmask(SIG_SETMASK, &former_mask_, nullptr);
}

}  // namespace verdure::system
