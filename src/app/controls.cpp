#include "controls.h"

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
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QFrame* makePanel(QWidget* parent, const QString& name, const QColor& background) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    paintBackground(frame, background);
    return frame;
}

QPushButton* makeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               const QColor& face) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);
    if (face.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, face);
        button->setPalette(palette);
    }
    return button;
}

static void styleLabel(QLabel* label, const QString& name, const QString& text, const QFont& font,
                       const QColor& foreground, const QColor& background) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, foreground);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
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

QAccessibleInterface* linkLabelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("cookiora::LinkLabel") && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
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
    : QWidget(parent), artwork_(artwork) {}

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

DotShape::DotShape(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

void DotShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace cookiora
