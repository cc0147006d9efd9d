// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_news.h"

#include "spoken.h"

#include <algorithm>

namespace ovrinda {

std::string spokenNotebookRow(const GameState& state, Language language, NotebookSide side,
                              int turn) {
    const NotebookView notebook =
        side == NotebookSide::Player ? state.playerNotebook() : state.pcNotebook();
    const Score score = notebook.scores[turn];
    return spokenRow(language, side, turn, notebook.attempts[turn].text(state.Digits),
                     score.muertos, score.heridos);
}

std::string spokenPcGuess(const GameState& state, Language language, int turn) {
    return spokenGuess(language, turn, state.PcAttempts[turn].text(state.Digits));
}

void nameNotebookRows(MainForm& main, const GameState& state, Language language) {
    const int playerRows = std::min(main.ListBox2.count(), state.PlayerScores.rows());
    for (int row = 0; row < playerRows; ++row)
        main.ListBox2.setItemName(
            row, spokenNotebookRow(state, language, NotebookSide::Player, row + 1));
    const int pcRows = std::min(main.ListBox1.count(), state.PcScores.rows());
    for (int row = 0; row < pcRows; ++row)
        main.ListBox1.setItemName(
            row, spokenNotebookRow(state, language, NotebookSide::Computer, row + 1));
    if (main.ListBox3.count() > 0 && state.Turn >= 1 && state.Turn <= state.PcAttempts.rows())
        main.ListBox3.setItemName(0, spokenPcGuess(state, language, state.Turn));
}

std::string spokenField(const MainForm& main, const Edit& field) {
    if (!field.hasFocus())
        return "";
    const struct {
        const Edit& field;
        const Label& name;
    } names[] = {
        {main.minumer1, main.Label3},
        {main.sunumero1, main.Label14},
        {main.muertu, main.Label6},
        {main.heritu, main.Label7},
    };
    for (const auto& [shown, name] : names)
        if (&shown == &field)
            return field.text().empty() ? name.caption() : name.caption() + " " + field.text();
    return "";
}

std::string spokenStatistics(const StatsForm& stats) {
    struct Column {
        const Label& heading;
        const Label* rows[5][2]; // the row's name, its value
    };
    const Column columns[] = {
        {stats.Label1,
         {{&stats.Label3, &stats.Label11},
          {&stats.Label4, &stats.Label12},
          {&stats.Label5, &stats.Label13},
          {&stats.Label6, &stats.Label14},
          {&stats.Label19, &stats.Label20}}},
        {stats.Label2,
         {{&stats.Label7, &stats.Label15},
          {&stats.Label8, &stats.Label16},
          {&stats.Label9, &stats.Label17},
          {&stats.Label10, &stats.Label18},
          {&stats.Label21, &stats.Label22}}},
        {stats.Label23,
         {{&stats.Label24, &stats.Label29},
          {&stats.Label25, &stats.Label30},
          {&stats.Label26, &stats.Label31},
          {&stats.Label27, &stats.Label32},
          {&stats.Label28, &stats.Label33}}},
    };
    std::string said;
    for (const Column& column : columns) {
        std::string values;
        for (const auto& row : column.rows)
            values += (values.empty() ? "" : ", ") + row[0]->caption() + " " + row[1]->caption();
        said = joinSentences({said, column.heading.caption(), values});
    }
    return said;
}

} // namespace ovrinda
