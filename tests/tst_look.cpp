// The window designs under a dark theme: every colour a design gives comes
// with its partner, so faces, texts and backgrounds look as designed on a
// really painted window whatever the user's palette.

#include "app/controls.h"
#include "app/look.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"
#include "web/frm_about.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

using namespace cookiora;
using namespace cookiora::testing;

namespace {

double luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The pixel of `area` (in the image) nearest to `colour`.
QColor nearest(const QImage& image, const QRect& area, const QColor& colour) {
    QColor best;
    int bestDistance = 1000;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (distance(c, colour) < bestDistance) {
                bestDistance = distance(c, colour);
                best = c;
            }
        }
    return best;
}

// The colour most of `area` shows: the background a text stands on.
QColor mostCommon(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return QColor::fromRgb(best);
}

// The pixel of `area` that stands out most from `background`: the ink.
QColor ink(const QImage& image, const QRect& area, const QColor& background) {
    QColor best = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (contrast(c, background) > contrast(best, background))
                best = c;
        }
    return best;
}

// A text the design colours, where it is drawn (in window coordinates), and
// the colour the design gives it.
struct DesignText {
    QString name;
    QRect area;
    QColor designed;
};

QList<DesignText> designTexts(QWidget& window) {
    QList<DesignText> texts;
    const QPalette theme = QApplication::palette();
    const auto add = [&](QWidget* control, const QRect& inControl, const QColor& designed) {
        const QRect seen = inControl.intersected(control->visibleRegion().boundingRect());
        if (seen.width() >= 8 && seen.height() >= 8)
            texts.append({control->objectName(),
                          QRect(control->mapTo(&window, seen.topLeft()), seen.size()), designed});
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().trimmed().isEmpty())
            continue;
        if (label->parentWidget()->childAt(label->geometry().center()) != label)
            continue; // behind another caption
        const QColor designed = label->palette().color(label->foregroundRole());
        add(label, label->contentsRect(),
            designed == theme.color(label->foregroundRole()) ? QColor() : designed);
    }
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        add(box, box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box),
            box->palette().color(box->foregroundRole()));
    }
    for (ColouredButton* button : window.findChildren<ColouredButton*>())
        add(button, button->rect().adjusted(4, 4, -4, -4), button->textColour());
    return texts;
}

QPalette darkFusionPalette() {
    // Fusion with a dark colour scheme, as a platform theme would give it.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(45, 45, 45));
    dark.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { flushDeletes(); }
    void colouredButtonsUnderDarkTheme_data();
    void colouredButtonsUnderDarkTheme();
    void labelsReadableUnderDarkTheme_data();
    void labelsReadableUnderDarkTheme();
    void textsLegibleUnderEveryStyle_data();
    void textsLegibleUnderEveryStyle();
};

void TestLook::init() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkFusionPalette());
}

void TestLook::colouredButtonsUnderDarkTheme_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("fortune window Back") << "frmDisplay"
                                         << "cmdOK";
    QTest::newRow("fortune window Exit") << "frmDisplay"
                                         << "cmdExit";
    QTest::newRow("about box OK") << "frmAbout"
                                  << "cmdOK";
}

void TestLook::colouredButtonsUnderDarkTheme() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    FakeSystem system;
    QWidget& shown = loadWindow(system, window);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    auto* control = shown.findChild<QPushButton*>(button);
    const QImage image = control->grab().toImage();
    // The face, beside the caption, is the design's light orange itself.
    QCOMPARE(image.pixelColor(6, image.height() / 2), colours::buttonFace);
    // The caption is dark on it: the darkest pixel of its middle is near
    // black, and nothing there is lighter than the face.
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2,
                       image.height() / 2);
    const QColor darkest = nearest(image, middle, Qt::black);
    QVERIFY2(distance(darkest, Qt::black) < 120, qPrintable(darkest.name()));
    QVERIFY(contrast(darkest, colours::buttonFace) > 7.0);
    const QColor lightest = nearest(image, middle, Qt::white);
    QVERIFY2(luminance(lightest) <= luminance(colours::buttonFace) + 0.01,
             qPrintable(lightest.name()));
}

void TestLook::labelsReadableUnderDarkTheme_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"frmMain", "frmDisplay", "frmAbout", "frmExitScreen"})
        QTest::newRow(name) << name;
}

void TestLook::labelsReadableUnderDarkTheme() {
    // Each caption in sight shows in its design colour, on a background it
    // stands out from.
    QFETCH(QString, window);
    FakeSystem system;
    QWidget& shown = loadWindow(system, window);
    shown.show();
    QTRY_VERIFY(shown.isVisible()); // the exit screen shows once the loop runs
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage image = shown.grab().toImage();
    int checked = 0;
    for (QLabel* label : shown.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&shown) || label->text().trimmed().isEmpty())
            continue;
        QWidget* parent = label->parentWidget();
        if (parent->childAt(label->geometry().center()) != label)
            continue; // behind another caption
        const QRect seen = label->visibleRegion().boundingRect();
        if (seen.width() < 8 || seen.height() < 8)
            continue;
        const QRect area(label->mapTo(&shown, seen.topLeft()), seen.size());
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor background = image.pixelColor(area.topLeft());
        const QColor inked = nearest(image, area, text);
        const QString what = window + u' ' + label->objectName();
        QVERIFY2(distance(inked, text) < 90,
                 qPrintable(what + QStringLiteral(": text ") + inked.name() +
                            QStringLiteral(", designed ") + text.name()));
        QVERIFY2(contrast(text, background) > 2.0,
                 qPrintable(what + QStringLiteral(": ") + text.name() + QStringLiteral(" on ") +
                            background.name()));
        ++checked;
    }
    QVERIFY(checked >= 2);
}

void TestLook::textsLegibleUnderEveryStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("window");
    // Fusion light is what Qt shows on a desktop that chooses nothing.
    for (const char* style : {"Fusion light", "Fusion dark", "Adwaita-Dark"})
        for (const char* window : {"frmMain", "frmDisplay", "frmAbout", "frmExitScreen"})
            QTest::addRow("%s, %s", style, window) << style << window;
}

void TestLook::textsLegibleUnderEveryStyle() {
    // Every text on a background the design fixes, as really painted: its ink
    // stands out from what it stands on by 4.5:1 at least, or is the colour
    // the design gives it (the design's pairs count as given).
    QFETCH(QString, style);
    QFETCH(QString, window);
    if (style == QStringLiteral("Fusion light")) {
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else if (style == QStringLiteral("Adwaita-Dark")) {
        QStyle* dark = QStyleFactory::create(style);
#ifdef Q_OS_WIN
        if (!dark)
            QSKIP("a Linux desktop style");
#endif
        QVERIFY2(dark, "the style comes with Debian's adwaita-qt6");
        QApplication::setStyle(dark);
        QApplication::setPalette(dark->standardPalette());
    }
    FakeSystem system;
    QWidget& shown = loadWindow(system, window);
    shown.show();
    QTRY_VERIFY(shown.isVisible()); // the exit screen shows once the loop runs
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage image = shown.grab().toImage();
    const QList<DesignText> texts = designTexts(shown);
    QVERIFY(texts.size() >= 3);
    for (const DesignText& text : texts) {
        const QColor background = mostCommon(image, text.area);
        const QColor inked = ink(image, text.area, background);
        const bool asDesigned = text.designed.isValid() && distance(inked, text.designed) < 90;
        QVERIFY2(asDesigned || contrast(inked, background) >= 4.5,
                 qPrintable(window + u' ' + text.name + QStringLiteral(": ") + inked.name() +
                            QStringLiteral(" on ") + background.name() +
                            QStringLiteral(", designed ") + text.designed.name()));
    }
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
