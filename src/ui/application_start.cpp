// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_start.h"

#include "platform/message_language.h"
#include "platform/visible_text.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ovrinda::ui {

namespace {

// What Qt says while the platform opens is held back: when no platform opens, its several
// lines and its abort give way to one line of ours.
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;
// Whether "no platform" is news, or the program ends with status 1 for a reason told already.
bool sayWhenNoPlatform = true;
// The platform the user named (-platform, QT_QPA_PLATFORM), or empty for our own choice.
std::string namedPlatform;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const bool spanish = spanishMessages();
        const std::string why =
            namedPlatform.empty()
                ? MessageText{"no X11 display (DISPLAY) or Wayland display (WAYLAND_DISPLAY) "
                              "answers",
                              "no responde ninguna pantalla X11 (DISPLAY) ni Wayland "
                              "(WAYLAND_DISPLAY)"}
                      .in(spanish)
                : MessageText{"the platform plugin \"", "no se pudo cargar el complemento de "
                                                        "plataforma \""}
                          .in(spanish) +
                      visibleText(namedPlatform) +
                      MessageText{"\" could not be loaded", "\""}.in(spanish);
        if (sayWhenNoPlatform)
            std::fprintf(
                stderr, "ovrinda: %s: %s\n",
                MessageText{"cannot open a window", "no se puede abrir una ventana"}.in(spanish),
                why.c_str());
        std::_Exit(1);
    }
    if (type == QtFatalMsg)
        return previousHandler(type, context, text);
    heldMessages->push_back({type, context.category, text});
}

// The value of the last -platform (or --platform) option, as Qt reads it; else empty.
std::string platformOption(int argc, char** argv) {
    std::string value;
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
            value = argv[++k];
    return value;
}

} // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    namedPlatform = platformOption(argc, argv);
    if (namedPlatform.empty())
        namedPlatform = qgetenv("QT_QPA_PLATFORM").toStdString();
    const bool chosenHere = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (chosenHere)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    std::vector<HeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Programs started from here (the desktop's browser for a link of the help) choose their own.
    if (chosenHere)
        qunsetenv("QT_QPA_PLATFORM");
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        // The platforms of our own list that did not open were tried on our behalf, not the
        // user's: that X11 is missing on a Wayland desktop is no news.
        const QLatin1String category(message.category ? message.category : "");
        if (chosenHere &&
            (category == QLatin1String("qt.qpa.xcb") || category == QLatin1String("qt.qpa.plugin")))
            continue;
        previousHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                        message.text);
    }
    return application;
}

void showRefusedStart(int& argc, char** argv, const std::string& message) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    sayWhenNoPlatform = false;
    const std::unique_ptr<QApplication> application = openApplication(argc, argv);
    loadToolkitTranslations(QLocale::system());
    showRefusalBox(message);
}

void showRefusalBox(const std::string& message) {
    // The lines without the program's name, which the box's title carries.
    QString text = QString::fromStdString(message).trimmed();
    text.replace(
        QRegularExpression(QStringLiteral("^ovrinda: "), QRegularExpression::MultilineOption),
        QString());
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QTranslator* loadToolkitTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ovrinda::ui
