// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window on SDL's offscreen video driver, in this process: key and text events as the
// window system sends them reach the Console as the PC's keys, closing the window ends the
// program, a resized window keeps the frame's shape, and the bell's sound device is open only
// while it sounds.
#include "window/window_display.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "datafiles/title_picture.hpp"
#include "frame/sharp_scaler.hpp"
#include "harness/key_script.hpp"
#include "harness/psf_fixture.hpp"
#include "harness/temp_dir.hpp"
#include "shell/program.hpp"

namespace verdure::window {
namespace {

using console::Key;
using namespace std::chrono_literals;

class WindowDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // Keys that the Console has once the events have come.
  std::vector<Key> KeysAfter(const std::vector<SDL_Event>& events) {
    for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    std::vector<Key> keys;
    while (const std::optional<Key> key = console.PollKey()) keys.push_back(*key);
    return keys;
  }

  WindowDisplay display{test::RendererFont()};
  console::Console console{display};
};

SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym = {.scancode = scancode, .sym = symbol, .mod = modifiers, .unused = 0};
  return event;
}

SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode symbol) {
  SDL_Event event = KeyDown(scancode, symbol);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
  return event;
}

// A key press as X11 sends it: the key, then the text it makes.
std::vector<SDL_Event> Typed(SDL_Scancode scancode, SDL_Keycode symbol, const char* text,
                             Uint16 modifiers = KMOD_NONE) {
  return {KeyDown(scancode, symbol, modifiers), Text(text), KeyUp(scancode, symbol)};
}

constexpr Key Char(std::uint8_t code) {
  return Key::Char(code);
}
constexpr Key Scan(std::uint8_t scan) {
  return Key::Extended(scan);
}

struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Key> keys;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

const KeyCase kKeyCases[] = {
    {"Letter", Typed(SDL_SCANCODE_A, 'a', "a"), {Char('a')}},
    {"ShiftedLetter", Typed(SDL_SCANCODE_A, 'a', "A", KMOD_LSHIFT), {Char('A')}},
    {"Space", Typed(SDL_SCANCODE_SPACE, ' ', " "), {Char(' ')}},
    {"AccentedLetter", Typed(SDL_SCANCODE_APOSTROPHE, 0xE0, "à"), {Char(0x85)}},
    {"AltGrMakesText", Typed(SDL_SCANCODE_SEMICOLON, 0xF2, "@", KMOD_RALT), {Char('@')}},
    {"OutsideCodePage437", Typed(SDL_SCANCODE_E, 'e', "€", KMOD_RALT), {}},
    {"TextOfSeveralCharacters", {Text("é€£")}, {Char(0x82), Char(0x9C)}},
    {"Return", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {Char(13)}},
    {"KeypadEnter", {KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {Char(13)}},
    {"Escape", {KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {Char(27)}},
    {"Backspace", {KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {Char(8)}},
    {"Tab", Typed(SDL_SCANCODE_TAB, SDLK_TAB, "\t"), {Char(9)}},
    {"ShiftTab", {KeyDown(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {Scan(15)}},
    {"CtrlC", Typed(SDL_SCANCODE_C, 'c', "c", KMOD_LCTRL), {Char(3)}},
    {"CtrlA", {KeyDown(SDL_SCANCODE_A, 'a', KMOD_RCTRL)}, {Char(1)}},
    {"CtrlZ", {KeyDown(SDL_SCANCODE_Z, 'z', KMOD_LCTRL)}, {Char(26)}},
    // The layout's letter, where the key stands elsewhere (the A of a French keyboard)...
    {"CtrlWithTheLayoutsLetter", {KeyDown(SDL_SCANCODE_Q, 'a', KMOD_LCTRL)}, {Char(1)}},
    // ... and the key's place, where the layout has no Latin letters (a Russian с).
    {"CtrlWithTheKeysPlace", {KeyDown(SDL_SCANCODE_C, 0x0441, KMOD_LCTRL)}, {Char(3)}},
    {"CtrlWithADigitIsNoKey", Typed(SDL_SCANCODE_1, '1', "1", KMOD_LCTRL), {}},
    {"Up", {KeyDown(SDL_SCANCODE_UP, SDLK_UP)}, {Scan(72)}},
    {"Down", {KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN)}, {Scan(80)}},
    {"Left", {KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT)}, {Scan(75)}},
    {"Right", {KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, {Scan(77)}},
    {"Home", {KeyDown(SDL_SCANCODE_HOME, SDLK_HOME)}, {Scan(71)}},
    {"End", {KeyDown(SDL_SCANCODE_END, SDLK_END)}, {Scan(79)}},
    {"PageUp", {KeyDown(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP)}, {Scan(73)}},
    {"PageDown", {KeyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)}, {Scan(81)}},
    {"Insert", {KeyDown(SDL_SCANCODE_INSERT, SDLK_INSERT)}, {Scan(82)}},
    {"Delete", Typed(SDL_SCANCODE_DELETE, SDLK_DELETE, "\x7F"), {Scan(83)}},
    {"F1", {KeyDown(SDL_SCANCODE_F1, SDLK_F1)}, {Scan(59)}},
    {"F10", {KeyDown(SDL_SCANCODE_F10, SDLK_F10)}, {Scan(68)}},
    {"AltLetter", Typed(SDL_SCANCODE_Q, 'q', "q", KMOD_LALT), {Scan(16)}},
    {"AltM", {KeyDown(SDL_SCANCODE_M, 'm', KMOD_LALT)}, {Scan(50)}},
    {"AltDigit", Typed(SDL_SCANCODE_1, '1', "1", KMOD_LALT), {Scan(120)}},
    {"AltZero", {KeyDown(SDL_SCANCODE_0, '0', KMOD_LALT)}, {Scan(129)}},
    {"KeypadDigitWithNumLock", Typed(SDL_SCANCODE_KP_7, SDLK_KP_7, "7", KMOD_NUM), {Char('7')}},
    {"KeypadPointWithNumLock",
     Typed(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, ".", KMOD_NUM),
     {Char('.')}},
    {"KeypadHomeWithoutNumLock", {KeyDown(SDL_SCANCODE_KP_7, SDLK_KP_7)}, {Scan(71)}},
    {"KeypadDownWithoutNumLock", {KeyDown(SDL_SCANCODE_KP_2, SDLK_KP_2)}, {Scan(80)}},
    {"KeypadCentreWithoutNumLock", {KeyDown(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {Scan(76)}},
    {"KeypadDeleteWithoutNumLock", {KeyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)}, {Scan(83)}},
    {"KeypadPlus", Typed(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, "+", KMOD_NUM), {Char('+')}},
    {"KeypadMinus", Typed(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, "-"), {Char('-')}},
    {"F11IsTheWindows", {KeyDown(SDL_SCANCODE_F11, SDLK_F11)}, {}},
    {"AltEnterIsTheWindows", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}},
    // After a key taken whole, the next press's text counts again.
    {"KeysInARow",
     {KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN), KeyUp(SDL_SCANCODE_DOWN, SDLK_DOWN), Text("m"),
      KeyDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL), Text("c"), KeyDown(SDL_SCANCODE_S, 's'), Text("s")},
     {Scan(80), Char('m'), Char(3), Char('s')}},
};

class WindowKeysTest : public WindowDisplayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeysTest, ReachTheConsoleAsThePcsKeys) {
  EXPECT_EQ(KeysAfter(GetParam().events), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& test) { return std::string(test.param.name); });

SDL_Event WindowClose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return event;
}

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

// Closing the window ends the program as leaving from the main menu does, on the title
// picture, in a pause, or at a list; but never as a success during a fatal error report.
TEST_F(WindowDisplayTest, ClosingTheWindowEndsTheProgram) {
  const ::verdure::test::TempWorkingDirectory directory;
  e2e::CopyBundledData(directory.path());
  for (SDL_Event close : {WindowClose(), Quit()}) {
    SDL_PushEvent(&close);
    EXPECT_EQ(shell::RunProgram(console), 0);
  }
  SDL_Event close = WindowClose();
  SDL_PushEvent(&close);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(display.Pause(10s), console::ProgramEnd);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // The title picture missing: the start-up ends in the fatal error report.
  std::filesystem::remove(datafiles::kTitlePictureFile);
  SDL_PushEvent(&close);
  EXPECT_EQ(shell::RunProgram(console), 1);
}

// Whatever the window's shape, the frame fills the largest 4:3 rectangle, centred on black.
TEST_F(WindowDisplayTest, AResizedWindowKeepsTheFramesShape) {
  console.SetColours(console::kWhite, console::kBlue);
  console.ClearScreen();
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1000, 600}, Size{700, 900}, Size{1280, 960}}) {
    SDL_SetWindowSize(display.sdl_window(), size.width, size.height);
    EXPECT_FALSE(console.PollKey().has_value());  // the resize is handled while keys are read
    SDL_Surface* surface = SDL_GetWindowSurface(display.sdl_window());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, size.width);
    ASSERT_EQ(surface->h, size.height);
    const Placement placed = PlaceFrame(size.width, size.height);
    const auto pixel = [&](int x, int y) {
      Uint8 red = 0, green = 0, blue = 0;
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &red, &green,
                 &blue);
      return console::Rgb{red, green, blue};
    };
    const console::Rgb blue = console::kPalette[console::kBlue];
    const console::Rgb black = console::kPalette[console::kBlack];
    for (int y = 0; y < size.height; y += 7) {
      for (int x = 0; x < size.width; x += 7) {
        const bool inside = x >= placed.x && x < placed.x + placed.width && y >= placed.y &&
                            y < placed.y + placed.height;
        ASSERT_EQ(pixel(x, y), inside ? blue : black)
            << x << "," << y << " in " << size.width << "x" << size.height;
      }
    }
  }
}

TEST_F(WindowDisplayTest, TheBellsDeviceIsOpenOnlyWhileItSounds) {
  display.Bell();
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  display.Pause(800ms);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace verdure::window
