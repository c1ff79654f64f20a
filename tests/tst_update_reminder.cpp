// The update reminder on a fake clock and store: when it asks, what it
// stores and in which order, how its date survives a change of locale, and
// how start-up and the cookie window share it.

#include "app/program_title.h"
#include "app/settings_store.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "platform/real_platform.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"
#include "web/destinations.h"
#include "web/update_reminder.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cookiora;
using namespace cookiora::testing;

// Registers MessageAnswer with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(cookiora::MessageAnswer)

namespace {

// The exact text the reminder must ask with, including the carriage return between its two
// sentences; realQuestionShowsTwoLines checks that the real box shows that break as a newline.
const QString question = QStringLiteral("There maybe an update to this software available\r"
                                        "Do you want to check for an update?");
// The day every System's clock starts on, and the base for the day offsets given to storeReminder
// and for reading back with storedReminderDate.
const QDate today{2027, 1, 5};

// A platform made of the fakes with some pieces swapped, and a program on it.
struct System {
    // A null argument keeps the matching fake from fakes, and a non-null one puts the caller's
    // object in its place. The tests that pass one declare it before the System, so it outlives
    // the program built on it.
    explicit System(MessageBoxes* messages = nullptr, UrlLauncher* launcher = nullptr,
                    SettingsBackend* settings = nullptr)
        : platform{fakes.random,
                   fakes.clock,
                   messages ? *messages : fakes.messages,
                   fakes.process,
                   launcher ? *launcher : fakes.launcher,
                   settings ? *settings : fakes.settings,
                   fakes.instance} {
        // Set in the body, after all members exist; a test that needs another day overwrites
        // clock.date before it calls the reminder.
        fakes.clock.date = today;
    }
    // Declared first so it is built before platform, whose constructor takes its pieces from here.
    FakeSystem fakes;
    Platform platform;
    // Declared after platform because it is built from it; reordering these members would hand the
    // program an unbuilt platform.
    Program program{platform};
};

// Notes what was stored at the moment a page opened.
class LauncherWatchingStore final : public UrlLauncher {
public:
    // Records, at the moment of opening, how many writes the store has seen and which date it
    // holds. That lets dateIsStoredBeforePageOpens tell a write made before the page opened from
    // one made after. settings must be set before anything opens a page, since it is dereferenced
    // here.
    void open(const QString& url) override {
        opened << url;
        writesBeforeOpen = settings->writes;
        dateAtOpen = storedReminderDate(*settings, today);
    }
    bool fits(const QString&) const override { return true; }
    FakeSettings* settings = nullptr;
    QStringList opened;
    // -1 stays only if open was never called, so it cannot be mistaken for "opened before any
    // write" (0).
    int writesBeforeOpen = -1;
    QDate dateAtOpen;
};

// A store that reads but refuses every write, like a read-only folder.
class ReadOnlySettings final : public SettingsBackend {
public:
    // Reads pass through to inner, so a test seeds the old date in inner and the reminder finds it
    // as usual.
    QString read(const QString& a, const QString& s, const QString& n) override {
        return inner.read(a, s, n);
    }
    // Every write fails, whatever key or value, so the reminder can read a date but never replace
    // it.
    void write(const QString&, const QString&, const QString&, const QString&) override {
        throw SettingsError("read-only");
    }
    FakeSettings inner;
};

// Answers like the fake, and notes which of the program's windows existed,
// and which were visible, when the question came.
class MessagesWatchingWindows final : public MessageBoxes {
public:
    // Scans all top-level widgets when a question is asked. Only names starting with "frm" count
    // as loaded, while the visible list takes any visible window. One entry of each is added per
    // question, so the list sizes also count the questions. The answer comes from inner, so queued
    // answers and the shown list work as in the plain fake.
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons,
                       QWidget* owner = nullptr) override {
        QStringList loaded;
        QStringList visible;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName().startsWith(u"frm"))
                loaded << window->objectName();
            if (window->isVisible())
                visible << window->objectName();
        }
        loadedAtQuestion << loaded;
        visibleAtQuestion << visible;
        return inner.show(text, icon, buttons, owner);
    }
    FakeMessageBoxes inner;
    QList<QStringList> loadedAtQuestion;
    QList<QStringList> visibleAtQuestion;
};

} // namespace

class TestUpdateReminder : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function and keeps the locale in effect at start; many functions
    // below change the default locale.
    void initTestCase() { userLocale = QLocale(); }
    // QTest calls this after every test function, so a locale set by one function never leaks into
    // the next.
    void cleanup() { QLocale::setDefault(userLocale); }

    void reminderTable_data();
    void reminderTable();
    void dateIsStoredBeforePageOpens();
    void secondCallSameDayAsksNothing_data();
    void secondCallSameDayAsksNothing();
    void storeThatCannotBeRead();
    void storeThatCannotBeWrittenAsksOnce();

    void dateReadsBackInEveryLocale_data();
    void dateReadsBackInEveryLocale();
    void handMadeFormatsReadBack_data();
    void handMadeFormatsReadBack();
    void dateTextIsUsersShortFormat_data();
    void dateTextIsUsersShortFormat();
    void localeChangedBetweenStarts_data();
    void localeChangedBetweenStarts();
    void plainShortDateReadsInItsCentury_data();
    void plainShortDateReadsInItsCentury();

    void realQuestionShowsTwoLines();

    void firstStartAsksNothing();
    void laterStartAsksOnceBeforeCookieWindow();
    void cookieWindowLoadReminds();
    void cookieWindowLoadsDespiteBrokenStore();

private:
    QLocale userLocale;
};

// Each row seeds the store, answers the question if one comes, and states the outcome. The rows
// show that a stored date 14 days either side of today is left alone, while 15 days either side
// asks. For example, -15 with Yes asks once, writes today and opens the download page; -15 with No
// asks and writes but opens nothing.
void TestUpdateReminder::reminderTable_data() {
    // `stored`: days from today, or a raw plain value; empty for none.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("writesToday");
    QTest::addColumn<bool>("opens");
    const auto No = MessageAnswer::No;
    const auto Yes = MessageAnswer::Yes;
    // With nothing stored there is no question; today is written so that the next start has a date
    // to count from.
    QTest::newRow("first run") << QVariant() << Yes << false << true << false;
    QTest::newRow("today") << QVariant(0) << Yes << false << false << false;
    QTest::newRow("14 days ago") << QVariant(-14) << Yes << false << false << false;
    QTest::newRow("14 days ahead") << QVariant(14) << Yes << false << false << false;
    QTest::newRow("15 days ago, No") << QVariant(-15) << No << true << true << false;
    QTest::newRow("15 days ahead, No") << QVariant(15) << No << true << true << false;
    QTest::newRow("15 days ago, Yes") << QVariant(-15) << Yes << true << true << true;
    QTest::newRow("15 days ahead, Yes") << QVariant(15) << Yes << true << true << true;
    QTest::newRow("two years ago, Yes") << QVariant(-730) << Yes << true << true << true;
    // A value that does not read as a date is handled like a first run: no question, and today
    // written over it.
    QTest::newRow("unreadable value")
        << QVariant(QStringLiteral("not a date")) << Yes << false << true << false;
    // This row runs under en_US, set in reminderTable. Read month first, this text has no month
    // 31, so it falls into the unreadable case.
    QTest::newRow("date in a foreign order")
        << QVariant(QStringLiteral("31/12/2026")) << Yes << false << true << false;
}

void TestUpdateReminder::reminderTable() {
    QFETCH(QVariant, stored);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, asks);
    QFETCH(bool, writesToday);
    QFETCH(bool, opens);
    // Fixes the locale so that the plain text rows read the same on any machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    System system;
    FakeSettings& settings = system.fakes.settings;
    // An int in stored is a day offset from today and a string is written raw. Rows that expect no
    // write compare writes with 0, so the reminder's own writes are the only ones counted.
    storeReminder(settings, stored, today);
    // Only one answer is queued because no row expects more than one question.
    system.fakes.messages.answers = {answer};

    modHelp::UpdateReminder(system.program);

    const auto& shown = system.fakes.messages.shown;
    QCOMPARE(shown.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(shown[0].text, question);
        QCOMPARE(shown[0].icon, MessageIcon::Information);
        QCOMPARE(shown[0].buttons, MessageButtons::YesNo);
    }
    // At most one write per call; when there is one, it must read back as exactly today, not as
    // any other day.
    QCOMPARE(settings.writes, writesToday ? 1 : 0);
    if (writesToday)
        QCOMPARE(storedReminderDate(settings, today), today);
    // Yes must open exactly one page, the download page, and any other outcome must open none.
    QCOMPARE(system.fakes.launcher.opened,
             opens ? QStringList{destinations::url(destinations::Page::Download)} : QStringList());
}

// If the page opened before the date was written, writesBeforeOpen would be 0 and dateAtOpen would
// still be 20 days back.
void TestUpdateReminder::dateIsStoredBeforePageOpens() {
    LauncherWatchingStore launcher;
    System system(nullptr, &launcher);
    // Set after System is built, because the store it watches is a member of that System.
    launcher.settings = &system.fakes.settings;
    // 20 days back is past the 15-day mark, so the reminder asks, and the queued Yes leads to the
    // page.
    storeReminder(system.fakes.settings, -20, today);
    system.fakes.messages.answers = {MessageAnswer::Yes};

    modHelp::UpdateReminder(system.program);

    QCOMPARE(launcher.opened, QStringList{destinations::url(destinations::Page::Download)});
    QCOMPARE(launcher.writesBeforeOpen, 1);
    QCOMPARE(launcher.dateAtOpen, today);
}

// Covers each path the first call can take: no date, asked and Yes, asked and No, and a value that
// does not read.
void TestUpdateReminder::secondCallSameDayAsksNothing_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("first run") << QVariant() << MessageAnswer::Yes;
    QTest::newRow("asked, Yes") << QVariant(-15) << MessageAnswer::Yes;
    QTest::newRow("asked, No") << QVariant(-15) << MessageAnswer::No;
    QTest::newRow("unreadable value") << QVariant(QStringLiteral("?")) << MessageAnswer::Yes;
}

void TestUpdateReminder::secondCallSameDayAsksNothing() {
    QFETCH(QVariant, stored);
    QFETCH(MessageAnswer, answer);
    System system;
    FakeSettings& settings = system.fakes.settings;
    storeReminder(settings, stored, today);
    // Two answers are queued, so a second question could be answered; only the counts below show
    // that none came.
    system.fakes.messages.answers = {answer, answer};

    modHelp::UpdateReminder(system.program);
    // Snapshots after the first call, so that the second call is judged only by what it adds.
    const auto asked = system.fakes.messages.shown.size();
    const int writes = settings.writes;
    const QStringList opened = system.fakes.launcher.opened;
    modHelp::UpdateReminder(system.program);

    // Only the 15-day rows ask at all, and none of them asks twice in one call.
    QVERIFY(asked <= 1);
    QCOMPARE(system.fakes.messages.shown.size(), asked);
    QCOMPARE(settings.writes, writes);
    QCOMPARE(system.fakes.launcher.opened, opened);
    // The next start the same day, or within 14 days, asks nothing either.
    for (int later : {0, 14}) {
        System next;
        // Copies the stored values into a fresh program, as a restart with the same store would
        // see them.
        next.fakes.settings.values = settings.values;
        next.fakes.clock.date = today.addDays(later);
        modHelp::UpdateReminder(next.program);
        QVERIFY(next.fakes.messages.shown.isEmpty());
    }
}

// failing makes the store unreadable. The error must leave UpdateReminder before any question or
// page, which shows that the read comes first.
void TestUpdateReminder::storeThatCannotBeRead() {
    System system;
    system.fakes.settings.failing = true;
    QVERIFY_THROWS_EXCEPTION(SettingsError, modHelp::UpdateReminder(system.program));
    QVERIFY(system.fakes.messages.shown.isEmpty());
    QVERIFY(system.fakes.launcher.opened.isEmpty());
}

void TestUpdateReminder::storeThatCannotBeWrittenAsksOnce() {
    ReadOnlySettings store;
    // Only the settings piece is replaced; messages and launcher stay the plain fakes.
    System system(nullptr, nullptr, &store);
    storeReminder(store.inner, -20, today);
    system.fakes.messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};

    // The user said Yes: the page opens although the date could not be kept,
    // and the failure is still reported.
    QVERIFY_THROWS_EXCEPTION(SettingsError, modHelp::UpdateReminder(system.program));
    // The question was asked once, and the Yes was acted on before the write failed.
    QCOMPARE(system.fakes.messages.shown.size(), 1);
    QCOMPARE(system.fakes.launcher.opened,
             QStringList{destinations::url(destinations::Page::Download)});

    // The store still holds the old date, yet the run never asks again.
    modHelp::UpdateReminder(system.program);
    // Still one question after the second call, although the old date in the store would have
    // asked again; the program itself keeps that it asked during this run.
    QCOMPARE(system.fakes.messages.shown.size(), 1);
    QCOMPARE(system.fakes.launcher.opened.size(), 1);
}

namespace {
// Every entry is used both as the locale a date is written under and as the one it is read under,
// so each pair is tried, the C locale included.
const QStringList locales = {
    QStringLiteral("en_US"), QStringLiteral("de_DE"), QStringLiteral("en_GB"),
    QStringLiteral("fr_FR"), QStringLiteral("ja_JP"), QStringLiteral("zh_CN"),
    QStringLiteral("ko_KR"), QStringLiteral("hu_HU"), QStringLiteral("bg_BG"),
    QStringLiteral("ar_EG"), QStringLiteral("fa_IR"), QStringLiteral("he_IL"),
    QStringLiteral("my_MM"), QStringLiteral("C")};
} // namespace

void TestUpdateReminder::dateReadsBackInEveryLocale_data() {
    QTest::addColumn<QString>("writer");
    for (const QString& locale : locales)
        QTest::newRow(qPrintable(locale)) << locale;
}

// Every listed day is written under one locale and must read back as the same day under every
// locale in the list. The days include a leap day and years on both sides of 2000 and far ahead,
// where a two-digit year alone would leave the century open.
void TestUpdateReminder::dateReadsBackInEveryLocale() {
    QFETCH(QString, writer);
    const QList<QDate> days = {{2026, 12, 12}, {2026, 1, 2},  {2024, 2, 29},
                               {1999, 12, 31}, {2000, 10, 1}, {2068, 7, 4}};
    for (const QDate& day : days) {
        QLocale::setDefault(QLocale(writer));
        // Uses the default locale just set, so the writer's format goes into the text.
        const QString text = ReminderDateText(day);
        // Nothing of it is lost to the settings encoding.
        QCOMPARE(DecodeSetting(EncodeSetting(text)), text);
        for (const QString& reader : locales) {
            QLocale::setDefault(QLocale(reader));
            // A failure message names the day, the writer, what was read and the reader, so one
            // run shows which pair went wrong.
            if (ReminderDate(text, today) != day)
                QFAIL(
                    qPrintable(QStringLiteral("%1 written under %2 reads as %3 under %4")
                                   .arg(day.toString(Qt::ISODate), writer,
                                        ReminderDate(text, today).toString(Qt::ISODate), reader)));
        }
    }
}

// An empty shown value means only the round trip is checked for that format. The rows show how the
// stored text treats the format. Two-digit years are widened: with "dddd, d.M.yy", 2 January 2026
// shows as "Friday, 2.1.2026". Time fields are dropped but their separators stay, so "h:mm
// d/M/yyyy" gives ": 2/1/2026".
void TestUpdateReminder::handMadeFormatsReadBack_data() {
    // Short date formats a user can set by hand: the stored text keeps
    // them where it can, and always reads back as the same day.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no separators") << "dMyyyy" << QString();
    QTest::newRow("month name") << "dd MMMM yyyy"
                                << "02 January 2026";
    QTest::newRow("day name") << "dddd, d.M.yy"
                              << "Friday, 2.1.2026";
    QTest::newRow("quoted words") << "'Day' d 'of' M, yy"
                                  << "Day 2 of 1, 2026";
    QTest::newRow("quotes") << "d''M''yyyy" << QString();
    QTest::newRow("letters beyond Latin-1")
        << QStringView(u"yyyy\u5E74M\u6708d\u65E5").toString() << QString();
    QTest::newRow("time fields") << "h:mm d/M/yyyy"
                                 << ": 2/1/2026";
    QTest::newRow("empty") << "" << QString();
}

// Runs through each day of 2026; the loop ends when addDays moves into 2027. Every text must
// survive the settings encoding and read back as its day under three readers with different day
// and month orders.
void TestUpdateReminder::handMadeFormatsReadBack() {
    QFETCH(QString, format);
    QFETCH(QString, shown);
    // The shown text is checked only for 2 January 2026, and only the part before the first tab.
    if (!shown.isEmpty())
        QCOMPARE(ReminderDateText(QDate(2026, 1, 2), format).section(u'\t', 0, 0), shown);
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        const QString text = ReminderDateText(day, format);
        QCOMPARE(DecodeSetting(EncodeSetting(text)), text);
        for (const char* reader : {"en_US", "de_DE", "ja_JP"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(reader)));
            QCOMPARE(ReminderDate(text, today), day);
        }
    }
}

void TestUpdateReminder::dateTextIsUsersShortFormat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    // 2 January 2026, with the year in four digits.
    QTest::newRow("en_US") << "en_US"
                           << "1/2/2026";
    QTest::newRow("de_DE") << "de_DE"
                           << "02.01.2026";
    QTest::newRow("en_GB") << "en_GB"
                           << "02/01/2026";
    QTest::newRow("ko_KR") << "ko_KR"
                           << "2026. 1. 2.";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "2/1/2026";
}

// Only the part before the first tab has to match the user's short format; whatever follows a tab
// is not compared.
void TestUpdateReminder::dateTextIsUsersShortFormat() {
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    const QString text = ReminderDateText(QDate(2026, 1, 2));
    QCOMPARE(text.section(u'\t', 0, 0), shown);
}

void TestUpdateReminder::localeChangedBetweenStarts_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    QTest::newRow("en_US to en_GB") << "en_US"
                                    << "en_GB";
    QTest::newRow("en_GB to en_US") << "en_GB"
                                    << "en_US";
    QTest::newRow("de_DE to ja_JP") << "de_DE"
                                    << "ja_JP";
    QTest::newRow("ko_KR to de_DE") << "ko_KR"
                                    << "de_DE";
}

// The first start writes 4 March 2026 without asking. If the next locale read it with day and
// month swapped, as 3 April, then the start 14 days later, on 18 March, would be 16 days away and
// would ask. So the 14-day case catches a swap, and the 15-day case shows the date was read at
// all.
void TestUpdateReminder::localeChangedBetweenStarts() {
    QFETCH(QString, first);
    QFETCH(QString, next);
    // A day whose day and month can be swapped.
    const QDate firstRun(2026, 3, 4);
    QLocale::setDefault(QLocale(first));
    System start;
    start.fakes.clock.date = firstRun;
    modHelp::UpdateReminder(start.program);

    QLocale::setDefault(QLocale(next));
    for (int later : {14, 15}) {
        // A fresh program each time, carrying the store from the first start, so a question from
        // the 14-day start cannot hide one from the 15-day start.
        System again;
        again.fakes.settings.values = start.fakes.settings.values;
        again.fakes.clock.date = firstRun.addDays(later);
        modHelp::UpdateReminder(again.program);
        QCOMPARE(again.fakes.messages.shown.size(), later == 15 ? 1 : 0);
    }
}

// An empty QDate in the day column means the text must not be taken as a date. "13/12/26" under
// en_US needs month 13, so it is refused. The last row carries a tab and a stored format after the
// date, which is the shape that lets a date carry its own format.
void TestUpdateReminder::plainShortDateReadsInItsCentury_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::newRow("en_US") << "en_US"
                           << "12/12/26" << QDate(2026, 12, 12);
    QTest::newRow("de_DE") << "de_DE"
                           << "12.12.26" << QDate(2026, 12, 12);
    QTest::newRow("last century") << "en_US"
                                  << "5/6/99" << QDate(1999, 5, 6);
    QTest::newRow("four-digit year") << "ja_JP"
                                     << "2026/12/12" << QDate(2026, 12, 12);
    QTest::newRow("another locale's order") << "en_US"
                                            << "13/12/26" << QDate();
    // Texts the parser takes but the program never writes: not its date.
    QTest::newRow("zeros the format has not") << "en_US"
                                              << "01/02/26" << QDate();
    QTest::newRow("zeros the stored format has not") << "en_US"
                                                     << "01/02/2026\td/M/yyyy" << QDate();
}

void TestUpdateReminder::plainShortDateReadsInItsCentury() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QLocale::setDefault(QLocale(locale));
    // Compares with the null QDate for rows that must be refused, so an unreadable text must come
    // back as a null date.
    QCOMPARE(ReminderDate(text, today), day);
}

// Shows the real message box. show() blocks in the box's own modal loop, so a 10 ms timer polls
// from inside that loop until the box is the active modal widget.
void TestUpdateReminder::realQuestionShowsTwoLines() {
    QtMessageBoxes boxes(programTitle());
    QString seenText;
    QString seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QString seenDefault;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first, so no later tick acts while the box is closing.
        poll.stop();
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        if (box->defaultButton())
            seenDefault = box->defaultButton()->text();
        // Enter takes the default button.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Started before show(), because show() does not return until the box is closed.
    poll.start(10);

    const MessageAnswer answer =
        boxes.show(question, MessageIcon::Information, MessageButtons::YesNo);

    // The carriage return in question has become a newline in the box's text.
    QCOMPARE(seenText, QStringLiteral("There maybe an update to this software available\n"
                                      "Do you want to check for an update?"));
    // The box title comes from programTitle(), which was passed to QtMessageBoxes.
    QCOMPARE(seenTitle, QStringLiteral("Cookiora"));
    QCOMPARE(seenIcon, QMessageBox::Information);
    // Yes is the default button, with its mnemonic ampersand; that is why the Return press above
    // returns Yes.
    QCOMPARE(seenDefault, QStringLiteral("&Yes"));
    QCOMPARE(answer, MessageAnswer::Yes);
}

// Loading frmStartup on an empty store runs the start-up path. No entry in visibleAtQuestion means
// no question was asked at all, yet today was still written and the cookie window came up.
void TestUpdateReminder::firstStartAsksNothing() {
    MessagesWatchingWindows messages;
    System system(&messages);
    system.program.forms().get<frmStartup>();

    QVERIFY(messages.visibleAtQuestion.isEmpty());
    QVERIFY(system.program.forms().get<frmMain>().isVisible());
    QCOMPARE(storedReminderDate(system.fakes.settings, today), today);
}

void TestUpdateReminder::laterStartAsksOnceBeforeCookieWindow() {
    QMap<QString, QString> kept;
    {
        System first;
        // 15 days before today, so the date kept from this start is just far enough back to ask on
        // the next one.
        first.fakes.clock.date = today.addDays(-15);
        first.program.forms().get<frmStartup>();
        kept = first.fakes.settings.values;
    }
    // Processes deferred deletions, so the first program's windows are gone before the second
    // program's question scans the top-level widgets; otherwise they would appear in
    // loadedAtQuestion.
    flushDeletes();

    MessagesWatchingWindows messages;
    messages.inner.answers = {MessageAnswer::Yes};
    System next(&messages);
    next.fakes.settings.values = kept;
    next.program.forms().get<frmStartup>();

    // One question, while none of the program's windows was on screen; the
    // cookie window's own load asked nothing more.
    QCOMPARE(messages.inner.shown.size(), 1);
    QCOMPARE(messages.inner.shown[0].text, question);
    // At the question only frmStartup exists, and the next line shows it is not visible, so the
    // question comes before any window of the program is shown.
    QCOMPARE(messages.loadedAtQuestion, QList<QStringList>{{QStringLiteral("frmStartup")}});
    QCOMPARE(messages.visibleAtQuestion, QList<QStringList>{QStringList()});
    QCOMPARE(next.fakes.launcher.opened,
             QStringList{destinations::url(destinations::Page::Download)});
    QVERIFY(next.program.forms().get<frmMain>().isVisible());
    QCOMPARE(storedReminderDate(next.fakes.settings, today), today);
}

// Loads the cookie window without going through start-up; its own load runs the reminder, which
// asks about the 15-day-old date and then stores today.
void TestUpdateReminder::cookieWindowLoadReminds() {
    System system;
    storeReminder(system.fakes.settings, -15, today);
    system.program.forms().get<frmMain>();
    QCOMPARE(system.fakes.messages.shown.size(), 1);
    QCOMPARE(storedReminderDate(system.fakes.settings, today), today);
}

// The store fails on read. ignoreMessage also makes QTest fail the function if that critical
// message never appears, so the message is both expected and kept out of the log.
void TestUpdateReminder::cookieWindowLoadsDespiteBrokenStore() {
    System system;
    system.fakes.settings.failing = true;
    // The load handler traps nothing: the failure is written once, and the
    // window still comes up at start.
    QTest::ignoreMessage(QtCriticalMsg, "Form_Load: settings store unreadable");
    system.program.forms().get<frmStartup>();
    QVERIFY(system.program.forms().get<frmMain>().isVisible());
    QVERIFY(system.fakes.messages.shown.isEmpty());
}

QTEST_MAIN(TestUpdateReminder)
#include "tst_update_reminder.moc"
