// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window's grid, written once: a column per digit mode under its heading, a
// row per event (games played, won, lost, drawn, given up), and in each cell the label that
// names the value, the label that shows it and the line of the statistics file it shows.
// The window's labels, their captions, their reading by a screen reader, the table of value
// cells, the filling of the values and the digit modes' statistics lines all derive from
// these rows; stats_grid.cpp refuses at compile time a grid that does not show every line
// of the file exactly once.
#pragma once

#include "texts.h"

#include <array>
#include <cstddef>
#include <stdexcept>

// clang-format off
// ROW(X, digits, heading label, Spanish heading, English heading), in the window's order.
#define OVRINDA_STATS_COLUMNS(ROW, X)                                                              \
    ROW(X, 4, Label1,  "JUEGO CON 4 CIFRAS", "GAME WITH 4 FIGURES")                                \
    ROW(X, 5, Label2,  "JUEGO CON 5 CIFRAS", "GAME WITH 5 FIGURES")                                \
    ROW(X, 6, Label23, "JUEGO CON 6 CIFRAS", "GAME WITH 6 FIGURES")

// ROW(X, digits, event, name label, value label, file line), column by column, top down.
#define OVRINDA_STATS_VALUES(ROW, X)                                                               \
    ROW(X, 4, Played, Label3,  Label11, 1)                                                         \
    ROW(X, 4, Won,    Label4,  Label12, 2)                                                         \
    ROW(X, 4, Lost,   Label5,  Label13, 3)                                                         \
    ROW(X, 4, Draws,  Label6,  Label14, 4)                                                         \
    ROW(X, 4, Quits,  Label19, Label20, 9)                                                         \
    ROW(X, 5, Played, Label7,  Label15, 5)                                                         \
    ROW(X, 5, Won,    Label8,  Label16, 6)                                                         \
    ROW(X, 5, Lost,   Label9,  Label17, 7)                                                         \
    ROW(X, 5, Draws,  Label10, Label18, 8)                                                         \
    ROW(X, 5, Quits,  Label21, Label22, 10)                                                        \
    ROW(X, 6, Played, Label24, Label29, 11)                                                        \
    ROW(X, 6, Won,    Label25, Label30, 12)                                                        \
    ROW(X, 6, Lost,   Label26, Label31, 13)                                                        \
    ROW(X, 6, Draws,  Label27, Label32, 14)                                                        \
    ROW(X, 6, Quits,  Label28, Label33, 15)
// clang-format on

// Every label of the grid once, X(name): the headings, then each value's name and value.
#define OVRINDA_STATS_HEADING_LABEL(X, n, heading, spanish, english) X(heading)
#define OVRINDA_STATS_VALUE_PAIR(X, n, event, name, value, line) X(name) X(value)
#define OVRINDA_STATS_LABELS(X)                                                                    \
    OVRINDA_STATS_COLUMNS(OVRINDA_STATS_HEADING_LABEL, X)                                          \
    OVRINDA_STATS_VALUES(OVRINDA_STATS_VALUE_PAIR, X)

namespace ovrinda {

// The grid's rows, in the window's order from the top.
enum class StatsEvent { Played, Won, Lost, Draws, Quits };
inline constexpr int statsEventCount = 5;

// The name of each row, the same in every column.
inline constexpr Text statsEventCaptions[statsEventCount] = {
    {"Partidas jugadas:", "Games played:"},
    {"Partidas ganadas:", "Games won:"},
    {"Partidas perdidas:", "Games lost:"},
    {"Empates:", "Draws:"},
    {"Abandonos:", "Quits:"},
};

struct StatsColumn {
    int n;
    const char* heading;
    Text caption;
};

struct StatsValue {
    int n;
    StatsEvent event;
    const char* nameLabel;
    const char* valueLabel;
    int line; // 1-based
};

#define OVRINDA_STATS_COLUMN_ROW(X, n, heading, spanish, english) {n, #heading, {spanish, english}},
inline constexpr StatsColumn statsColumns[] = {OVRINDA_STATS_COLUMNS(OVRINDA_STATS_COLUMN_ROW, )};
#undef OVRINDA_STATS_COLUMN_ROW

#define OVRINDA_STATS_VALUE_ROW(X, n, event, name, value, line)                                    \
    {n, StatsEvent::event, #name, #value, line},
inline constexpr StatsValue statsValues[] = {OVRINDA_STATS_VALUES(OVRINDA_STATS_VALUE_ROW, )};
#undef OVRINDA_STATS_VALUE_ROW

// The column of the n-digit mode; std::invalid_argument when there is none.
constexpr const StatsColumn& statsColumnFor(int n) {
    for (const StatsColumn& column : statsColumns)
        if (column.n == n)
            return column;
    throw std::invalid_argument("no statistics column for this many digits");
}

// The cell of an event in the n-digit column; std::invalid_argument when there is none.
constexpr const StatsValue& statsValueFor(int n, StatsEvent event) {
    for (const StatsValue& value : statsValues)
        if (value.n == n && value.event == event)
            return value;
    throw std::invalid_argument("no statistics cell for this event");
}

// The value labels as a table, a row per event and a column per digit mode.
constexpr std::array<const char*, std::size(statsValues)> statsCellsByRow() {
    std::array<const char*, std::size(statsValues)> cells{};
    std::size_t next = 0;
    for (int event = 0; event < statsEventCount; ++event)
        for (const StatsColumn& column : statsColumns)
            cells.at(next++) = statsValueFor(column.n, static_cast<StatsEvent>(event)).valueLabel;
    return cells;
}

} // namespace ovrinda
