#pragma once

#include "NightcastKit/catalog/Catalog.h"

#include <QString>

// Country names in the user's language, from ICU's display names: the catalog keeps English names (and
// searches them), and shows each country as the chosen language writes it ("Vereinigte Staaten").
namespace NightcastKit::CountryNames {

// The country's name in `language` ("de"), or its catalog name when it has no code or ICU has no name.
QString displayName(const Country& country, const QString& language);

// The same in the language the translations were installed for.
QString displayName(const Country& country);

} // namespace NightcastKit::CountryNames
