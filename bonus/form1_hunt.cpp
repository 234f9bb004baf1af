// The symbol hunt.

#include "core/form1.h"

namespace borvantia {

void Form1::BonusCasuale(int16_t, int16_t, int16_t, int16_t) {}
void Form1::Timer3_Timer() {}
void Form1::Casuale_MouseDown(int, int, float, float) {}

}  // namespace borvantia
