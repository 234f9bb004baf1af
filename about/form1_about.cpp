// The "About" entry of the "?" menu.

#include "core/form1.h"

namespace borvantia {

void Form1::Aboutj_Click() {}

}  // namespace borvantia
