// Temporary: replaced by the terminal back end.
#include "console/terminal_display.hpp"
namespace verdure::console {
// Defined, though empty, because unique_ptr needs the complete type where the constructor and
// destructor are compiled.
struct TerminalDisplay::State {};
// Construction always throws, so the members below never run on an object.
TerminalDisplay::TerminalDisplay() { throw TerminalUnavailable("terminal back end not built yet"); }
TerminalDisplay::~TerminalDisplay() = default;
void TerminalDisplay::Show(const ScreenModel&) {}
void TerminalDisplay::ReadKeys(KeyQueue&, bool) {}
void TerminalDisplay::Bell() {}
void TerminalDisplay::Pause(std::chrono::milliseconds) {}
bool TerminalDisplay::HasColour() const { return false; }
}
