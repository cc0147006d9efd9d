// SPDX-License-Identifier: GPL-3.0-or-later
// Names of new files that nobody can guess, from the system's random source.
#pragma once

#include <cstddef>
#include <string>

namespace ovrinda {

// `length` letters and digits; throws FileError when the random source fails.
std::string unpredictableSuffix(std::size_t length);

} // namespace ovrinda
