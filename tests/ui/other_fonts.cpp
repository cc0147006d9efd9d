// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a machine without the fonts the layout was measured in: run with a
// Fontconfig configuration that offers DejaVu alone (wider than Liberation Sans), every text
// the windows draw is drawn whole, never shortened to "…". Each window is painted into a
// device that records the text it is asked to draw.
#include "engine/notebook.h"
#include "qt_program_fixture.h"
#include "ui/control_layout.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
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

class OtherFontsTest : public ::testing::Test, protected QtProgramFixture<> {
protected:
    OtherFontsTest() { writeShippedFiles(someCounters); }
};

TEST_F(OtherFontsTest, OnlyDejaVuIsOffered) {
    // Otherwise this program was run without its Fontconfig file and proves nothing.
    const QString family = QFontInfo(ui::layoutFont(ui::FontKind::Sans8)).family();
    EXPECT_TRUE(family.startsWith(QLatin1String("DejaVu"))) << family.toStdString();
}

TEST_F(OtherFontsTest, EveryWindowDrawsItsTextsWhole) {
    startProgram();
    // The widest rows there are: six-digit numbers, two-digit turns and counts.
    std::vector<std::string> rows;
    for (const NotebookSide side : {NotebookSide::Player, NotebookSide::Computer})
        rows.push_back(notebookRowText(side, "20", "987654", "6", "6"));
    program->num.form.ListBox2.addItem(rows[0]);
    program->num.form.ListBox1.addItem(rows[1]);
    program->estadisticas.window().show();

    std::vector<std::string> all;
    for (QWidget* window : {static_cast<QWidget*>(&program->num.window),
                            static_cast<QWidget*>(&program->estadisticas.window()),
                            static_cast<QWidget*>(&program->acerca.window())}) {
        const std::vector<std::string> texts = drawnTexts(*window);
        all.insert(all.end(), texts.begin(), texts.end());
    }
    for (const std::string& text : all)
        EXPECT_EQ(text.find("…"), std::string::npos) << text;
    for (const std::string& row : rows)
        EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row;
    program->estadisticas.window().hide();
}

} // namespace
} // namespace ovrinda::test
