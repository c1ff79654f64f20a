#pragma once

// Window designs are given in twips (1/1440 inch). At 96 logical dots per
// inch a pixel is 15 twips; Qt's high-DPI scaling does the rest.

#include <QRect>
#include <QWidget>

namespace cookiora {

constexpr int twipsPerPixel = 15;

constexpr int twips(int value) {
    return (value * 2 + twipsPerPixel) / (2 * twipsPerPixel); // to the nearest pixel
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

inline void place(QWidget* widget, const QRect& designTwips) {
    place(widget, designTwips.x(), designTwips.y(), designTwips.width(), designTwips.height());
}

} // namespace cookiora
