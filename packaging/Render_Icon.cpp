// Build step: draws one of the program's SVG pictures as PNG files of the given sizes (the desktop's icon theme;
// the pictures of a build whose Qt has no SVG module), or as a Windows icon file holding every size.
//   Render_Icon SVG OUT.png SIZE        one picture
//   Render_Icon SVG OUT-%1.png SIZE...  one picture per size, %1 standing for the size
//   Render_Icon SVG OUT.ico SIZE...     one icon file
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray Png(QSvgRenderer& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void Put16(QByteArray& out, int v) { out.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }
void Put32(QByteArray& out, qint64 v) { Put16(out, int(v & 0xffff)), Put16(out, int((v >> 16) & 0xffff)); }

// An icon file whose images are PNG data, as Windows reads them since Vista.
QByteArray Ico(QSvgRenderer& svg, const std::vector<int>& sizes)
{
    QByteArray head, images;
    Put16(head, 0), Put16(head, 1), Put16(head, int(sizes.size()));
    const qint64 first = 6 + 16 * qint64(sizes.size());
    for (int size : sizes) {
        const QByteArray png = Png(svg, size);
        head.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size)).append('\0').append('\0');
        Put16(head, 1), Put16(head, 32), Put32(head, png.size()), Put32(head, first + images.size());
        images.append(png);
    }
    return head + images;
}

bool Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: Render_Icon SVG OUT SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool ico = out.endsWith(QLatin1String(".ico"));
    const bool many = out.contains(QLatin1String("%1"));
    bool sound = svg.isValid() && (ico || many || sizes.size() == 1);
    for (int size : sizes) sound = sound && size > 0 && size <= 1024;
    if (!sound) {
        std::fprintf(stderr, "%s: not a picture this step can draw at these sizes\n", argv[1]);
        return 1;
    }
    bool written = true;
    if (ico) written = Write(out, Ico(svg, sizes));
    else
        for (int size : sizes) written = written && Write(many ? out.arg(size) : out, Png(svg, size));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
