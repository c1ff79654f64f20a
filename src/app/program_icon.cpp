#include "program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace cookiora {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        // PNG is built into Qt. Naming the format keeps the reader from
        // loading every image-format plugin to guess it.
        QImageReader reader(QStringLiteral(":/assets/icon/cookiora-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace cookiora
