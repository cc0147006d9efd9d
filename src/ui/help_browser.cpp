// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_browser.h"

#include "builtin_image.h"
#include "picture_file.h"
#include "platform/errors.h"

#include <QFileInfo>
#include <QImage>

namespace ovrinda::ui {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource && name.isLocalFile() && devicePixelRatioF() >= 2) {
        const QFileInfo file(name.toLocalFile());
        const QString sharp = file.path() + '/' + file.completeBaseName() + "@2x.png";
        if (file.suffix() == QLatin1String("png") && QFileInfo(sharp).isFile()) {
            try {
                QImage image = decodeBuiltIn(readPictureFile(sharp.toStdString()), "PNG");
                if (!image.isNull()) {
                    image.setDevicePixelRatio(2);
                    return image;
                }
            } catch (const PictureError&) {
                // Not a picture after all: the plain one is shown, as where there is none.
            }
        }
    }
    return QTextBrowser::loadResource(type, name);
}

} // namespace ovrinda::ui
