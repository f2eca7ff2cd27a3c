#pragma once

#include <QString>
#include <QStringView>

namespace NightcastKit::SearchFolding {

// The text a search compares after letter case, accents and apostrophes are set aside: lower-cased,
// decomposed with its marks dropped (é → e, ū → u), the apostrophes and the ʻokina as one ('), and the
// letters that have no decomposition spelled out (ß → ss, ø → o). Each character folds on its own, so a
// text that holds a term still holds it once both are folded.
QString fold(QStringView text);

} // namespace NightcastKit::SearchFolding
