/*
 * Builds the library's localized credit line: the name, version and build go into the looked-up
 * text as arguments 1, 2 and 3.
 */
#include "OwlcrestLib/OwlcrestCore/LibraryInfo.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

using namespace Qt::StringLiterals;

namespace LibraryInfo {

QString aboutLine(const std::optional<QLocale>& locale)
{
    return LibraryStrings::format(OwlcrestCore::coreString(u"about.libraryVersion"_s, locale),
                                  {name.toString(), version.toString(), build.toString()});
}

} // namespace LibraryInfo
