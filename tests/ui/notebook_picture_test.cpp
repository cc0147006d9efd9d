// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's client area with full notebooks, in the fonts the layout was measured in
// (Liberation Sans), pixel for pixel as tests/ui/pictures/notebooks-{es,en}.png shows it: the
// drawing that places each field of a row must leave these fonts' rows as they always were.
// With OVRINDA_WRITE_PICTURES set, the run writes the pictures instead.
#include "notebook_rows.h"
#include "qt_program_fixture.h"
#include "window_languages.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace ovrinda::test {
namespace {

class NotebookPictureTest : public ::testing::TestWithParam<WindowLanguage>,
                            protected QtProgramFixture<> {
protected:
    NotebookPictureTest() { writeShippedFiles(someCounters); }
};

TEST_P(NotebookPictureTest, RowsAreDrawnAsInThePicture) {
    startProgram();
    QTest::keyClick(static_cast<QWidget*>(nullptr), GetParam().key);
    fillNotebooks(program->num.form);
    QWidget* client = program->num.window.client();
    ASSERT_EQ(QFontInfo(client->font()).family().toStdString(), "Liberation Sans");

    const QImage drawn = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file =
        QString::fromStdString((sourceDir() / "tests/ui/pictures" /
                                ("notebooks-" + std::string(GetParam().suffix) + ".png"))
                                   .string());
    if (qEnvironmentVariableIsSet("OVRINDA_WRITE_PICTURES")) {
        ASSERT_TRUE(drawn.save(file));
        return;
    }
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), expected.size()) << file.toStdString();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    if (differing > 0)
        drawn.save(QStringLiteral("notebooks-%1-drawn.png").arg(QLatin1String(GetParam().suffix)));
    EXPECT_EQ(differing, 0) << "pixels unlike " << file.toStdString()
                            << " (the window drawn is notebooks-*-drawn.png in the test's folder)";
}

INSTANTIATE_TEST_SUITE_P(Languages, NotebookPictureTest, bothWindowLanguages(), windowLanguageName);

} // namespace
} // namespace ovrinda::test
