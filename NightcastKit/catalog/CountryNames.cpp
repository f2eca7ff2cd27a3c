#include "NightcastKit/catalog/CountryNames.h"

#include "NightcastKit/Translations.h"

#include <QHash>
#include <QMutex>
#include <unicode/uloc.h>

using namespace Qt::StringLiterals;

namespace NightcastKit::CountryNames {

namespace {

QString lookUp(const QString& code, const QString& language)
{
    // A locale of the country alone ("_DE"): ICU names its region, in the display locale's words.
    const QByteArray locale = "_" + code.toLatin1();
    const QByteArray display = language.toLatin1();
    UChar name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayCountry(locale.constData(), display.constData(), name,
                                                  int32_t(std::size(name)), &status);
    // ICU answers with the code itself where it has no name; the catalog's name reads better then.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return {};
    const QString result = QString(reinterpret_cast<const QChar*>(name), length);
    return result == code ? QString() : result;
}

} // namespace

QString displayName(const Country& country, const QString& language)
{
    if (country.code.isEmpty())
        return country.name;
    // The picker and the lists ask for the same few names often; ICU's look-up is worth keeping.
    static QMutex mutex;
    static QHash<QString, QString> cache;
    const QString key = country.code + u'/' + language;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = cache.constFind(key); found != cache.cend())
            return found->isEmpty() ? country.name : *found;
    }
    const QString name = lookUp(country.code, language);
    const QMutexLocker lock(&mutex);
    cache.insert(key, name);
    return name.isEmpty() ? country.name : name;
}

QString displayName(const Country& country)
{
    return displayName(country, Translations::language());
}

} // namespace NightcastKit::CountryNames
