// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in whatever font the machine offers: run once in the fonts the layout was
// measured in (Liberation Sans), once with a Fontconfig configuration that offers DejaVu Sans
// alone (wider), once with DejaVu Sans Mono alone (wider still: a padded row of it is twice
// the list box) at QT_FONT_DPI=120, which Qt takes for a scale of 1.25. In each, every field of
// every notebook row is found in the pixels of its list box, whole, inside the visible box and
// under its own column's heading; no caption runs into another control or the panes' divider;
// no text is shortened to "…". OVRINDA_EXPECTED_FONT names the family the run must find.
#include "notebook_rows.h"
#include "qt_program_fixture.h"
#include "ui/control_layout.h"
#include "window_languages.h"

#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ovrinda::test {
namespace {

// Keeps the text of every run of glyphs drawn on it; draws nothing.
class TextRecorder : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        texts.push_back(item.text().toStdString());
    }
    Type type() const override { return User; }

    std::vector<std::string> texts;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    const std::vector<std::string>& texts() const { return engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    QSize size_;
    mutable TextRecorder engine;
};

std::vector<std::string> drawnTexts(QWidget& window) {
    RecordingDevice device(window.size());
    window.render(&device);
    return device.texts();
}

// A run of columns holding ink (dark pixels), in device pixels of its image.
struct Ink {
    int left, right; // both inside
    int width() const { return right - left + 1; }
};

// The runs of inked columns in `band`, apart where at least `gap` blank columns part them.
std::vector<Ink> inkRuns(const QImage& image, QRect band, int gap) {
    std::vector<Ink> runs;
    int blank = gap;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool inked = false;
        for (int y = band.top(); y <= band.bottom() && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < 128;
        if (!inked) {
            ++blank;
            continue;
        }
        if (blank >= gap || runs.empty())
            runs.push_back({x, x});
        runs.back().right = x;
        blank = 0;
    }
    return runs;
}

QStringList fieldsOf(const std::string& row) {
    return QString::fromStdString(row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The width in device pixels of `field` drawn alone in `font`, black on white.
int aloneWidth(const QString& field, const QFont& font, qreal ratio) {
    QImage image(QSize(400, 40) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 25), field);
    }
    const std::vector<Ink> runs = inkRuns(image, image.rect(), image.width());
    return runs.empty() ? 0 : runs.front().width();
}

class OtherFontsTest : public ::testing::TestWithParam<WindowLanguage>,
                       protected QtProgramFixture<> {
protected:
    OtherFontsTest() {
        writeShippedFiles(someCounters);
        startProgram();
        QTest::keyClick(static_cast<QWidget*>(nullptr), GetParam().key);
        texts = fillNotebooks(program->num.form);
        // The lists lay their new rows out when the events come round.
        QCoreApplication::processEvents();
    }

    QWidget* client() const { return program->num.window.client(); }

    // Every row of `box` in its pixels: as many runs of ink as the row has fields, each as
    // wide as its field drawn alone, clear of the box's edges, and nearer its own heading
    // (of `headings`, left to right) than any other.
    void expectFieldsSeen(const char* box, const std::vector<std::string>& rows,
                          const std::vector<const char*>& headings) {
        SCOPED_TRACE(box);
        auto* list = ui::namedChild<QListWidget>(client(), box);
        const QImage image = list->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect visible = list->viewport()->geometry();
        const auto device = [ratio](QRect r) {
            return QRect(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                         QPoint(int(std::floor((r.right() + 1) * ratio)) - 1,
                                int(std::floor((r.bottom() + 1) * ratio)) - 1));
        };
        std::vector<double> headingCentres;
        for (const char* name : headings) {
            const auto* label = ui::namedChild<QLabel>(client(), name);
            const int drawn =
                std::min(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            headingCentres.push_back(label->x() + drawn / 2.0);
        }
        int seen = 0;
        for (int row = 0; row < list->count(); ++row) {
            // A row as wide as its text: only its height inside the box is seen.
            QRect rowBox = list->visualItemRect(list->item(row)).translated(visible.topLeft());
            rowBox.setLeft(visible.left());
            rowBox.setRight(visible.right());
            if (!visible.contains(rowBox))
                continue; // scrolled out of sight
            ++seen;
            SCOPED_TRACE("row \"" + rows[row] + "\"");
            const std::vector<Ink> runs = inkRuns(image, device(rowBox), int(4 * ratio));
            const QStringList fields = fieldsOf(rows[row]);
            ASSERT_EQ(runs.size(), std::size_t(fields.size()));
            const QRect inside = device(visible);
            for (int k = 0; k < fields.size(); ++k) {
                const Ink& ink = runs[k];
                SCOPED_TRACE("field " + fields[k].toStdString());
                EXPECT_GT(ink.left, inside.left());
                EXPECT_LT(ink.right, inside.right());
                EXPECT_NEAR(ink.width(), aloneWidth(fields[k], list->font(), ratio), 2 * ratio);
                const double centre = list->x() + (ink.left + ink.right + 1) / (2.0 * ratio);
                for (std::size_t other = 0; other < headingCentres.size(); ++other) {
                    if (other != std::size_t(k)) {
                        EXPECT_LT(std::abs(centre - headingCentres[k]),
                                  std::abs(centre - headingCentres[other]))
                            << "nearer the heading of column " << other + 1;
                    }
                }
            }
        }
        EXPECT_GE(seen, std::min<int>(10, list->count()));
    }

    SampleTexts texts;
};

TEST_P(OtherFontsTest, TheRunsFontIsOffered) {
    // Otherwise this program was run without its Fontconfig file and proves nothing.
    const QString family = QFontInfo(ui::layoutFont(ui::FontKind::Sans8)).family();
    EXPECT_EQ(family, qEnvironmentVariable("OVRINDA_EXPECTED_FONT"));
}

TEST_P(OtherFontsTest, EveryFieldOfEveryRowIsSeenUnderItsHeading) {
    expectFieldsSeen("ListBox2", texts.player, {"Label15", "Label12", "Label16", "Label18"});
    expectFieldsSeen("ListBox1", texts.computer, {"Label1", "Label5", "Label17", "Label19"});
    expectFieldsSeen("ListBox3", texts.attempt, {});
}

// A caption grows with its text, in a wider font up to the next control on its right: none
// runs into another control, the divider of the panes included, or past its window's edge.
TEST_P(OtherFontsTest, CaptionsKeepClearOfOtherControls) {
    program->estadisticas.window().show();
    program->acerca.window().show();
    for (const QWidget* client :
         {program->num.window.client(), program->estadisticas.window().client(),
          program->acerca.window().client()}) {
        // Pictures and empty labels say nothing, and the background lies under everything.
        std::vector<const QWidget*> controls;
        for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<const QLabel*>(control);
            if (control->isVisibleTo(client) && !(label && label->text().isEmpty()))
                controls.push_back(control);
        }
        for (const QWidget* control : controls) {
            const auto* caption = qobject_cast<const QLabel*>(control);
            if (!caption)
                continue;
            SCOPED_TRACE(caption->objectName().toStdString() + " \"" +
                         caption->text().toStdString() + "\"");
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
            EXPECT_TRUE(client->rect().contains(caption->geometry()));
            for (const QWidget* other : controls)
                if (other != caption) {
                    EXPECT_FALSE(caption->geometry().intersects(other->geometry()))
                        << "over " << other->objectName().toStdString();
                }
        }
    }
    program->acerca.window().hide();
    program->estadisticas.window().hide();
}

TEST_P(OtherFontsTest, EveryWindowDrawsItsTextsWhole) {
    program->estadisticas.window().show();
    for (QWidget* window : {static_cast<QWidget*>(&program->num.window),
                            static_cast<QWidget*>(&program->estadisticas.window()),
                            static_cast<QWidget*>(&program->acerca.window())})
        for (const std::string& text : drawnTexts(*window))
            EXPECT_EQ(text.find("…"), std::string::npos) << text;
    program->estadisticas.window().hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, OtherFontsTest, bothWindowLanguages(), windowLanguageName);

} // namespace
} // namespace ovrinda::test
