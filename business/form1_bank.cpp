// The bank account panel.

#include "core/form1.h"

namespace borvantia {

void Form1::buildBankPanel() {}
void Form1::ContoBanca_Click() {}
void Form1::ButBanca_Click(int) {}

}  // namespace borvantia
