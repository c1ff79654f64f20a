// What start-up loads and asks for before the first window is on screen, and
// that the cheaper way to it shows the same windows, fonts and icon.

#include "app/look.h"
#include "app/program_icon.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "startup/deferred_icon_style.h"
#include "startup/frm_startup.h"
#include "web/frm_about.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QStyleFactory>
#include <QTest>

using namespace cookiora;
using namespace cookiora::testing;

namespace {

frmMain& start(FakeSystem& system) {
    system.program.forms().get<frmStartup>();
    return system.program.forms().get<frmMain>();
}

// The plugin libraries of one kind mapped into this process.
QStringList loadedPlugins(const QString& kind) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    const QString folder = QLatin1Char('/') + kind + QLatin1Char('/');
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (path.contains(folder) && !found.contains(path))
            found << path;
    }
    return found;
}

// The icon's pixels at a size, as the window system is given them.
QImage iconImage(const QIcon& icon, int size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: nothing else in this process may have loaded a plugin yet.
    void startUpLoadsNoImagePlugin();
    void programIconIsTheVectorIcon();
    void overflowIconIsTheStylesOwn();
    void fontsAreFamiliesPresent();
    void menusKeepTheDesktopFont();
    void designFontOnlyWhileBuilt();
    void windowsLookAsUnderTheDesktopStyle();
};

void TestStartUp::initTestCase() {
    // As the program's main does.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(programIcon());
}

void TestStartUp::startUpLoadsNoImagePlugin() {
#ifndef Q_OS_LINUX
    QSKIP("reads the process's mapped libraries from /proc");
#endif
    FakeSystem system;
    frmMain& main = start(system);
    QVERIFY(!main.grab().isNull()); // really painted, cookies and all
    QCOMPARE(loadedPlugins(QStringLiteral("imageformats")), QStringList());
    QCOMPARE(loadedPlugins(QStringLiteral("iconengines")), QStringList());
}

void TestStartUp::programIconIsTheVectorIcon() {
    // The pre-rendered sizes are those the window system asks a scalable icon
    // for, with the pixels the vector icon gives there.
    const QIcon icon = programIcon();
    const QIcon vector(QStringLiteral(":/assets/cookiora.svg"));
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    for (const int size : {16, 32, 64, 128})
        QVERIFY2(iconImage(icon, size) == iconImage(vector, size),
                 qPrintable(QStringLiteral("size %1").arg(size)));
}

void TestStartUp::overflowIconIsTheStylesOwn() {
    QStyle* style = QApplication::style();
    QStyle* desktop = qobject_cast<QProxyStyle*>(style)->baseStyle();
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon shown = style->standardIcon(which);
        const QIcon own = desktop->standardIcon(which);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.availableSizes(), own.availableSizes());
        QCOMPARE(shown.actualSize(QSize(32, 32)), own.actualSize(QSize(32, 32)));
        QVERIFY(iconImage(shown, 16) == iconImage(own, 16));
    }
}

void TestStartUp::fontsAreFamiliesPresent() {
    // A family the machine lacks would be looked up through fontconfig's
    // fallback sort for each font; every text asks for one it has.
#ifndef Q_OS_LINUX
    QSKIP("fontconfig's fallback search is Linux's; Windows menus take the system's menu font");
#endif
    FakeSystem system;
    frmMain& main = start(system);
    auto& display = system.program.forms().get<frmDisplay>();
    auto& exitScreen = system.program.forms().get<frmExitScreen>();
    auto& about = system.program.forms().get<frmAbout>();
    const QStringList present = QFontDatabase::families();
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&display),
                            static_cast<QWidget*>(&exitScreen), static_cast<QWidget*>(&about)}) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            const QFont font = widget->font();
            const QString where = window->objectName() + QLatin1Char('/') + widget->objectName();
            QVERIFY2(font.families().size() == 1, qPrintable(where));
            QVERIFY2(present.contains(font.families().first()), qPrintable(where));
            if (qobject_cast<QLabel*>(widget))
                QVERIFY2(QFontInfo(font).family() == font.families().first(), qPrintable(where));
        }
    }
}

void TestStartUp::menusKeepTheDesktopFont() {
    // The cookie window is built with the design font as the default; the
    // desktop's comes back for menus and anything made later.
    const QFont desktop = QApplication::font();
    FakeSystem system;
    frmMain& main = start(system);
    QCOMPARE(QApplication::font(), desktop);
    const QList<QMenu*> menus = main.findChildren<QMenu*>();
    QVERIFY(!menus.isEmpty());
    for (QMenu* menu : menus)
        QVERIFY2(menu->font() == desktop, qPrintable(menu->objectName()));
    QCOMPARE(child<QLabel>(main, "Label1")->font().families(), designFont(8.25).families());
    // Painted, the File menu is a menu of the desktop's like any other.
    auto* file = main.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QVERIFY(file);
    QMenu plain;
    for (QAction* entry : file->actions())
        plain.addAction(entry->text());
    file->adjustSize();
    plain.adjustSize();
    QCOMPARE(file->grab().toImage(), plain.grab().toImage());
}

void TestStartUp::designFontOnlyWhileBuilt() {
    // Whatever a window's load handler shows (the update reminder's box, say)
    // comes after the desktop font is back.
    struct Recorder : frmMain {
        using frmMain::frmMain;
        QFont loaded;
        void Form_Load() override { loaded = QApplication::font(); }
    };
    const QFont desktop = QApplication::font();
    // The application's default font at each change of it.
    struct DefaultFonts : QObject {
        QList<QFont> seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == qApp && event->type() == QEvent::ApplicationFontChange)
                seen << QApplication::font();
            return false;
        }
    } defaults;
    qApp->installEventFilter(&defaults);
    FakeSystem system;
    auto& recorder = system.program.forms().get<Recorder>();
    qApp->removeEventFilter(&defaults);
    QCOMPARE(defaults.seen, (QList<QFont>{designFont(8.25), desktop}));
    QCOMPARE(recorder.loaded, desktop);
}

void TestStartUp::windowsLookAsUnderTheDesktopStyle() {
    const auto drawCookieWindow = [] {
        FakeSystem system;
        return start(system).grab().toImage();
    };
    const QImage underProgramStyle = drawCookieWindow();
    const QString desktopStyle =
        qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name();
    QApplication::setStyle(QStyleFactory::create(desktopStyle));
    const QImage underDesktopStyle = drawCookieWindow();
    QApplication::setStyle(new DeferredIconStyle);
    QVERIFY(underProgramStyle == underDesktopStyle);
}

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
