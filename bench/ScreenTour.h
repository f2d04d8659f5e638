#pragma once

#include "nav/ScreenCatalogue.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace roadkiosk::bench {

// A screen with a setup, and the show command that comes to rest on it.
struct TourStop {
    std::size_t position; // from 1, as the display counts
    QString show;
};

// Every position with a setup, in timeline order. One without a label of its own is reached by
// playing from the nearest labelled position before it, through positions without a setup.
inline std::vector<TourStop> screenTour(const ScreenCatalogue& catalogue)
{
    std::vector<TourStop> stops;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (!catalogue.at(i).setup)
            continue;
        std::size_t from = i;
        while (catalogue.at(from).label.empty() && from > 0 && !catalogue.at(from - 1).setup)
            --from;
        const Position& shown = catalogue.at(from);
        if (shown.label.empty())
            continue; // cannot be reached by a label
        stops.push_back({i + 1, QString("show %1 \"%2\" play")
                                    .arg(QString::fromStdString(shown.label), QString::fromStdString(shown.scene))});
    }
    return stops;
}

} // namespace roadkiosk::bench
