// Renders the program's SVG icons as PNG pictures.
// Usage: quadrelo_iconrender ICON.svg OUTPUT_FOLDER NAME SIZE...
//          the sizes a desktop's icon theme wants: OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png
//        quadrelo_iconrender --beside OUTPUT_FOLDER SIZE ICON.svg...
//          one size of many icons, as the program reads them: OUTPUT_FOLDER/ICON-SIZE.png
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Drawn as the program draws its icons: proportions kept, centred.
bool render(const QString &svgFile, int size, const QString &pngFile)
{
    QSvgRenderer svg(svgFile);
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG file\n", qPrintable(svgFile));
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSizeF drawn = svg.defaultSize();
    drawn.scale(QSizeF(size, size), Qt::KeepAspectRatio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn));
    p.end();
    QDir().mkpath(QFileInfo(pngFile).absolutePath());
    if (!image.save(pngFile)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(pngFile));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--beside")) {
        const int size = args[3].toInt();
        for (int i = 4; i < args.size(); ++i) {
            const QString png = QStringLiteral("%1/%2-%3.png").arg(args[2], QFileInfo(args[i]).completeBaseName()).arg(size);
            if (!render(args[i], size, png))
                return 1;
        }
        return 0;
    }
    if (args.size() < 5) {
        std::fputs("usage: quadrelo_iconrender ICON.svg OUTPUT_FOLDER NAME SIZE...\n"
                   "       quadrelo_iconrender --beside OUTPUT_FOLDER SIZE ICON.svg...\n",
                   stderr);
        return 2;
    }
    for (int i = 4; i < args.size(); ++i) {
        const int size = args[i].toInt();
        if (!render(args[1], size, QStringLiteral("%1/%2x%2/apps/%3.png").arg(args[2]).arg(size).arg(args[3])))
            return 1;
    }
    return 0;
}
