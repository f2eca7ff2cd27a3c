#include "Nightcast_Monitor/commands/MenuTitles.h"

namespace NightcastMonitor {

QString MenuTitles::file()
{
    return tr("&File");
}

QString MenuTitles::edit()
{
    return tr("&Edit");
}

QString MenuTitles::view()
{
    return tr("&View");
}

QString MenuTitles::help()
{
    return tr("&Help");
}

} // namespace NightcastMonitor
