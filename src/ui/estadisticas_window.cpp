// SPDX-License-Identifier: GPL-3.0-or-later
#include "estadisticas_window.h"

#include "control_layout.h"
#include "engine/stats_grid.h"
#include "stored_order_label.h"
#include "reader/table_accessible.h"

#include <QLabel>

#include <array>
#include <string_view>

namespace ovrinda::ui {

namespace {

using enum ControlKind;
using enum FontKind;

// Three columns (x from 10, 200 and 392), a heading at y 20 and five rows: played, won,
// lost, draws, quits; each row a name label and a value label. The background starts
// 8 pixels outside the window.
constexpr ControlSpec estadisticasLayout[] = {
    {"Image1", Picture, -8, -8, 585, 311, None},   {"Label1", Label, 16, 20, 139, 16, Sans10},
    {"Bevel1", Bevel, 185, 0, 2, 301, None},       {"Label2", Label, 206, 20, 139, 16, Sans10},
    {"Label3", Label, 10, 60, 105, 16, Sans10},    {"Label4", Label, 10, 100, 110, 16, Sans10},
    {"Label5", Label, 10, 140, 110, 16, Sans10},   {"Label6", Label, 10, 180, 57, 16, Sans10},
    {"Label7", Label, 200, 60, 105, 16, Sans10},   {"Label8", Label, 200, 100, 110, 16, Sans10},
    {"Label9", Label, 200, 140, 110, 16, Sans10},  {"Label10", Label, 200, 180, 57, 16, Sans10},
    {"Label11", Label, 160, 60, 3, 16, Sans10},    {"Label12", Label, 160, 100, 3, 16, Sans10},
    {"Label13", Label, 160, 140, 3, 16, Sans10},   {"Label14", Label, 160, 180, 3, 16, Sans10},
    {"Label15", Label, 352, 60, 3, 16, Sans10},    {"Label16", Label, 352, 100, 3, 16, Sans10},
    {"Label17", Label, 352, 140, 3, 16, Sans10},   {"Label18", Label, 352, 180, 3, 16, Sans10},
    {"Label19", Label, 10, 220, 73, 16, Sans10},   {"Label20", Label, 160, 220, 3, 16, Sans10},
    {"Label21", Label, 200, 220, 73, 16, Sans10},  {"Label22", Label, 352, 220, 3, 16, Sans10},
    {"Bevel2", Bevel, 376, -48, 3, 301, None},     {"Label23", Label, 398, 20, 139, 16, Sans10},
    {"Label24", Label, 392, 60, 105, 16, Sans10},  {"Label25", Label, 392, 100, 110, 16, Sans10},
    {"Label26", Label, 392, 140, 110, 16, Sans10}, {"Label27", Label, 392, 180, 57, 16, Sans10},
    {"Label28", Label, 392, 220, 73, 16, Sans10},  {"Label29", Label, 544, 60, 3, 16, Sans10},
    {"Label30", Label, 544, 100, 3, 16, Sans10},   {"Label31", Label, 544, 140, 3, 16, Sans10},
    {"Label32", Label, 544, 180, 3, 16, Sans10},   {"Label33", Label, 544, 220, 3, 16, Sans10},
};

// Each value is spoken with its column's heading and its row's name.
constexpr auto estadisticasNaming = [] {
    // Sized from `statsValues`, so a value added there gets its naming entry without a change
    // here.
    std::array<NamingSpec, std::size(statsValues)> naming{};
    // The heading comes from the column that `n` belongs to, and the order is heading first, then
    // row name.
    for (std::size_t i = 0; i < naming.size(); ++i)
        naming[i] = {statsValues[i].valueLabel,
                     {statsColumnFor(statsValues[i].n).heading, statsValues[i].nameLabel}};
    return naming;
}();

// Worked out at compile time, like the naming, and handed to `speakAsTable` together with the
// number of columns.
constexpr auto estadisticasCells = statsCellsByRow();

// The kind has to match as well as the name: "Label1" is found, while "Bevel1" gives false
// although the layout has it.
constexpr bool isLaidOut(std::string_view name) {
    for (const ControlSpec& control : estadisticasLayout)
        if (control.kind == Label && name == control.name)
            return true;
    return false;
}

// The layout gives every label of the grid its place.
constexpr bool laysOutTheGrid() {
    // The macro runs once for each label in the list and turns its name into a string, as Label7
    // into "Label7". One name without a place makes `all` false for good.
    bool all = true;
#define OVRINDA_LAID_OUT(name) all = all && isLaidOut(#name);
    OVRINDA_STATS_LABELS(OVRINDA_LAID_OUT)
#undef OVRINDA_LAID_OUT
    return all;
}
// Checked while compiling, so a label added to the grid but not to the layout stops the build
// instead of showing up when the window is made.
static_assert(laysOutTheGrid(), "every label of the statistics grid needs a place");

} // namespace

// The client area is 571 by 253 and the frame's corner goes to (20, 13). The background reaches x
// 577 (-8 + 585) and y 303 (-8 + 311), past both far edges, and the lowest row of labels ends at
// 236 (220 + 16).
TEstadisticas::TEstadisticas(QWidget* owner) : FixedDialog(owner, {571, 253}, {20, 13}) {
    setObjectName("Estadisticas");
    // The controls come first: the naming, the value labels and the table below all refer to them
    // by name.
    buildControls(client(), estadisticasLayout, Qt::white);
    nameControls(client(), estadisticasNaming);
    // The values are the file's lines as they stand.
    for (const StatsValue& value : statsValues)
        showInStoredOrder(namedChild<QLabel>(client(), value.valueLabel));
    speakAsTable(client(), estadisticasCells, static_cast<int>(std::size(statsColumns)));
}

std::span<const ControlSpec> TEstadisticas::controlLayout() {
    // The span points at a constant array that lives as long as the program, so it can be kept,
    // and no window is needed to ask for it.
    return estadisticasLayout;
}

} // namespace ovrinda::ui
