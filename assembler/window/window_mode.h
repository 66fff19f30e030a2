// A start without arguments: the main window, the run it asks for, the
// progress window until the user ends the program. Returns the exit code.
#pragma once

namespace tamselo {

int RunWindowMode();

} // namespace tamselo
