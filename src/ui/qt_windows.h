// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows on Qt, each with the adapters of its controls and the form the game
// sees, and the program around them: the game wired to its controls through the error
// dispatcher. The in-memory windows of the tests have the same shape.
#pragma once

#include "acerca_window.h"
#include "control_layout.h"
#include "deferred_controls.h"
#include "engine/forms.h"
#include "engine/game.h"
#include "estadisticas_window.h"
#include "num_window.h"
#include "platform/error_dispatcher.h"
#include "qt_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <memory>

#define OVRINDA_QT_MEMBER(Type, Widget, root, name) Type name{namedChild<Widget>(root, #name)};
#define OVRINDA_QT_LABEL(name) OVRINDA_QT_MEMBER(QtLabel, QLabel, controlRoot, name)
#define OVRINDA_QT_LIST(name) OVRINDA_QT_MEMBER(QtListBox, QListWidget, controlRoot, name)
#define OVRINDA_QT_EDIT(name) OVRINDA_QT_MEMBER(QtEdit, QLineEdit, controlRoot, name)
#define OVRINDA_QT_BUTTON(name) OVRINDA_QT_MEMBER(QtButton, QPushButton, controlRoot, name)
#define OVRINDA_QT_MENU(name) OVRINDA_QT_MEMBER(QtMenuItem, QAction, menuRoot, name)
#define OVRINDA_QT_REF(name) name,
#define OVRINDA_DEFERRED_LABEL(name) DeferredLabel name{make};

namespace ovrinda::ui {

struct QtNum {
    TNum window;
    QWidget* controlRoot = window.client();
    QMenuBar* menuRoot = window.menuBar();
    QtWindow Num{&window, controlRoot};
    QtPicture Image2{namedChild<QLabel>(controlRoot, "Image2")};
    OVRINDA_NUM_LABELS(OVRINDA_QT_LABEL)
    OVRINDA_NUM_LISTS(OVRINDA_QT_LIST)
    OVRINDA_NUM_EDITS(OVRINDA_QT_EDIT)
    OVRINDA_NUM_BUTTONS(OVRINDA_QT_BUTTON)
    OVRINDA_NUM_MENU(OVRINDA_QT_MENU)

    MainForm form{Num, Image2,
                  OVRINDA_NUM_LABELS(OVRINDA_QT_REF) OVRINDA_NUM_LISTS(OVRINDA_QT_REF)
                      OVRINDA_NUM_EDITS(OVRINDA_QT_REF) OVRINDA_NUM_BUTTONS(OVRINDA_QT_REF)
                          OVRINDA_NUM_MENU(OVRINDA_QT_REF)};
};

// The secondary windows: what the game writes to them is kept until their first showing,
// which makes their widgets (see deferred_controls.h).
class QtEstadisticas : public DeferredDialog<TEstadisticas> {
public:
    using DeferredDialog::DeferredDialog;

    DeferredWindow Estadisticas{make};
    DeferredPicture Image1{make};
    OVRINDA_STATS_LABELS(OVRINDA_DEFERRED_LABEL)

    StatsForm form{Estadisticas, Image1, OVRINDA_STATS_LABELS(OVRINDA_QT_REF)};

private:
    void attach(TEstadisticas& dialog) override;
};

class QtAcerca : public DeferredDialog<TAcerca> {
public:
    using DeferredDialog::DeferredDialog;

    DeferredWindow Acerca{make};
    DeferredPicture Image1{make};
    DeferredPicture Image2{make};
    OVRINDA_ABOUT_LABELS(OVRINDA_DEFERRED_LABEL)

    AboutForm form{Acerca, Image1, Image2, OVRINDA_ABOUT_LABELS(OVRINDA_QT_REF)};

private:
    void attach(TAcerca& dialog) override;
};

// The program: the main window, the two secondary windows' controls (their widgets are made
// when first shown), then the game, which writes every caption and initial state. Nothing is
// shown yet.
struct QtProgram {
    QtProgram(Dialogs& dialogs, RandomSource& random, HelpViewer& help, GameFiles files = {});

    QtNum num;
    QtAcerca acerca{&num.window};
    QtEstadisticas estadisticas{&num.window};
    ErrorDispatcher dispatcher;
    std::unique_ptr<Game> game;
};

} // namespace ovrinda::ui
