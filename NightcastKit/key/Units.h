#pragma once

namespace NightcastKit {

// The unit system a site's chart and colour key are written in.
enum class Units
{
    imperial,
    metric,
};

} // namespace NightcastKit
