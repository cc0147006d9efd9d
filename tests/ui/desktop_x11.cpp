// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a real desktop: an X server of its own (Xvfb on a free display) with a
// window manager (openbox), where frames, title bars and the focus between windows are
// what a user gets. Where the frame is, and what the window manager was asked for, is read
// from X itself (xwininfo, xprop), not from Qt; real keys come through xdotool. Without
// those programs every case is skipped.
#include "qt_program_fixture.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

// Positions read as "(x, y)" in a failure.
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace ovrinda::test {
namespace {

// --- The desktop: Xvfb and openbox, started by main() --------------------------------

// How long a step of the desktop (the server's start, a frame drawn, a window activated, a
// key handled) may take on a machine busy with other tests. Every wait ends as soon as what
// it waits for is there, so this bound costs nothing where the step works.
constexpr int busyDesktopMs = 30000;

struct Desktop {
    pid_t server = -1;
    pid_t windowManager = -1;
    std::string display; // ":N", empty when there is no desktop
    std::string missing; // why there is none
};
Desktop desktop;

// What a command line of this file prints; its words are all fixed here or numbers.
std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            text.append(buffer.data(), n);
        pclose(pipe);
    }
    return text;
}

bool onPath(const char* program) {
    return !output(std::string("command -v ") + program).empty();
}

pid_t spawn(const std::vector<std::string>& arguments, int keepOpen = -1) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Quiet, and holding no descriptor of ours but the one it is told about.
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepOpen)
                close(fd);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Xvfb picks a free display itself and writes its number down the pipe once it listens. It
// never resets: by default it would each time its last client leaves, as the probes below do
// before the window manager has connected, and a client connecting then is refused.
void startDesktop() {
    for (const char* program : {"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"})
        if (!onPath(program)) {
            desktop.missing = std::string(program) + " is not installed";
            return;
        }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        desktop.missing = "no pipe";
        return;
    }
    desktop.server = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                            "1024x768x24", "-nolisten", "tcp", "-noreset"},
                           pipeFds[1]);
    close(pipeFds[1]);
    // The server writes the number and then the line's end, in two writes: the pipe stays
    // open until the line's end is read, or the second write fails and the server exits, and
    // its display number goes to the next server started, another test's.
    std::string line;
    QDeadlineTimer deadline(busyDesktopMs);
    pollfd ready{pipeFds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && line.size() < 16 &&
           poll(&ready, 1, static_cast<int>(deadline.remainingTime())) == 1) {
        char chunk[16];
        const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        line.append(chunk, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    if (line.find('\n') != std::string::npos)
        desktop.display = ":" + std::to_string(std::atoi(line.c_str()));
    if (desktop.display.empty()) {
        desktop.missing = "Xvfb did not start";
        return;
    }
    setenv("DISPLAY", desktop.display.c_str(), 1);
    desktop.windowManager = spawn({"openbox"});
    // The window manager is up when it names itself on the root window; on a machine busy
    // with the other tests its first start (fonts, theme) can take many seconds.
    for (int tries = 0; tries < 600; ++tries) {
        if (output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos)
            return;
        usleep(50000);
    }
    desktop.missing = "openbox did not start";
    desktop.display.clear();
}

void stopDesktop() {
    for (pid_t child : {desktop.windowManager, desktop.server})
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
}

// --- Reading X ---------------------------------------------------------------------------

std::string hexId(const QWidget& window) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(window.winId()));
    return id;
}

// Whether the X server sends the keyboard to `window`, where xdotool's keys go.
bool hasInputFocus(const QWidget& window) {
    const std::string focus = output("xdotool getwindowfocus");
    return !focus.empty() && std::strtoull(focus.c_str(), nullptr, 10) == window.winId();
}

// Active for Qt and for the X server alike. Qt takes a window as active as soon as it has
// asked the window manager to activate it; the keys go to it only once the window manager has
// done so.
bool activeOnDesktop(const QWidget& window) {
    return window.isActiveWindow() && hasInputFocus(window);
}

std::string property(const QWidget& window, const char* name) {
    return output("xprop -id " + hexId(window) + " " + name);
}

// The numbers after the '=' of an xprop line.
std::vector<long> numbers(const std::string& line) {
    std::vector<long> values;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return values;
    const std::regex number("(0x[0-9a-fA-F]+|[0-9]+)");
    const std::string rest = line.substr(equals + 1);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number);
         it != std::sregex_iterator(); ++it)
        values.push_back(std::stol(it->str(), nullptr, 0));
    return values;
}

struct Frame {
    QPoint outerTopLeft;
    int titleBar = 0; // the frame's height above the client area
};

// The frame as the window manager drew it, once it has drawn one.
std::optional<Frame> frameOf(const QWidget& window) {
    const std::vector<long> extents = numbers(property(window, "_NET_FRAME_EXTENTS"));
    if (extents.size() != 4)
        return std::nullopt;
    const std::string info = output("xwininfo -id " + hexId(window));
    std::smatch x, y;
    static const std::regex absoluteX("Absolute upper-left X: +(-?[0-9]+)");
    static const std::regex absoluteY("Absolute upper-left Y: +(-?[0-9]+)");
    if (!std::regex_search(info, x, absoluteX) || !std::regex_search(info, y, absoluteY))
        return std::nullopt;
    return Frame{QPoint(std::stoi(x[1]) - static_cast<int>(extents[0]),
                        std::stoi(y[1]) - static_cast<int>(extents[2])),
                 static_cast<int>(extents[2])};
}

// Waits until the window manager has framed the window and left it in place.
std::optional<Frame> settledFrameOf(const QWidget& window) {
    std::optional<Frame> last;
    QDeadlineTimer deadline(busyDesktopMs);
    while (!deadline.hasExpired()) {
        QTest::qWait(25);
        std::optional<Frame> now = frameOf(window);
        if (now && last && now->outerTopLeft == last->outerTopLeft)
            return now;
        last = now;
    }
    return last;
}

// A close request (WM_DELETE_WINDOW) sent by another client with no timestamp, as a script
// or a task bar sends one; sent once, and known to have reached the server.
void requestClose(const QWidget& window) {
    xcb_connection_t* connection = xcb_connect(desktop.display.c_str(), nullptr);
    auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    EXPECT_EQ(error, nullptr);
    std::free(error);
    xcb_disconnect(connection);
}

// Waits until the X server has carried out every request the program has made. A closed
// list's release of the keyboard may still sit in the program's queue when the list is gone
// for Qt; a key sent then would go to the list's window, which no longer takes it.
void letTheServerCatchUp() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A key as the X server delivers it to the window that has the input focus. An open list
// holds the keyboard itself; otherwise the key waits until the window manager has given the
// server's focus to the window Qt takes as active, which on a busy machine may come later.
void pressOnDesktop(const char* key) {
    letTheServerCatchUp();
    if (!QApplication::activePopupWidget())
        QTest::qWaitFor(
            [] {
                const QWidget* active = QApplication::activeWindow();
                return active && hasInputFocus(*active);
            },
            busyDesktopMs);
    output(std::string("xdotool key ") + key);
    QTest::qWait(100);
}

// What a key does shows once the program has had it; on a busy machine that takes a while.
template <class Shown> bool soon(Shown shown) {
    return QTest::qWaitFor(shown, busyDesktopMs);
}

// Alt+letter and Esc, each once it can reach what it is for: a key the list missed would go
// to the field.
void openAndCloseList(const char* altKey) {
    pressOnDesktop(altKey);
    ASSERT_TRUE(soon([] { return QApplication::activePopupWidget() != nullptr; }));
    pressOnDesktop("Escape");
    ASSERT_TRUE(soon([] { return QApplication::activePopupWidget() == nullptr; }));
}

// --- The cases ---------------------------------------------------------------------------

class DesktopTest : public ::testing::Test, protected QtProgramFixture<ui::QtDialogs> {
protected:
    void SetUp() override {
        if (desktop.display.empty())
            GTEST_SKIP() << desktop.missing;
        writeSmallGameFiles(folder);
    }

    // The program made anew, its main window active for Qt and for the window manager.
    void startProgram() {
        QtProgramFixture::startProgram();
        ASSERT_TRUE(soon([&] { return activeOnDesktop(program->num.window); }));
    }

    // The main window active again, no box open; a busy machine may take seconds.
    bool backInTheGame() {
        return QTest::qWaitFor(
            [&] {
                return !QApplication::activeModalWidget() &&
                       activeOnDesktop(program->num.window);
            },
            busyDesktopMs);
    }

    // A game of the player's scoring begun by keys, its attempt field focused; the boxes on
    // the way are closed by a BoxReader of the caller's.
    void startManualGameByKeys() {
        ASSERT_TRUE(settledFrameOf(program->num.window));
        QTest::keyClick(&program->num.window, Qt::Key_F9); // New game then asks nothing
        ASSERT_TRUE(backInTheGame());
        QTest::keyClick(&program->num.window, Qt::Key_F1);
        ASSERT_TRUE(backInTheGame());
        ASSERT_TRUE(program->num.minumer1.hasFocus());
    }
};

TEST_F(DesktopTest, EveryFrameSitsAtItsPlaceWithItsTitleBarOnTheScreen) {
    startProgram();
    const std::optional<Frame> num = settledFrameOf(program->num.window);
    ASSERT_TRUE(num);
    EXPECT_EQ(num->outerTopLeft, QPoint(16, 12));
    EXPECT_GT(num->titleBar, 0);

    struct Case {
        const char* name;
        QAction* command;
        QWidget* window;
        QPoint outerTopLeft;
    };
    QMenuBar* menu = program->num.window.menuBar();
    const Case cases[] = {
        {"Estadisticas",
         ui::namedChild<QAction>(menu, "Estadisticas1"),
         &program->estadisticas.window(),
         {20, 13}},
        {"Acerca", ui::namedChild<QAction>(menu, "Acercade1"), &program->acerca.window(), {16, 12}},
    };
    for (const Case& c : cases)
        for (int showing = 1; showing <= 2; ++showing) {
            std::optional<Frame> frame;
            bool closedByEsc = false;
            whenModalOpens([&](QWidget& modal) {
                ASSERT_EQ(&modal, c.window);
                frame = settledFrameOf(modal);
                // Esc, as the X server delivers it, closes it.
                ASSERT_TRUE(soon([&] { return activeOnDesktop(modal); }));
                pressOnDesktop("Escape");
                closedByEsc = QTest::qWaitFor([&] { return !modal.isVisible(); }, busyDesktopMs);
            });
            c.command->trigger();
            ASSERT_TRUE(frame) << c.name;
            EXPECT_EQ(frame->outerTopLeft, c.outerTopLeft) << c.name << ", showing " << showing;
            EXPECT_GT(frame->titleBar, 0) << c.name;
            EXPECT_TRUE(closedByEsc) << c.name;
        }
}

TEST_F(DesktopTest, TheWindowManagerIsAskedForADialogFrameWithACloseBoxOnly) {
    // Motif hints: functions (resize 2, move 4, minimize 8, maximize 16, close 32) and
    // decorations (minimize 32, maximize 64).
    constexpr long minimizeFunction = 8, maximizeFunction = 16, closeFunction = 32;
    constexpr long minimizeBox = 32, maximizeBox = 64;
    startProgram();
    struct Seen {
        std::string type;
        std::vector<long> motif;
        std::string allowed;
    };
    auto seen = [](const QWidget& window) {
        return Seen{property(window, "_NET_WM_WINDOW_TYPE"),
                    numbers(property(window, "_MOTIF_WM_HINTS")),
                    property(window, "_NET_WM_ALLOWED_ACTIONS")};
    };
    ASSERT_TRUE(settledFrameOf(program->num.window));
    const Seen num = seen(program->num.window);
    ASSERT_EQ(num.motif.size(), 5u);
    EXPECT_NE(num.type.find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos);
    EXPECT_TRUE(num.motif[1] & minimizeFunction);
    EXPECT_TRUE(num.motif[2] & minimizeBox);
    EXPECT_FALSE(num.motif[1] & maximizeFunction);
    EXPECT_FALSE(num.motif[2] & maximizeBox);
    // The window manager offers what the fixed size allows: no resizing, no maximize.
    EXPECT_NE(num.allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos);
    EXPECT_EQ(num.allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos);
    EXPECT_EQ(num.allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos);

    QMenuBar* menu = program->num.window.menuBar();
    for (const char* command : {"Estadisticas1", "Acercade1"}) {
        std::optional<Seen> dialog;
        whenModalOpens([&](QWidget& modal) {
            if (settledFrameOf(modal))
                dialog = seen(modal);
        });
        ui::namedChild<QAction>(menu, command)->trigger();
        ASSERT_TRUE(dialog) << command;
        ASSERT_EQ(dialog->motif.size(), 5u) << command;
        EXPECT_NE(dialog->type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << command;
        EXPECT_TRUE(dialog->motif[1] & closeFunction) << command;
        EXPECT_FALSE(dialog->motif[1] & (minimizeFunction | maximizeFunction)) << command;
        EXPECT_FALSE(dialog->motif[2] & (minimizeBox | maximizeBox)) << command;
        EXPECT_NE(dialog->allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << command;
        EXPECT_EQ(dialog->allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << command;
        EXPECT_EQ(dialog->allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << command;
    }
}

// Closes every message box once the window manager has made it the active window, as a
// user who reads it and presses OK; keeps the texts. A box closed before that leaves the X
// focus where it was, on the main window, which then never hears that it is active again.
class BoxReader {
public:
    BoxReader() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && activeOnDesktop(*box)) {
                texts.push_back(box->text().toStdString());
                box->accept();
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

// The box that asks for the player's number has a fixed size, as the other boxes have, so
// the window manager offers no resizing.
TEST_F(DesktopTest, TheSecretNumberBoxCannotBeResized) {
    BoxReader boxes; // the refusal of the empty number that follows
    startProgram();
    std::string allowed;
    whenModalOpens([&](QWidget& modal) {
        ASSERT_TRUE(settledFrameOf(modal));
        allowed = property(modal, "_NET_WM_ALLOWED_ACTIONS");
    });
    QTest::keyClick(&program->num.window, Qt::Key_F1);
    EXPECT_NE(allowed.find("_NET_WM_ACTION_MOVE"), std::string::npos) << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << allowed;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.empty(); }, busyDesktopMs));
}

TEST_F(DesktopTest, AfterARejectedRevealNoControlHasTheFocusAndEnterDoesNothing) {
    BoxReader boxes;
    startProgram();
    ui::QtNum& num = program->num;
    auto typeAtFocus = [](const std::string& text) {
        QTest::keyClicks(nullptr, QString::fromStdString(text));
    };
    auto enterAtFocus = [] { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); };
    // Scoring by hand: the player names the computer's number in turn 1 and scores the
    // computer's attempt 0 and 0; revealing that attempt itself contradicts the score.
    ASSERT_NO_FATAL_FAILURE(startManualGameByKeys());
    typeAtFocus(program->game->state().PcSecret.text(4));
    enterAtFocus(); // Button3
    ASSERT_TRUE(backInTheGame());
    enterAtFocus(); // Button8
    ASSERT_TRUE(backInTheGame());
    ASSERT_TRUE(num.muertu.hasFocus());
    typeAtFocus("00");
    enterAtFocus(); // Button1: the reveal phase
    ASSERT_TRUE(backInTheGame());
    ASSERT_TRUE(num.sunumero1.hasFocus());
    typeAtFocus(program->game->state().PcAttempts[1].text(4));
    ASSERT_TRUE(num.Button7.hasFocus());
    const std::size_t boxesBefore = boxes.texts.size();
    enterAtFocus(); // Button7: refused, in a box over the window
    ASSERT_TRUE(backInTheGame());
    ASSERT_EQ(boxes.texts.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.texts.back().rfind("Ese no puede ser tu número.", 0), 0u) << boxes.texts.back();
    ASSERT_EQ(program->game->state().RevealRejected, 1);

    // Back in the main window, which holds the focus itself.
    QTest::qWait(100);
    EXPECT_EQ(QApplication::focusWidget(), &num.window)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "no focus at all");
    const int turn = program->game->state().Turn;
    pressOnDesktop("Return");
    EXPECT_EQ(boxes.texts.size(), boxesBefore + 1) << boxes.texts.back();
    EXPECT_EQ(program->game->state().Turn, turn);
    EXPECT_EQ(program->game->state().RevealRejected, 1);
}

// Right after start, the statistics window's first showing closes on one close request,
// whether it arrives while the window is being shown (before it is mapped) or as soon as it is
// up; Qt hides it and X unmaps it. Each run is a program started afresh.
class CloseWhenShown : public QObject {
public:
    explicit CloseWhenShown(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~CloseWhenShown() override { window_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            requestClose(window_);
        return false;
    }

private:
    QWidget& window_;
};

TEST_F(DesktopTest, TheFirstShowingOfTheStatisticsWindowClosesOnOneRequest) {
    folder.write("config.dat", someCounters);
    for (const bool whileShown : {true, false})
        for (int run = 1; run <= 10; ++run) {
            SCOPED_TRACE(std::string(whileShown ? "while shown" : "once up") + ", run " +
                         std::to_string(run));
            startProgram();
            QWidget& window = program->estadisticas.window();
            std::optional<CloseWhenShown> early;
            if (whileShown)
                early.emplace(window);
            bool closed = false;
            whenModalOpens([&](QWidget& modal) {
                ASSERT_EQ(&modal, &window);
                if (!whileShown)
                    requestClose(modal);
                closed = QTest::qWaitFor([&] { return !modal.isVisible(); }, busyDesktopMs);
            });
            QTest::keyClick(&program->num.window, Qt::Key_F3);
            EXPECT_TRUE(closed);
            // The window manager too has let it go.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return output("xwininfo -id " + hexId(window)).find("IsUnMapped") !=
                           std::string::npos;
                },
                busyDesktopMs));
        }
}

// The menu bar, opened and left again with the keyboard alone, gives the focus back to the
// field that had it, so the digits typed next land there.
TEST_F(DesktopTest, LeavingTheMenuBarGivesTheFocusBack) {
    BoxReader boxes;
    startProgram();
    ui::QtNum& num = program->num;
    auto leaveTheBarByKeys = [] {
        ASSERT_NO_FATAL_FAILURE(openAndCloseList("alt+m"));
        ASSERT_NO_FATAL_FAILURE(openAndCloseList("alt+o"));
        pressOnDesktop("Escape");
    };
    ASSERT_NO_FATAL_FAILURE(startManualGameByKeys());
    ASSERT_NO_FATAL_FAILURE(leaveTheBarByKeys());
    EXPECT_TRUE(soon([&] { return num.minumer1.hasFocus(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "no focus at all");
    pressOnDesktop("1");
    EXPECT_TRUE(soon([&] { return num.minumer1.text() == "1"; })) << num.minumer1.text();

    // Where the window itself held the focus, as when the focused control was disabled, the
    // window gets it back, and no control of it.
    num.window.setFocus();
    ASSERT_NO_FATAL_FAILURE(leaveTheBarByKeys());
    EXPECT_TRUE(soon([&] { return QApplication::focusWidget() == &num.window; }));
}

// One Esc after Alt+letter closes the list and leaves its entry highlighted, so the arrows
// still move along the bar; only the second leaves the bar. Where the control that had the
// focus was disabled meanwhile (F2 gives up the game while the bar is highlighted, and its
// box is closed with Esc), the window itself takes the focus, so that nothing is left
// holding it in the bar.
TEST_F(DesktopTest, OneEscKeepsTheBarHighlightedAndTheSecondLeavesIt) {
    std::optional<BoxReader> boxes(std::in_place);
    startProgram();
    ui::QtNum& num = program->num;
    QMenuBar* bar = num.window.menuBar();
    auto highlighted = [&] {
        return bar->activeAction() ? bar->activeAction()->objectName().toStdString()
                                   : std::string("nothing");
    };
    auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                           : std::string("no focus at all");
    };
    ASSERT_NO_FATAL_FAILURE(startManualGameByKeys());
    boxes.reset(); // from here on every box is closed by a key

    ASSERT_NO_FATAL_FAILURE(openAndCloseList("alt+m"));
    EXPECT_TRUE(soon([&] { return bar->hasFocus(); })) << focused();
    EXPECT_EQ(highlighted(), "menu");
    pressOnDesktop("Right");
    EXPECT_TRUE(soon([&] { return highlighted() == "Opciones1"; })) << highlighted();
    EXPECT_FALSE(QApplication::activePopupWidget());
    pressOnDesktop("Escape");
    EXPECT_TRUE(soon([&] { return num.minumer1.hasFocus(); })) << focused();
    pressOnDesktop("1");
    EXPECT_TRUE(soon([&] { return num.minumer1.text() == "1"; })) << num.minumer1.text();

    ASSERT_NO_FATAL_FAILURE(openAndCloseList("alt+m"));
    EXPECT_EQ(highlighted(), "menu");
    bool boxClosedByEsc = false;
    whenModalOpens([&](QWidget& modal) {
        // The key reaches the box only once the window manager has given it the focus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return hasInputFocus(modal); }, busyDesktopMs));
        pressOnDesktop("Escape");
        boxClosedByEsc = soon([&] { return !modal.isVisible(); });
    });
    pressOnDesktop("F2");
    EXPECT_TRUE(boxClosedByEsc);
    ASSERT_TRUE(backInTheGame());
    EXPECT_FALSE(num.minumer1.enabled()) << "the game was given up";
    pressOnDesktop("Escape");
    EXPECT_TRUE(soon([&] { return QApplication::focusWidget() == &num.window; })) << focused();
    EXPECT_EQ(highlighted(), "nothing");
}

} // namespace
} // namespace ovrinda::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ovrinda::test::startDesktop();
    // The application object of the test support is made on the platform set here.
    if (ovrinda::test::desktop.display.empty())
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    else
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    const int result = RUN_ALL_TESTS();
    ovrinda::test::stopDesktop();
    return result;
}
