#include "controls.h"

#include "look.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <utility>

namespace cookiora {

void paintBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    widget->setPalette(sharedLook({{QPalette::Window, colour}}));
}

QFrame* makePanel(QWidget* parent, const QString& name, const QColor& background) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    paintBackground(frame, background);
    return frame;
}

QPushButton* makeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               const QColor& face) {
    QPushButton* button = face.isValid() ? new ColouredButton(caption, face, parent)
                                         : new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);
    return button;
}

ColouredButton::ColouredButton(const QString& caption, const QColor& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face), text_(Qt::black) {
    // The style never draws this button, so no pixmap of it is cached; the
    // palette, shared by every button of this look, tells the same colours
    // to whoever asks.
    setPalette(sharedLook({{QPalette::Button, face_}, {QPalette::ButtonText, text_}}));
}

void ColouredButton::paintEvent(QPaintEvent*) {
    // The raised face of a classic command button: light edges above and
    // left, dark ones below and right, a black frame when it is the button
    // Enter presses; pressed, it shows a flat dark frame.
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, face_);
    const QColor light = face_.lighter(125);
    const QColor shadow(128, 128, 128);
    const bool down = isDown() || isChecked();
    if (hasFocus() || isDefault()) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (down) {
        painter.setPen(shadow);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
        painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        painter.setPen(Qt::black);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(shadow);
        painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
        painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
    }
    QRect textArea = r.adjusted(2, 2, -2, -2);
    if (down)
        textArea.translate(1, 1);
    painter.setPen(isEnabled() ? text_ : shadow);
    painter.setFont(font());
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    style()->drawItemText(&painter, textArea,
                          Qt::AlignCenter |
                              (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
                          palette(), isEnabled(), text(), QPalette::NoRole);
    if (hasFocus()) {
        painter.setPen(QPen(text_, 1, Qt::DotLine));
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

LinkCheckBox::LinkCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setCursor(Qt::PointingHandCursor);
}

bool LinkCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

static void styleLabel(QLabel* label, const QString& name, const QString& text, const QFont& font,
                       const QColor& foreground, const QColor& background) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    // A label without a background of its own stands on its container's,
    // which the design colours too.
    if (background.isValid()) {
        label->setAutoFillBackground(true);
        label->setPalette(sharedLook({{QPalette::WindowText, foreground},
                                      {QPalette::Text, foreground},
                                      {QPalette::ButtonText, foreground},
                                      {QPalette::Window, background}}));
    } else {
        label->setPalette(designText(foreground));
    }
}

const QPalette& designText(const QColor& foreground) {
    // Styles differ in the role they draw a caption with.
    return sharedLook({{QPalette::WindowText, foreground},
                       {QPalette::Text, foreground},
                       {QPalette::ButtonText, foreground}});
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& foreground, const QColor& background) {
    auto* label = new QLabel(parent);
    styleLabel(label, name, text, font, foreground, background);
    return label;
}

LinkLabel* makeLinkLabel(QWidget* parent, const QString& name, const QString& text,
                         const QFont& font, const QColor& foreground, const QColor& background) {
    auto* label = new LinkLabel(parent);
    styleLabel(label, name, text, font, foreground, background);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

namespace {

// Assistive technology sees a link caption as a link it can activate, as a
// click would; a covered caption shows as invisible and does nothing.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (label()->isCovered())
            state.invisible = true;
        return state;
    }

    QStringList actionNames() const override {
        return label()->isCovered() ? QStringList() : QStringList{pressAction()};
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && !label()->isCovered())
            emit label()->clicked();
    }
};

// A picture with a name of its own is a graphic a screen reader names; one
// without (an icon beside the title, a dot of the wait box) is decoration,
// kept out of what the screen reader reads.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    bool decorative() const { return widget()->accessibleName().isEmpty(); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (decorative()) {
            state.invisible = true;
            state.focusable = false;
        }
        return state;
    }
};

// A filled circle, drawn smooth at any scale.
class DotShape : public QWidget {
public:
    DotShape(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor colour_;
};

QAccessibleInterface* controlAccessible(const QString& className, QObject* object) {
    if (!object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("cookiora::LinkLabel"))
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    if (className == QLatin1String("cookiora::PictureBox"))
        return new PictureAccessible(static_cast<QWidget*>(object));
    // A dot has no class name of its own to be asked by.
    if (className == QLatin1String("QWidget"))
        if (auto* dot = dynamic_cast<DotShape*>(object))
            return new PictureAccessible(dot);
    return nullptr;
}

void installControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(controlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    installControlAccessibility();
    // Reached with Tab; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat() && !isCovered())
            emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    // A caption behind another one is out of sight: Tab passes it by.
    if (isCovered() &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
        return;
    }
    QLabel::focusInEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        // A dotted frame in the caption's own colour, seen on its background
        // whatever the theme.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(contentsRect().adjusted(0, 0, -1, -1));
    }
}

bool LinkLabel::isCovered() const {
    const QWidget* parent = parentWidget();
    return parent && parent->childAt(geometry().center()) != this;
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

Artwork::Artwork(QString path) : path_(std::move(path)) {}

QSvgRenderer& Artwork::renderer() {
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(path_);
    return *renderer_;
}

// Draws the artwork centred in `area`, as large as fits, keeping its shape.
static void paintArtwork(QPainter& painter, Artwork& artwork, const QRect& area) {
    QSvgRenderer& renderer = artwork.renderer();
    QSizeF size = renderer.defaultSize();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2.0,
                        area.y() + (area.height() - size.height()) / 2.0, size.width(),
                        size.height());
    renderer.render(&painter, target);
}

PictureBox::PictureBox(const QString& artwork, QWidget* parent)
    : QWidget(parent), artwork_(artwork) {
    installControlAccessibility();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintArtwork(painter, artwork_, rect());
}

CookieButton::CookieButton(const QString& artwork, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), artwork_(artwork) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches a cookie, a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void CookieButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintArtwork(painter, artwork_, rect());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CookieButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QWidget* makeDot(QWidget* parent, const QString& name, const QColor& colour) {
    installControlAccessibility();
    auto* dot = new DotShape(colour, parent);
    dot->setObjectName(name);
    return dot;
}

} // namespace cookiora
