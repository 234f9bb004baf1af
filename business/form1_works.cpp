// The status panel of one property and its maintenance works.

#include "core/form1.h"

namespace borvantia {

void Form1::buildStatusPanel() {}
void Form1::openStatusPanel(int) {}
void Form1::ImmButton_Click(int) {}

}  // namespace borvantia
