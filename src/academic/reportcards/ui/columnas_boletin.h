#pragma once
// The columns the report cards share, in twips.

namespace kalmeo::academic {

// Where the names of subjects and workshops end: a little before the first grade column at 3650.
inline constexpr double kFinColumnaNombre = 3600;

}  // namespace kalmeo::academic
