// The message ticker under the board.

#include "core/form1.h"

namespace borvantia {

void Form1::PrintScroll(const QString &, int32_t, int16_t) {}
void Form1::Timer2_Timer() {}

}  // namespace borvantia
