// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_support.h"

#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include "ui/reader/accessible_interfaces.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace ovrinda::test {

namespace {

// The test programs take the program's own name, so boxes carry the program's title.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
        ui::installAccessibleInterfaces();
    }
    void TearDown() override { application_.reset(); }

private:
    char name_[8] = "ovrinda";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // Under a window manager on a busy machine the activation may take many seconds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
}

void whenModalOpens(std::function<void(QWidget& modal)> whileOpen) {
    // Polls from the event loop: the first turn of the modal window's own loop finds it.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, whileOpen = std::move(whileOpen)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        whileOpen(*modal);
        modal->close();
    });
    poll->start();
}

void writeBmp(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

void writeSmallGameFiles(const TempFolder& folder) {
    std::filesystem::create_directories(folder.file("fondos"));
    folder.write("config.dat", zeroStatsFile());
    writeBmp(folder.file("fondos/estrellas.bmp"), 611, 385);
    writeBmp(folder.file("fondos/mundo.bmp"), 50, 40);
}

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("OVRINDA_SOURCE_DIR"))
        return dir;
    return OVRINDA_BUILT_FROM;
}

} // namespace ovrinda::test
