// nightcast-icon-render SVG SIZE PNG: draws the SVG into a SIZE x SIZE PNG, so the fixed-size icons
// are made from the one drawing at build time instead of being kept as copies. The drawings hold no
// text, so no application object (and no display or font set-up) is needed.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: nightcast-icon-render SVG SIZE PNG\n", stderr);
        return 2;
    }
    bool sizeOk = false;
    const int side = QByteArray(argv[2]).toInt(&sizeOk);
    if (!sizeOk || side < 1 || side > 1024) {
        std::fprintf(stderr, "nightcast-icon-render: bad size '%s'\n", argv[2]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "nightcast-icon-render: %s is not a readable SVG\n", argv[1]);
        return 1;
    }

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dpi, stated rather than taken from whatever screen the build machine has.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "nightcast-icon-render: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
