// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics and About windows and the help command.
#include "game.h"
#include "spoken_news.h"

namespace ovrinda {

void Game::Estadisticas1Click() {
    ReadStatsFile(state_.Stats, files_.config);
    stats_.Estadisticas.showModal();
}

void Game::EstadisticasButton1Click() {
    stats_.Image1.loadFromFile(files_.background);
    ReadStatsFile(statsWindowLines_, files_.config);
    Label* values[] = {
#define OVRINDA_ADDRESS_OF(name) &stats_.name,
        OVRINDA_STATS_VALUE_LABELS(OVRINDA_ADDRESS_OF)
#undef OVRINDA_ADDRESS_OF
    };
    for (std::size_t line = 0; line < statsWindowLines_.size(); ++line)
        values[line]->setCaption(statsWindowLines_[line]);
    stats_.Estadisticas.announce(spokenStatistics(stats_));
}

void Game::Acercade1Click() {
    about_.Acerca.showModal();
}

void Game::AcercaFormShow() {
    about_.Image1.loadFromFile(files_.background);
    about_.Image2.loadFromFile(files_.emblem);
}

void Game::Ayuda2Click() {
    help_.showContents(files_.help);
}

} // namespace ovrinda
