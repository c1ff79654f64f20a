// The catalogue's texts, the draw and the lookup into the fortune window.

#include "cookie/fortune_catalogue.h"
#include "cookie/frm_display.h"
#include "fake_platform.h"
#include "platform/real_platform.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <limits>

using namespace cookiora;
using namespace cookiora::testing;
namespace cat = cookiora::modFortunrCookies;

// Only showFortune and outOfRangeLeavesCaption need a FakeSystem. The rest call the catalogue
// functions directly.
class TestFortuneCatalogue : public QObject {
    Q_OBJECT
private slots:
    void catalogueIsExact_data();
    void catalogueIsExact();
    void wholeCatalogueUnchanged();
    void draw_data();
    void draw();
    void showFortune_data();
    void showFortune();
    void outOfRangeLeavesCaption();
    void realGeneratorIsSeededFromTheClock();
};

// These rows pin texts whose odd spacing, case and spaced apostrophes must stay exactly as
// written, plus the first and last slots.
void TestFortuneCatalogue::catalogueIsExact_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "Everywhere you choose to go, friendly faces will greet you.";
    QTest::newRow("lower-case start, spaced apostrophe")
        << 12 << "you haven 't failed until you give up.";
    QTest::newRow("double space") << 81
                                  << "Doing what you love is freedom.  Loving what you do is "
                                     "happiness.";
    QTest::newRow("capital mid-sentence") << 80
                                          << "When you gather all your resources together, Goals "
                                             "are accomplished.";
    QTest::newRow("longest")
        << 150
        << "Don 't worry about things in the past, there is nothing you can do about them now. "
           "Don't worry about things that are happening now, make the best of a bad situation. "
           "Don't worry about things in the future, they may never happen.";
    QTest::newRow("last") << 155 << "Next time you have the opportunity, go on a rollercoaster.";
}

void TestFortuneCatalogue::catalogueIsExact() {
    QFETCH(int, slot);
    QFETCH(QString, text);
    // Slots are zero-based, so 0 is the first of 156 and 155 the last.
    QCOMPARE(cat::fortune(slot), text);
}

void TestFortuneCatalogue::wholeCatalogueUnchanged() {
    // A digest of all 156 texts in order: any changed character shows here.
    QStringList all;
    QSet<QString> distinct;
    for (int n = 0; n < cat::fortuneCount; ++n) {
        all << cat::fortune(n);
        distinct << cat::fortune(n);
    }
    QCOMPARE(cat::fortuneCount, 156);
    // All 156 texts are distinct, so no slot duplicates another.
    QCOMPARE(distinct.size(), 156);
    // Slot 150 is the longest text, at 228 characters.
    QCOMPARE(cat::fortune(150).size(), 228);
    // The texts are joined with newlines before hashing, so reordering them changes the digest
    // too.
    QCOMPARE(QCryptographicHash::hash(all.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex(),
             QByteArray("806aefa8fa7f3589261025c83c61779fbd213900e50698f9b2462d36d9122911"));
}

void TestFortuneCatalogue::draw_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("number");
    const float belowOne = std::nextafter(1.0f, 0.0f);
    QTest::newRow("zero") << 0.0f << 0;
    // The rows fit floor(r * 156): 0.5 gives 78, 0.999 gives 155.844 and so 155, and 0.00641 gives
    // 0.99996 and so 0, even though it would round to 1.
    QTest::newRow("just below 1/156") << std::nextafter(1.0f / 156.0f, 0.0f) << 0;
    QTest::newRow("one half") << 0.5f << 78;
    QTest::newRow("floor, not nearest") << 0.999f << 155;
    QTest::newRow("largest below one") << belowOne << 155;
    QTest::newRow("0.00641 floors to 0") << 0.00641f << 0;
}

void TestFortuneCatalogue::draw() {
    QFETCH(float, r);
    QFETCH(int, number);
    QCOMPARE(int(cat::drawFortuneNumber(r)), number);
}

void TestFortuneCatalogue::showFortune_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("0") << 0;
    QTest::newRow("77") << 77;
    QTest::newRow("155") << 155;
}

void TestFortuneCatalogue::showFortune() {
    QFETCH(int, number);
    FakeSystem system;
    // ShowFortune loads the fortune window when it is not yet loaded but does not show it.
    QVERIFY(!system.program.forms().isLoaded<frmDisplay>());
    cat::ShowFortune(system.program, qint16(number));
    QVERIFY(system.program.forms().isLoaded<frmDisplay>());
    auto& display = system.program.forms().get<frmDisplay>();
    QVERIFY(!display.isVisible());
    QCOMPARE(display.findChild<QLabel*>("lblFortuneMassage")->text(), cat::fortune(number));
}

void TestFortuneCatalogue::outOfRangeLeavesCaption() {
    FakeSystem system;
    cat::ShowFortune(system.program, 3);
    // 156, -1 and the qint16 maximum each fall outside 0 to 155 and must leave the caption at
    // fortune 3.
    for (qint16 outside : {qint16(156), qint16(-1), std::numeric_limits<qint16>::max()}) {
        cat::ShowFortune(system.program, outside);
        QCOMPARE(
            child<QLabel>(system.program.forms().get<frmDisplay>(), "lblFortuneMassage")->text(),
            cat::fortune(3));
    }
    // A fresh window shows its design text, which is fortune 150.
    FakeSystem fresh;
    cat::ShowFortune(fresh.program, 156);
    QCOMPARE(child<QLabel>(fresh.program.forms().get<frmDisplay>(), "lblFortuneMassage")->text(),
             cat::fortune(150));
}

void TestFortuneCatalogue::realGeneratorIsSeededFromTheClock() {
    // Two starts never draw the same run of values, and every value lies in
    // [0, 1), so every draw is a fortune.
    SystemRandom first;
    // The two generators are constructed back to back, yet their runs must differ.
    SystemRandom second;
    QList<float> a;
    QList<float> b;
    for (int i = 0; i < 1000; ++i) {
        a << first.next();
        b << second.next();
        QVERIFY(a.last() >= 0.0f && a.last() < 1.0f);
        // Any value below 1 must draw a number no higher than 155, the last slot.
        QVERIFY(cat::drawFortuneNumber(a.last()) <= 155);
    }
    // Only the whole 1000-value runs are compared, so a single shared value is allowed.
    QVERIFY(a != b);
}

QTEST_MAIN(TestFortuneCatalogue)
#include "tst_fortune_catalogue.moc"
