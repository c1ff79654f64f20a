#pragma once

namespace cookiora {

class Program;

// The first step of start-up. When another copy of the program already runs
// for this user, tells the user so, ends the program through QuitProgram and
// returns true; otherwise returns false and start-up goes on. The running
// copy is left alone.
bool refuseSecondCopy(Program& program);

} // namespace cookiora
