#include "update_reminder.h"

#include "app/program.h"
#include "app/settings_store.h"
#include "destinations.h"

#include <QLocale>
#include <algorithm>
#include <exception>

namespace cookiora {

namespace {

const QString durationKey = QStringLiteral("Duration");
const QString question = QStringLiteral("There maybe an update to this software available\r"
                                        "Do you want to check for an update?");
// A stored date at most this many days from today, either way, asks nothing.
constexpr qint64 quietDays = 14;
constexpr QChar formatSeparator = u'\t';

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The user's short date format made safe to store: the year always in four
// digits (a two-digit year reads back as 19xx), day and month fields as they
// are, and only the literal characters the settings encoding keeps.
QString storableFormat(const QString& format) {
    QString result;
    QString literal; // literal text waiting to be written out
    const auto keep = [&literal](QChar c) {
        // The settings encoding drops codes above 170, and a quote in the
        // text does not read back.
        if (c.unicode() <= 170 && c != u'\'')
            literal += c;
    };
    const auto flush = [&] {
        if (std::any_of(literal.cbegin(), literal.cend(), isLetter))
            result += u'\'' + literal + u'\'';
        else
            result += literal;
        literal.clear();
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            // A quoted literal; '' inside or outside quotes is one quote.
            qsizetype j = i + 1;
            if (j < format.size() && format.at(j) == u'\'') {
                keep(c);
                i = j + 1;
                continue;
            }
            for (; j < format.size(); ++j) {
                if (format.at(j) == u'\'') {
                    if (j + 1 < format.size() && format.at(j + 1) == u'\'') {
                        keep(u'\'');
                        ++j;
                        continue;
                    }
                    break;
                }
                keep(format.at(j));
            }
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'y' || c == u'd' || c == u'M') {
            flush();
            result += c == u'y' ? QStringLiteral("yyyy") : QString(run, c);
        } else if (!isLetter(c)) {
            for (qsizetype k = 0; k < run; ++k)
                keep(c);
        }
        // Any other letter is a time or era field with no place in a date.
        i += run;
    }
    flush();
    return result.trimmed();
}

QDate fromFormatted(const QString& text, const QString& format, const QLocale& locale) {
    const QDate day = locale.toDate(text, format);
    // The parser accepts some near misses; only an exact round trip counts.
    if (!day.isValid() || locale.toString(day, format) != text)
        return {};
    return day;
}

} // namespace

QString ReminderDateText(const QDate& day) {
    return ReminderDateText(day, QLocale().dateFormat(QLocale::ShortFormat));
}

QString ReminderDateText(const QDate& day, const QString& shortFormat) {
    const QLocale c = QLocale::c();
    const QString format = storableFormat(shortFormat);
    const QString text = c.toString(day, format) + formatSeparator + format;
    if (DecodeSetting(EncodeSetting(text)) == text && ReminderDate(text, day) == day)
        return text;
    // A short format that cannot be stored faithfully gives way to ISO order.
    const QString iso = QStringLiteral("yyyy-MM-dd");
    return c.toString(day, iso) + formatSeparator + iso;
}

QDate ReminderDate(const QString& text, const QDate& today) {
    const qsizetype separator = text.lastIndexOf(formatSeparator);
    if (separator >= 0)
        return fromFormatted(text.left(separator), text.mid(separator + 1), QLocale::c());

    const QLocale user;
    const QString format = user.dateFormat(QLocale::ShortFormat);
    QDate day = fromFormatted(text, format, user);
    if (day.isValid() && !format.contains(QStringLiteral("yyy"))) {
        // A two-digit year comes back as 19xx: move it to the nearest century.
        while (day.year() < today.year() - 50)
            day = day.addYears(100);
    }
    return day;
}

namespace modHelp {

void UpdateReminder(Program& program) {
    Platform& platform = program.platform;
    const QDate today = platform.clock.today();
    const QString stored = ReadSetting(platform.settings, durationKey);
    const QDate last = stored.isEmpty() ? QDate() : ReminderDate(stored, today);
    if (!last.isValid()) {
        // The first run, or a date that no longer reads: start counting today.
        WriteSetting(platform.settings, durationKey, ReminderDateText(today));
        return;
    }
    const qint64 days = today.daysTo(last);
    if (days >= -quietDays && days <= quietDays)
        return;
    // A store that cannot be written keeps the old date; the question still
    // comes only once in a run.
    if (program.updateQuestionAsked)
        return;
    program.updateQuestionAsked = true;
    const MessageAnswer answer =
        platform.messages.show(question, MessageIcon::Information, MessageButtons::YesNo);
    // The date is stored before the page opens, so a page that fails to open
    // does not bring the question back. A failed write does not take the
    // page from a user who said Yes; it is reported afterwards.
    std::exception_ptr failure;
    try {
        WriteSetting(platform.settings, durationKey, ReminderDateText(today));
    } catch (...) {
        failure = std::current_exception();
    }
    if (answer == MessageAnswer::Yes)
        destinations::open(program, destinations::Page::Download);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace modHelp

} // namespace cookiora
