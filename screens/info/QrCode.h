#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// The QR code of an address, one text per module row, '1' dark and '0' light; empty if it cannot
// be encoded.
std::vector<std::string> qrCodeRows(std::string_view address);

// Those rows as one SVG path in module units: a closed rectangle per run of dark modules.
std::string qrCodePath(const std::vector<std::string>& rows);

} // namespace roadkiosk
