#include "look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QStringList>

namespace cookiora {

const QPalette& sharedLook(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    static QHash<QString, QPalette> looks;
    QString key;
    for (const auto& [role, colour] : roles)
        key += QStringLiteral("%1=%2;").arg(int(role)).arg(colour.rgba());
    auto found = looks.find(key);
    if (found == looks.end()) {
        QPalette palette;
        palette.setResolveMask(0);
        for (const auto& [role, colour] : roles)
            palette.setColor(role, colour);
        found = looks.insert(key, palette);
    }
    return *found;
}

namespace {

struct Families {
    QString regular;
    QString condensed;
};

// Chosen once from the fonts present: a family the machine lacks would send
// fontconfig through a sort of every font for a fallback, for each new size
// and weight.
const Families& families() {
    static const Families chosen = [] {
        const QStringList present = QFontDatabase::families();
        const auto firstPresent = [&present](const QString& wanted, const QString& otherwise) {
            return present.contains(wanted) ? wanted : otherwise;
        };
        const QString regular =
            firstPresent(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        return Families{regular, firstPresent(QStringLiteral("DejaVu Sans Condensed"), regular)};
    }();
    return chosen;
}

} // namespace

QFont designFont(qreal pointSize, bool bold, bool underline) {
    QFont font(families().regular);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

DesignFontAsDefault::DesignFontAsDefault() : desktopFont_(QApplication::font()) {
    QApplication::setFont(designFont(8.25));
}

DesignFontAsDefault::~DesignFontAsDefault() {
    QApplication::setFont(desktopFont_);
    // Before the event loop runs, Qt tells no window of the change: windows
    // made meanwhile that take the default (menus) must look again.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(window, &changed);
    }
}

QString captionText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" shows "&"
        shown += caption[i];
    }
    return shown;
}

bool textFits(const QLabel& label, const QString& text) {
    const QRect box = label.contentsRect();
    const QFontMetrics metrics(label.font());
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = metrics.boundingRect(box, flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

static bool allFit(const QLabel& label, const QStringList& texts) {
    for (const QString& text : texts)
        if (!textFits(label, text))
            return false;
    return true;
}

void fitFont(QLabel& label, const QStringList& texts) {
    // Some designs let a label run past its container's edge: keep the text
    // to the part that can be seen.
    if (const QWidget* container = label.parentWidget()) {
        const QRect seen = label.geometry().intersected(container->rect());
        if (!seen.isEmpty() && seen != label.geometry()) {
            const QRect all = label.geometry();
            label.setContentsMargins(seen.left() - all.left(), seen.top() - all.top(),
                                     all.right() - seen.right(), all.bottom() - seen.bottom());
        }
    }
    if (allFit(label, texts))
        return;
    QFont font = label.font();
    font.setFamily(families().condensed);
    font.setStretch(QFont::SemiCondensed);
    label.setFont(font);
    shrinkFontUntil(label, [&] { return allFit(label, texts); });
}

void shrinkFontUntil(QWidget& widget, const std::function<bool()>& fits) {
    QFont font = widget.font();
    while (!fits() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        widget.setFont(font);
    }
}

} // namespace cookiora
