// The business clock: permit expiries, inspections and the congratulation.

#include "core/form1.h"

namespace borvantia {

void Form1::Timer4_Timer() {}

}  // namespace borvantia
