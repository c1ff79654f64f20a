#pragma once

// The small controls the window designs are built from.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>

#include <memory>

namespace cookiora {

// Fills the widget's background with the colour.
void paintBackground(QWidget* widget, const QColor& colour);

// A frame without caption, used as a coloured band or area.
QFrame* makePanel(QWidget* parent, const QString& name, const QColor& background);

// A label with the given name, text, font and colours. `background` invalid
// leaves the label transparent.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& foreground, const QColor& background = QColor());

// A palette giving `foreground` to every role a style may draw a caption
// with, in every state; the background stays the container's.
const QPalette& designText(const QColor& foreground);

// A command button. Enter clicks it while it has the focus, as Space does;
// `face` invalid keeps the style's own colour.
QPushButton* makeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               const QColor& face = QColor());

// A command button with a face of the design's colour. It draws itself, face
// and caption in their own pair of colours, so that no style lightens the
// face and no theme puts its own text colour on it.
class ColouredButton : public QPushButton {
    Q_OBJECT
public:
    ColouredButton(const QString& caption, const QColor& face, QWidget* parent);

    QColor face() const { return face_; }
    QColor textColour() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
    QColor text_;
};

// A check box that acts as a link: its whole rectangle, where the pointer is
// a hand, answers a click as the box itself does.
class LinkCheckBox : public QCheckBox {
    Q_OBJECT
public:
    LinkCheckBox(const QString& caption, QWidget* parent);

protected:
    bool hitButton(const QPoint& pos) const override;
};

// A caption that acts as a link: pointing-hand cursor, clicked on release.
// Tab reaches it (unless it lies behind another caption), and Space or Enter
// then clicks it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent);

    // True while a sibling in front covers the caption's middle, as the
    // offer caption behind the other one is: it then takes no action.
    bool isCovered() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

LinkLabel* makeLinkLabel(QWidget* parent, const QString& name, const QString& text,
                         const QFont& font, const QColor& foreground,
                         const QColor& background = QColor());

// Vector artwork, read when it is first drawn: the window is on screen by
// then, and a window that never shows a picture never reads it.
class Artwork {
public:
    explicit Artwork(QString path);

    QSvgRenderer& renderer();

private:
    QString path_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

// A picture drawn from vector artwork, sharp at any scale. Given an
// accessible name it is a graphic assistive technology reads; without one it
// is decoration, out of its sight.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& artwork, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Artwork artwork_;
};

// A cookie: a picture the user chooses with the mouse, or with Tab and then
// Space or Enter.
class CookieButton : public QAbstractButton {
    Q_OBJECT
public:
    CookieButton(const QString& artwork, const QString& accessibleName, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Artwork artwork_;
};

// A filled circle: decoration, out of a screen reader's sight.
QWidget* makeDot(QWidget* parent, const QString& name, const QColor& colour);

} // namespace cookiora
