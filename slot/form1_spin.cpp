// The lever, the reels and the hold toggles.

#include "core/form1.h"

namespace borvantia {

void Form1::Lancio_Change() {}
void Form1::Timer1_Timer() {}
void Form1::LabHOLD_Click(int) {}

}  // namespace borvantia
