// The "About" entry of the "?" menu: the maker's window, modal. The main
// window takes no input until it closes; its timers keep running meanwhile.

#include "about/about_window.h"
#include "desktop/form1.h"

namespace borvantia {

void Form1::About_Click()
{
    FrmAbout about(platform_, this);
    about.exec();
}

}  // namespace borvantia
