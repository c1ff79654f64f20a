#pragma once

// The fortune catalogue and the draw (module modFortunrCookies).

#include <QString>
#include <QtGlobal>

namespace cookiora {

class Program;

namespace modFortunrCookies {

constexpr int fortuneCount = 156;

// The fortune of the given number, 0 to 155.
QString fortune(int number);

// The fortune number for a random value 0 <= r < 1: floor(r * 156) in single
// precision, so 0 to 155.
qint16 drawFortuneNumber(float r);

// Writes the fortune numbered intFortuneNumber into the fortune window's
// label, creating that window hidden if needed. A number outside 0 to 155
// leaves the label as it was.
void ShowFortune(Program& program, qint16 intFortuneNumber);

} // namespace modFortunrCookies
} // namespace cookiora
