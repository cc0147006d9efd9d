// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include "engine/menu_settings.h"
#include "help_browser.h"
#include "platform/visible_text.h"
#include "reader/screen_reader_news.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace ovrinda::ui {

namespace {

// Wide enough for the picture of the main window in the document.
constexpr QSize initialSize{700, 600};

// Beside the game, so the reader can play while reading; where the screen is too narrow,
// against its right edge, covering the least of the game. Never larger than the screen's free
// area (a large scale factor makes it so), its frame counted as large as the game's.
void placeBeside(QWidget* window, const QWidget* owner) {
    const QRect room = owner->screen()->availableGeometry();
    const QRect game = owner->frameGeometry();
    const QSize frame = game.size() - owner->size();
    window->resize(initialSize.boundedTo(room.size() - frame));
    const QSize outer = window->size() + frame;
    const int x =
        std::max(room.left(), std::min(game.right() + 9, room.right() + 1 - outer.width()));
    const int y = std::max(room.top(), std::min(game.top(), room.bottom() + 1 - outer.height()));
    window->move(x, y);
}

// Esc closes the window, as it closes a dialog; the browser has no use of its own for it.
class CloseOnEscape : public QObject {
public:
    explicit CloseOnEscape(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            window_->close();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
};

// The focus gone to another window drops the browser's selection (a link Tab went to, say):
// a screen reader would go on telling it there.
void dropSelectionWhenLeft(QTextBrowser* browser) {
    QObject::connect(qApp, &QApplication::focusChanged, browser, [browser](QWidget*, QWidget* now) {
        if ((!now || now->window() != browser) && browser->textCursor().hasSelection()) {
            QTextCursor caret = browser->textCursor();
            caret.clearSelection();
            browser->setTextCursor(caret);
        }
    });
}

// What the keys alone moved to is spoken (a link that Tab selects, a link's target, a
// heading): Qt tells a reader nothing of that selection, and Orca reads a line where the caret
// moved only after the arrows.
void speakWhereKeysWent(HelpBrowser* browser) {
    auto* news = new ScreenReaderNews(browser, browser);
    browser->onNews([news](const QString& text) { news->announce(text); });
    // Left behind, the link would be said again when the window comes back.
    QObject::connect(qApp, &QApplication::focusChanged, news,
                     [browser, news](QWidget*, QWidget* now) {
                         if (!now || now->window() != browser)
                             news->announce({});
                     });
}

} // namespace

HelpWindow::~HelpWindow() {
    // A window with an owner goes with its owner; one without is ours.
    if (browser_ && !browser_->parent())
        delete browser_;
}

void HelpWindow::attach(QWidget* owner, SectionOfTheMoment section) {
    owner_ = owner;
    section_ = std::move(section);
}

void HelpWindow::showContents(const std::filesystem::path& helpFile) {
    const QFileInfo file(QString::fromStdString(helpFile.string()));
    if (!file.isFile() || !file.isReadable() || file.size() > maxHelpFileSize)
        return sayUnreadable(file);

    if (!browser_) {
        auto* browser = new HelpBrowser(owner_);
        speakWhereKeysWent(browser);
        browser_ = browser;
        browser_->setObjectName("Ayuda");
        browser_->setWindowFlag(Qt::Window);
        browser_->setWindowTitle("Ovrinda: ayuda / help");
        // Links out of the document go to the desktop's browser.
        browser_->setOpenExternalLinks(true);
        // A caret that the arrows move, line by line as a reader reads it; Tab goes from link
        // to link.
        browser_->setTextInteractionFlags(Qt::TextBrowserInteraction |
                                          Qt::TextSelectableByKeyboard);
        browser_->resize(initialSize);
        new CloseOnEscape(browser_);
        dropSelectionWhenLeft(browser_);
        if (owner_)
            placeBeside(browser_, owner_);
    }

    QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    if (section_)
        if (const std::string section = section_(); !section.empty())
            source.setFragment(QString::fromStdString(section));
    // The same document is not read again; the view goes to the anchor, or to the top
    // when there is none.
    browser_->setSource(source);
    // The caret starts the section shown, where a reader's arrows and Say All start.
    QTextCursor caret(browser_->document());
    caret.setPosition(static_cast<HelpBrowser*>(browser_.data())->anchorPosition(source.fragment()));
    browser_->setTextCursor(caret);
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

void HelpWindow::sayUnreadable(const QFileInfo& file) {
    const bool english = section_ && section_() == "en";
    const QString name = QString::fromStdString(visibleText(file.absoluteFilePath().toStdString()));
    const QString text =
        !file.exists()
            ? (english ? QStringLiteral("Cannot find the help file %1.")
                       : QStringLiteral("No se encuentra el archivo de ayuda %1."))
            : (english ? QStringLiteral("Cannot read the help file %1: it is not a readable file "
                                        "of at most 4 MiB.")
                       : QStringLiteral("No se puede leer el archivo de ayuda %1: no es un archivo "
                                        "legible de 4 MiB como mucho."));
    if (!missingBox_) {
        missingBox_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Ovrinda: ayuda / help"),
                                      QString(), QMessageBox::Ok, owner_);
        missingBox_->setTextFormat(Qt::PlainText);
        missingBox_->setAttribute(Qt::WA_DeleteOnClose);
        missingBox_->setModal(false);
    }
    missingBox_->setText(text.arg(name));
    missingBox_->show();
    missingBox_->raise();
    missingBox_->activateWindow();
}

std::string helpSectionFor(const MainForm& main) {
    return currentLanguage(main) == Language::English ? "en" : "";
}

} // namespace ovrinda::ui
