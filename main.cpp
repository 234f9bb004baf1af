/*
 * Builds the Qt application, links platform and form both ways, loads the form, then runs events.
 */
#include <QApplication>

#include "core/form1.h"
#include "core/qt_platform.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    borvantia::installAppDefaults(app);
    borvantia::QtPlatform platform;
    borvantia::Form1 form(platform);
    platform.setWindow(&form);
    form.Form_Load();
    return app.exec();
}
