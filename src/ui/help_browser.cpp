// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_browser.h"

#include "builtin_image.h"
#include "picture_file.h"

#include <QFileInfo>
#include <QImage>
#include <QTextCursor>

namespace ovrinda::ui {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Relative to the document, as QTextBrowser resolves it.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.isRelative())
        return QByteArray();
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    limitDecodedPictures();
    const QFileInfo file(url.toLocalFile());
    if (type == QTextDocument::ImageResource && devicePixelRatioF() >= 2) {
        const QString sharp = file.path() + '/' + file.completeBaseName() + "@2x.png";
        // Where it is not a picture after all, the plain one is shown, as where there is none.
        if (file.suffix() == QLatin1String("png") && QFileInfo(sharp).isFile())
            if (std::optional<QByteArray> bytes =
                    readSmallRegularFile(sharp.toStdString(), maxHelpFileSize)) {
                QImage image = decodeBuiltIn(*bytes, "PNG");
                if (!image.isNull()) {
                    image.setDevicePixelRatio(2);
                    return image;
                }
            }
    }
    std::optional<QByteArray> bytes =
        readSmallRegularFile(file.filePath().toStdString(), maxHelpFileSize);
    // Empty, not invalid: QTextDocument would read a file itself where its viewer gave nothing.
    return bytes ? *bytes : QByteArray();
}

bool HelpBrowser::focusNextPrevChild(bool next) {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    const QTextCursor caret = textCursor();
    if (moved && caret.hasSelection() && caret.charFormat().isAnchor() && linkReached_)
        linkReached_(caret.selectedText().simplified());
    return moved;
}

} // namespace ovrinda::ui
