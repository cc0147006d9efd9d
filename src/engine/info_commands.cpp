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
    // Fills the window's own copy, so showing the figures leaves state_.Stats, which countOutcome
    // passes on, as it was.
    ReadStatsFile(statsWindowLines_, files_.config);
    for (const StatsValue& value : statsValues)
        statsLabelNamed(stats_, value.valueLabel).setCaption(statsWindowLines_.at(value.line - 1));
    // Comes after the loop because the spoken text is built from the form the loop fills.
    stats_.Estadisticas.announce(spokenStatistics(stats_));
}

void Game::Acercade1Click() {
    about_.Acerca.showModal();
}

void Game::AcercaFormShow() {
    about_.Acerca.announce(spokenAbout(about_));
    about_.Image1.loadFromFile(files_.background);
    about_.Image2.loadFromFile(files_.emblem);
}

void Game::Ayuda2Click() {
    help_.showContents(files_.help);
}

} // namespace ovrinda
