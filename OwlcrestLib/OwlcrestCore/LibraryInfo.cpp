#include "OwlcrestLib/OwlcrestCore/LibraryInfo.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

namespace LibraryInfo {

QString aboutLine(const std::optional<QLocale>& locale)
{
    return LibraryStrings::format(OwlcrestCore::coreString(QStringLiteral("about.libraryVersion"), locale),
                                  {name.toString(), version.toString(), build.toString()});
}

} // namespace LibraryInfo
