#pragma once

// Fonts, colours and caption texts shared by every window.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QLabel;
class QWidget;

namespace cookiora {

namespace colours {
inline const QColor white{255, 255, 255};
inline const QColor darkGrey{96, 96, 96};
inline const QColor red{255, 0, 0};
inline const QColor orange{255, 128, 0};
inline const QColor blue{0, 0, 255};
inline const QColor darkOrange{192, 96, 0};
inline const QColor buttonFace{255, 224, 192}; // light orange
} // namespace colours

// The palette of one look: the given roles in the given colours, every other
// role left to the theme. A design colour always comes with its partner
// (a text with its background, a face with its caption), so no theme colour
// ends up against a design colour. Every control of a look shares the one
// palette made for it.
const QPalette& sharedLook(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles);

// The font of the window designs: Verdana, or where it is missing DejaVu
// Sans, which has the same broad, open shapes. The family is picked once,
// from the fonts present.
QFont designFont(qreal pointSize, bool bold = false, bool underline = false);

// While it lives, the design font is also the application's default. Qt lays
// out each new label's text once in the default font before the label's own
// font reaches it; with the design font there, building a window opens no
// face of the desktop's font that nothing shows. Menus and message boxes get
// the desktop's font back when it ends.
class DesignFontAsDefault {
public:
    DesignFontAsDefault();
    ~DesignFontAsDefault();
    DesignFontAsDefault(const DesignFontAsDefault&) = delete;
    DesignFontAsDefault& operator=(const DesignFontAsDefault&) = delete;

private:
    QFont desktopFont_;
};

// The text a caption shows: "&" before a letter marks the access key and is
// not shown, "&&" shows one "&".
QString captionText(const QString& caption);

// True when `text` fits whole in the label's rectangle with its font.
bool textFits(const QLabel& label, const QString& text);

// Makes the widget's font a quarter point smaller at a time, down to 6
// points, until `fits` says its text fits.
void shrinkFontUntil(QWidget& widget, const std::function<bool()>& fits);

// Keeps the label's text within the part of it its container shows, and its
// font when every text fits there; otherwise narrows the font (the condensed
// face first, then smaller sizes) until they all do.
void fitFont(QLabel& label, const QStringList& texts);

} // namespace cookiora
