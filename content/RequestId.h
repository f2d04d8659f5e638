#pragma once

#include <cstdint>

namespace roadkiosk {

// Names one background read or one picture slot; never reused within a run.
using RequestId = std::uint64_t;

// Counts screen visits; every entry of a position begins a new one.
using VisitNumber = std::uint64_t;

} // namespace roadkiosk
