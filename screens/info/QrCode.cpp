#include "screens/info/QrCode.h"

#include <qrcodegen/qrcodegen.hpp>

namespace roadkiosk {

std::vector<std::string> qrCodeRows(std::string_view address)
{
    std::vector<std::string> rows;
    try {
        const auto code = qrcodegen::QrCode::encodeText(std::string(address).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
        for (int y = 0; y < code.getSize(); ++y) {
            std::string row;
            for (int x = 0; x < code.getSize(); ++x)
                row += code.getModule(x, y) ? '1' : '0';
            rows.push_back(std::move(row));
        }
    } catch (const qrcodegen::data_too_long&) {
        rows.clear(); // an address too long for a code shows as text only
    }
    return rows;
}

std::string qrCodePath(const std::vector<std::string>& rows)
{
    // One rectangle per run of dark modules in a row: a few hundred subpaths, drawn as one shape.
    std::string path;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        for (std::size_t x = 0; x < row.size();) {
            if (row[x] != '1') {
                ++x;
                continue;
            }
            std::size_t end = x;
            while (end < row.size() && row[end] == '1')
                ++end;
            const std::string run = std::to_string(end - x);
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "M" + std::string.
            path += 'M';
            path += std::to_string(x);
            path += ' ';
            path += std::to_string(y);
            path += 'h';
            path += run;
            path += "v1h-";
            path += run;
            path += 'z';
            x = end;
        }
    }
    return path;
}

} // namespace roadkiosk
